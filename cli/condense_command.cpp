#include "cli/condense_command.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/condense.h"
#include "core/encoding.h"
#include "core/errors.h"
#include "core/line_list.h"
#include "core/output_name.h"
#include "core/platform.h"
#include "core/srt_file_writer.h"
#include "core/webvtt.h"

namespace kestrum {
namespace {

constexpr std::string_view kProgram = "kestrum-condense";
constexpr std::string_view kUsage =
    "usage: kestrum-condense [-t MINUTES] [-e ENCODING] [-o OUTPUT] FILE...";
constexpr std::size_t kHelpWidth = 78;

struct Options {
  int threshold = kDefaultThreshold;
  const Encoding* encoding = &Utf8Encoding();
  std::optional<std::string> output;
  std::vector<std::string> files;
  bool help = false;
  bool version = false;
};

// The threshold's range as the messages show it: "1 to 100".
std::string ThresholdRange() {
  return std::to_string(kMinimumThreshold) + " to " + std::to_string(kMaximumThreshold);
}

constexpr std::size_t DigitsOf(int value) { return value < 10 ? 1 : 1 + DigitsOf(value / 10); }

// A whole number of minutes within the threshold's bounds, in plain decimal
// digits, no more of them than the largest threshold has ("0010" is refused).
std::optional<int> ParseThreshold(std::string_view text) {
  if (text.empty() || text.size() > DigitsOf(kMaximumThreshold)) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < kMinimumThreshold || value > kMaximumThreshold) return std::nullopt;
  return value;
}

// Sets the encoding called `name`; returns a usage problem when there is none.
std::optional<std::string> SetEncoding(std::string_view name, Options& options) {
  const Encoding* encoding = FindEncoding(name);
  if (encoding == nullptr) {
    return "unknown encoding " + std::string(name) + " (--help lists the encodings)";
  }
  if (!CanRead(*encoding)) {
    return "the encoding " + std::string(encoding->name) + " is not available on this system";
  }
  options.encoding = encoding;
  return std::nullopt;
}

// Reads the arguments; returns a usage problem, or nothing when they are fine.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& options) {
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (optionsEnded || arg == "-" || !arg.starts_with('-')) {
      options.files.emplace_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "-h" || arg == "--help") {
      options.help = true;
    } else if (arg == "--version") {
      options.version = true;
    } else if (arg.starts_with("--encoding=")) {
      if (auto problem = SetEncoding(arg.substr(arg.find('=') + 1), options)) return problem;
    } else if (arg == "--encoding" || arg.starts_with("-t") || arg.starts_with("-o") ||
               arg.starts_with("-e")) {
      std::string_view value = arg == "--encoding" ? std::string_view() : arg.substr(2);
      if (value.empty()) {
        if (i + 1 == args.size()) return "option " + std::string(arg) + " needs a value";
        value = args[++i];
      }
      if (arg[1] == 'o') {
        options.output = std::string(value);
      } else if (arg[1] == 't') {
        auto threshold = ParseThreshold(value);
        if (!threshold) {
          return "the threshold must be a whole number from " + ThresholdRange() + ": " +
                 std::string(value);
        }
        options.threshold = *threshold;
      } else if (auto problem = SetEncoding(value, options)) {
        return problem;
      }
    } else {
      return "unknown option " + std::string(arg);
    }
  }
  if (options.help || options.version) return std::nullopt;
  if (options.files.empty()) return "no FILE given";
  if (options.output && options.files.size() > 1) return "-o takes a single FILE";
  return std::nullopt;
}

