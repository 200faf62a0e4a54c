#include "condense_command.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "condense.h"
#include "line_list.h"
#include "output_name.h"
#include "platform.h"
#include "srt_file_writer.h"

namespace kestrum {
namespace {

constexpr std::string_view kProgram = "kestrum-condense";
constexpr std::string_view kUsage = "usage: kestrum-condense [-t MINUTES] [-o OUTPUT] FILE...";

struct Options {
  int threshold = kDefaultThreshold;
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
    } else if (arg.starts_with("-t") || arg.starts_with("-o")) {
      std::string_view value = arg.substr(2);
      if (value.empty()) {
        if (i + 1 == args.size()) return "option " + std::string(arg) + " needs a value";
        value = args[++i];
      }
      if (arg[1] == 'o') {
        options.output = std::string(value);
      } else if (auto threshold = ParseThreshold(value)) {
        options.threshold = *threshold;
      } else {
        return "the threshold must be a whole number from " + ThresholdRange() + ": " +
               std::string(value);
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

// Merges `file` into `output`. Where a temporary can be made beside the
// output the blocks go straight to it as they close, so even a huge file
// needs no merged copy in memory; otherwise the merge is finished before
// the output is touched. Either way a failed merge leaves the old output.
void CondenseOne(const std::string& file, const std::string& output, int threshold,
                 std::ostream& out) {
  LineList source;
  source.LoadFromFile(file);
  CondenseCounts counts;
  if (auto temporary = platform::ReplacingFile::WithTemporary(output)) {
    SrtFileWriter writer(std::move(temporary));
    counts = CondenseLines(source, writer, threshold);
    writer.Commit();
  } else {
    LineList result;
    counts = CondenseLines(source, result, threshold);
    result.SaveToFile(output);
  }
  out << counts.cues << " cues, " << counts.blocks << " blocks: " << output << '\n';
}

}  // namespace

int RunCondenseCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  Options options;
  if (auto problem = ParseOptions(args, options)) {
    err << kProgram << ": " << *problem << '\n' << kUsage << '\n';
    return 2;
  }
  if (options.help) {
    out << kUsage << "\n\n"
        << "Merges the cues of each SRT FILE into blocks that end just after every\n"
           "multiple of MINUTES ("
        << ThresholdRange() << ", default " << kDefaultThreshold
        << ") and writes the result beside\n"
           "the source as NAME_10min.srt, or to OUTPUT when one FILE is given.\n";
    return 0;
  }
  if (options.version) {
    out << kProgram << ' ' << KESTRUM_VERSION << '\n';
    return 0;
  }
  int status = 0;
  for (const std::string& file : options.files) {
    try {
      CondenseOne(file, options.output.value_or(MakeOutputName(file)), options.threshold, out);
    } catch (const std::exception& error) {
      err << kProgram << ": " << file << ": " << error.what() << '\n';
      status = 1;
    }
  }
  return status;
}

}  // namespace kestrum
