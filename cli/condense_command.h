// kestrum-condense: merges SRT files from the command line.
//
//   kestrum-condense [-t MINUTES] [-f FORMAT] [-e ENCODING] [-o OUTPUT] [-d DIR] FILE...
#pragma once

#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "core/source/line_list.h"

namespace kestrum {

/// The streams the command reads and reports on.
struct CommandStreams {
  std::istream& in;  ///< read for a FILE of "-"
  std::ostream& out;
  std::ostream& err;
  /// Called before a result goes to `out` (a FILE or OUTPUT of "-"), so
  /// that its bytes pass unchanged.
  std::function<void()> makeOutBinary = [] {};
  /// Reads a FILE of "-" in place of `in`, where the system's own calls do
  /// it faster (platform::ReadStandardInput); empty: `in` is read.
  LineList::ByteSource readIn = {};
};

/// Runs the command with `args` (program name excluded) on `streams`.
/// Returns 0 when every file was written, 1 when any failed, 2 for a usage
/// error (then nothing is read or written).
int RunCondenseCommand(const std::vector<std::string>& args, const CommandStreams& streams);

/// The same with nothing to read on standard input.
int RunCondenseCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kestrum