void WriteHelp(std::ostream& out) {
  out << kUsage << "\n\n"
      << "Merges the cues of each SRT FILE into blocks that end just after every\n"
         "multiple of MINUTES ("
      << ThresholdRange() << ", default " << kDefaultThreshold
      << ") and writes the result beside\n"
         "the source as NAME_10min.srt, or to OUTPUT when one FILE is given.\n"
         "\n"
         "  -t MINUTES            minutes per block\n"
         "  -e, --encoding NAME   read the sources in encoding NAME instead of UTF-8;\n"
         "                        the results are UTF-8 whatever it is\n"
         "  -o OUTPUT             write the one result to OUTPUT\n"
         "\n"
         "Encodings:";
  std::size_t column = kHelpWidth;
  for (const Encoding& encoding : Encodings()) {
    if (column + 1 + encoding.name.size() > kHelpWidth) {
      out << "\n ";
      column = 1;
    }
    out << ' ' << encoding.name;
    column += 1 + encoding.name.size();
  }
  out << '\n';
}

// "1 cue", "3 cues".
std::string Counted(std::int32_t count, std::string_view thing) {
  return std::to_string(count) + " " + std::string(thing) + (count == 1 ? "" : "s");
}

// A message as the terminal shows it: a NUL would end it or show nothing,
// so it becomes the symbol for NUL.
std::string Shown(std::string_view text) {
  std::string shown;
  for (char c : text) {
    if (c == '\0') {
      shown += "\xE2\x90\x80";
    } else {
      shown += c;
    }
  }
  return shown;
}

// "FILE: MESSAGE", or "FILE:LINE: MESSAGE" with a note line that explains it.
void ReportError(std::ostream& err, const std::string& file, const Error& error) {
  std::string where = file;
  if (error.Line() > 0) where += ":" + std::to_string(error.Line());
  err << kProgram << ": " << where << ": " << Shown(error.Message()) << '\n';
  if (!error.Explanation().empty()) {
    err << kProgram << ": " << where << ": note: " << Shown(error.Explanation()) << '\n';
  }
}

// Merges `file` into `output`. Where a temporary can be made beside the
// output the blocks go straight to it as they close, so even a huge file
// needs no merged copy in memory; otherwise the merge is finished before
// the output is touched. Either way a failed merge leaves the old output.
CondenseCounts CondenseOne(const std::string& file, const std::string& output,
                           const Options& options, std::ostream& err) {
  LineList source;
  source.LoadFromFile(file, *options.encoding);
  if (ReadsAsWebVtt(file, source)) {
    // Its cues become an SRT list, which takes the file's place.
    LineList srt;
    for (const SkippedBlock& block : WebVttToSrt(source, srt)) {
      err << kProgram << ": " << file << ":" << block.line << ": warning: " << block.reason << '\n';
    }
    source = std::move(srt);
  }
  CondenseCounts counts;
  if (auto temporary = platform::ReplacingFile::WithTemporary(output)) {
    SrtFileWriter writer(std::move(temporary));
    counts = CondenseLines(source, writer, options.threshold);
    writer.Commit();
  } else {
    LineList result;
    counts = CondenseLines(source, result, options.threshold);
    result.SaveToFile(output);
  }
  return counts;
}

}  // namespace

int RunCondenseCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  if (auto problem = ParseOptions(args, options)) {
    err << kProgram << ": " << *problem << '\n' << kUsage << '\n';
    return 2;
  }
  if (options.help) {
    WriteHelp(out);
    return 0;
  }
  if (options.version) {
    out << kProgram << ' ' << KESTRUM_VERSION << '\n';
    return 0;
  }
  int status = 0;
  for (const std::string& file : options.files) {
    try {
      const std::string output = options.output.value_or(MakeOutputName(file));
      CondenseCounts counts = CondenseOne(file, output, options, err);
      out << Counted(counts.cues, "cue") << ", " << Counted(counts.blocks, "block") << ": "
          << output << '\n';
      if (counts.cues == 0) err << kProgram << ": " << file << ": warning: no cues found\n";
    } catch (const Error& error) {
      ReportError(err, file, error);
      status = 1;
    } catch (const std::exception& error) {
      err << kProgram << ": " << file << ": " << error.what() << '\n';
      status = 1;
    }
  }
  return status;
}

}  // namespace kestrum
