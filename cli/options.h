// The options of kestrum-condense, declared once in a table from which the
// parsing, the usage line and the help's option list all come.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/output/output_format.h"
#include "core/output/writer_settings.h"
#include "core/source/encoding.h"
#include "core/srt/srt_reader.h"

namespace kestrum {

/// What the arguments ask for.
struct Options {
  int threshold = kDefaultThreshold;
  bool skipSilences = false;
  bool repair = false;
  const Encoding* encoding = &Utf8Encoding();  // null: found for each file
  OutputFormat format = OutputFormat::kSrt;
  double frameRate = 0;                // frames a second of frame-timed sources; 0: each file's own
  Milliseconds pause = kDefaultPause;  // that starts a paragraph; 0: none
  bool removeRepeats = false;
  std::int64_t maxWords = 0;  // 0: blocks close by the minutes alone
  std::optional<std::string> output;
  std::optional<std::string> outputDir;
  std::vector<std::string> files;
  bool help = false;
  bool listEncodings = false;
  bool version = false;

  /// Whether the arguments ask only for something to be printed.
  bool PrintsOnly() const { return help || listEncodings || version; }
};

/// The FILE and OUTPUT that stand for standard input and output.
inline constexpr std::string_view kStandardStream = "-";

/// "usage: kestrum-condense [-t MINUTES] ... FILE..."
std::string UsageLine();

/// The help's list of options, one or more lines each.
void WriteOptionList(std::ostream& out);

/// Reads the arguments into `options`; returns a usage problem, or nothing
/// when they are fine.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& options);

}  // namespace kestrum
