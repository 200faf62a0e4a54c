/*
 * Parses the command line from one table that also produces the usage line and the help list.
 * ParseOptions walks the arguments and sends each option to ParseOption, which finds its table
 * entry, settles its value and calls the entry's `apply` function. That function checks the value
 * and stores it in the shared Options, or returns a message that ends the parsing. Checks that
 * involve several arguments, such as -o together with -d, run only after the walk, when everything
 * has been collected.
 */
#include "cli/options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "core/base/ascii.h"
#include "core/microdvd/microdvd_reader.h"

namespace kestrum {
namespace {

// The ENCODING that reads each file in the encoding found for it.
constexpr std::string_view kAutomaticEncoding = "auto";

// One option: how it is written, what --help says of it and what it does.
struct OptionSpec {
  char shortName;              // '\0' when it has only a long name
  std::string_view longName;   // without the "--"
  std::string_view valueName;  // empty for an option without a value
  std::string_view help;       // lines of the help text, "\n" between them
  // Takes the option's value (empty for none) into `options`; returns a
  // usage problem, or nothing when the value is fine.
  std::optional<std::string> (*apply)(std::string_view value, Options& options);
};

// The threshold's range as the messages show it: "1 to 100".
std::string ThresholdRange() {
  return std::to_string(kMinimumThreshold) + " to " + std::to_string(kMaximumThreshold);
}

// Counts decimal digits by recursion: 100 gives 1 + DigitsOf(10), then 1 + DigitsOf(1), so 3.
// Meant for values that are not negative, since any below 10 counts as one digit.
constexpr std::size_t DigitsOf(int value) { return value < 10 ? 1 : 1 + DigitsOf(value / 10); }

// A whole number of minutes within the threshold's bounds, in plain decimal
// digits, no more of them than the largest threshold has ("0010" is refused).
std::optional<int> ParseThreshold(std::string_view text) {
  // Bounding the length first also keeps the sum below from overflowing an int, however long the
  // argument is.
  if (text.empty() || text.size() > DigitsOf(kMaximumThreshold)) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < kMinimumThreshold || value > kMaximumThreshold) return std::nullopt;
  return value;
}

// An option without a value: it only switches `flag` on.
template <bool Options::*flag>
std::optional<std::string> SetFlag(std::string_view, Options& options) {
  // The member pointer is a template argument, so each flag gets a plain function that fits the
  // table's `apply` pointer.
  options.*flag = true;
  return std::nullopt;
}

std::optional<std::string> SetThreshold(std::string_view value, Options& options) {
  const std::optional<int> threshold = ParseThreshold(value);
  if (!threshold) {
    return "the threshold must be a whole number from " + ThresholdRange() + ": " +
           std::string(value);
  }
  // Stored only once it is valid; a repeated option simply overwrites the earlier value, so the
  // last one counts.
  options.threshold = *threshold;
  return std::nullopt;
}

std::optional<std::string> SetFormat(std::string_view value, Options& options) {
  // The value is lowered before the lookup, so "SRT" and "srt" ask for the same format.
  const OutputFormatInfo* format = FindOutputFormat(AsciiLowered(value));
  if (format == nullptr) {
    std::string names;
    for (const OutputFormatInfo& info : OutputFormats()) {
      // The list in the message comes from the table of output formats, so a new format shows up
      // here by itself.
      names += (names.empty() ? "" : ", ") + std::string(info.name);
    }
    return "unknown format " + std::string(value) + " (the formats are " + names + ")";
  }
  options.format = format->format;
  return std::nullopt;
}

std::optional<std::string> SetEncoding(std::string_view value, Options& options) {
  // Tested before the lookup, so "auto" in any case is never taken for an encoding's name. Null is
  // how Options says that the encoding is to be found for each file.
  if (AsciiLowered(value) == kAutomaticEncoding) {
    options.encoding = nullptr;
    return std::nullopt;
  }
  const Encoding* encoding = FindEncoding(value);
  if (encoding == nullptr) {
    return "unknown encoding " + std::string(value) + " (--help lists the encodings)";
  }
  // A known encoding may still be unreadable on this system; telling the two cases apart spares
  // the user a search for a typing mistake.
  if (!CanRead(*encoding)) {
    return "the encoding " + std::string(encoding->name) + " is not available on this system";
  }
  options.encoding = encoding;
  return std::nullopt;
}

std::optional<std::string> SetFrameRate(std::string_view value, Options& options) {
  options.frameRate = ParseFrameRate(value);
  // 0 marks a value that was not understood. It is also the default that means "each file's own
  // rate", so --fps 0 is refused instead of being taken as that default.
  if (options.frameRate == 0) {
    return "the frame rate must be a number above 0 and at most 1000, such as 25 or 23.976: " +
           std::string(value);
  }
  return std::nullopt;
}

// Seconds as plain decimals ("2", "1.5"), from 0 to the longest pause.
std::optional<Milliseconds> ParsePause(std::string_view text) {
  if (text.empty() || text.size() > 16 ||
      text.find_first_not_of("0123456789.") != std::string_view::npos) {
    return std::nullopt;
  }
  double seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // The whole text must be used: "1.2.3" stops at the second point and is refused.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // Rounded, not cut, because decimal fractions are seldom exact in binary. "1.5" gives 1500, and
  // "0.0004" gives 0, which means no paragraphs by pause.
  const auto ms = static_cast<Milliseconds>(std::llround(seconds * 1000));
  if (ms > kLongestPause) return std::nullopt;
  return ms;
}

std::optional<std::string> SetPause(std::string_view value, Options& options) {
  const std::optional<Milliseconds> pause = ParsePause(value);
  if (!pause) {
    return "the pause must be a number of seconds from 0 to " +
           std::to_string(kLongestPause / 1000) + ", such as 2 or 1.5: " + std::string(value);
  }
  options.pause = *pause;
  return std::nullopt;
}

constexpr std::int64_t kMostWords = 1'000'000;

std::optional<std::string> SetMaxWords(std::string_view value, Options& options) {
  std::int64_t words = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), words);
  // The empty test comes first because value[0] is read next. A number too large for 64 bits sets
  // `error`, and "100k" leaves `end` short of the text's end. 0 is refused too, since in Options
  // it stands for no word limit.
  if (value.empty() || !IsDigit(value[0]) || error != std::errc() ||
      end != value.data() + value.size() || words < 1 || words > kMostWords) {
    return "the words must be a whole number from 1 to " + std::to_string(kMostWords) + ": " +
           std::string(value);
  }
  options.maxWords = words;
  return std::nullopt;
}

std::optional<std::string> SetOutput(std::string_view value, Options& options) {
  // An empty value can arrive as "--output=" or as a quoted empty argument, and counts as given,
  // so it has to be refused here.
  if (value.empty()) return "an empty OUTPUT (\"\") names no file";
  options.output = std::string(value);
  return std::nullopt;
}

std::optional<std::string> SetOutputDir(std::string_view value, Options& options) {
  if (value.empty()) return "an empty DIR (\"\") names no folder";
  options.outputDir = std::string(value);
  return std::nullopt;
}

// The order here is the order in the usage line and the help. An entry is enough to make an option
// both parsed and listed. Lookups return the first match, so names must be unique, and line breaks
// in the help text are placed by hand.
constexpr std::array kOptions = {
    OptionSpec{'t', "minutes", "MINUTES", "minutes per block", SetThreshold},
    OptionSpec{'\0', "skip-silences", "",
               "close each block after the first multiple of\n"
               "MINUTES after its first cue starts, not after the\n"
               "next one counted from 00:00:00: a film that starts\n"
               "late or falls silent gets no run of one-cue blocks",
               SetFlag<&Options::skipSilences>},
    OptionSpec{'r', "repair", "",
               "read damaged SRT files as players do: a cue starts\n"
               "at a time line (its number line before it), the\n"
               "rest is text, times are read by value; each kind\n"
               "of repair is told once per file as a warning",
               SetFlag<&Options::repair>},
    OptionSpec{'\0', "max-words", "W",
               "also close a block before the cue that would take\n"
               "it past W words (a longer cue is a block of its\n"
               "own), or at a sentence's end in its last tenth:\n"
               "blocks that fit a language model's context",
               SetMaxWords},
    OptionSpec{'\0', "no-repeats", "",
               "drop lines a cue repeats from the cue before, as\n"
               "rolling captions do; the report counts them",
               SetFlag<&Options::removeRepeats>},
    OptionSpec{'f', "format", "FORMAT", "write FORMAT instead of SRT (see Formats)", SetFormat},
    OptionSpec{'\0', "pause", "SECONDS",
               "in txt, md and json, start a paragraph after a\n"
               "pause of SECONDS between cues (default 2; 0: one\n"
               "paragraph per block)",
               SetPause},
    OptionSpec{'e', "encoding", "ENCODING",
               "read the sources in ENCODING instead of UTF-8;\n"
               "the results are UTF-8 whatever it is. With auto,\n"
               "each source is read in the encoding found for it:\n"
               "UTF-8, UTF-16 or UTF-32 when it is valid in them,\n"
               "else the code page that reads it most plausibly",
               SetEncoding},
    OptionSpec{'\0', "fps", "N",
               "read the frames of MicroDVD sources at N a second\n"
               "(such as 25 or 23.976), whatever rate a file names;\n"
               "without it, the rate a file names, else 23.976",
               SetFrameRate},
    OptionSpec{'o', "output", "OUTPUT",
               "write the one result to OUTPUT (not FILE itself);\n"
               "an OUTPUT of - is standard output",
               SetOutput},
    OptionSpec{'d', "output-dir", "DIR",
               "write the results into the existing folder DIR\n"
               "instead of beside their sources",
               SetOutputDir},
    OptionSpec{'h', "help", "", "show this help", SetFlag<&Options::help>},
    OptionSpec{'\0', "list-encodings", "", "list the encodings and their other names",
               SetFlag<&Options::listEncodings>},
    OptionSpec{'\0', "version", "", "show the version", SetFlag<&Options::version>},
};

// "-t, --minutes MINUTES", "    --version": the option as --help shows it.
std::string Synopsis(const OptionSpec& option) {
  // Four blanks take the place of "-t, ", so the long names line up in the help.
  std::string text = option.shortName != '\0' ? std::string("-") + option.shortName + ", " : "    ";
  text.append("--").append(option.longName);
  if (!option.valueName.empty()) text.append(" ").append(option.valueName);
  return text;
}

const OptionSpec* FindShort(char name) {
  const auto* found = std::ranges::find(kOptions, name, &OptionSpec::shortName);
  // Options without a short name hold '\0' in that field, so a search for '\0' would find one of
  // them; the test keeps such a match from being returned.
  return name == '\0' || found == kOptions.end() ? nullptr : found;
}

const OptionSpec* FindLong(std::string_view name) {
  const auto* found = std::ranges::find(kOptions, name, &OptionSpec::longName);
  return found == kOptions.end() ? nullptr : found;
}

// Reads the option `args[i]`, and its value from the next argument where it
// takes one that is not attached; returns a usage problem or nothing.
std::optional<std::string> ParseOption(const std::vector<std::string>& args, std::size_t& i,
                                       Options& options) {
  // The caller has already dealt with "-", "--" and arguments that do not start with "-", so there
  // is at least one character after the dash and arg[1] can be read.
  const std::string_view arg = args[i];
  const bool isLong = arg.starts_with("--");
  // Only long options split at "=". "--fps=25" has it at 5, so the name is the 3 characters from 2
  // and the value is "25"; "-t=10" would have the value "=10".
  const std::size_t equals = isLong ? arg.find('=') : std::string_view::npos;
  const OptionSpec* option =
      isLong ? FindLong(arg.substr(2, equals == std::string_view::npos ? arg.npos : equals - 2))
             : FindShort(arg[1]);
  if (option == nullptr) return "unknown option " + std::string(arg);
  // Stays unset when nothing is attached, which differs from an attached empty value as in
  // "--output=".
  std::optional<std::string_view> value;
  if (equals != std::string_view::npos) {
    value = arg.substr(equals + 1);
  } else if (!isLong && arg.size() > 2) {
    // The rest of a short option is its value: "-t10" gives "10".
    value = arg.substr(2);
  }
  if (option->valueName.empty()) {
    if (!value) return option->apply({}, options);
    if (isLong) return "option --" + std::string(option->longName) + " takes no value";
    // Short flags cannot be bundled: "-hr" is not read as -h and -r but reported whole as unknown.
    return "unknown option " + std::string(arg);
  }
  if (!value) {
    if (i + 1 == args.size()) return "option " + std::string(arg) + " needs a value";
    // Moves the caller's index on, so the value is not read again as an argument. It is taken even
    // when it starts with "-", which is what lets "-o -" name standard output.
    value = args[++i];
  }
  return option->apply(*value, options);
}

}  // namespace

std::string UsageLine() {
  std::string usage = "usage: kestrum-condense";
  for (const OptionSpec& option : kOptions) {
    // Only options with both a short name and a value are shown, which keeps the line short: flags
    // and long-only options are left to the help.
    if (option.shortName == '\0' || option.valueName.empty()) continue;
    usage.append(" [-")
        .append(1, option.shortName)
        .append(" ")
        .append(option.valueName)
        .append("]");
  }
  return usage + " FILE...";
}

void WriteOptionList(std::ostream& out) {
  std::size_t width = 0;
  // The widest synopsis has to be known before the first line is written, so the table is gone
  // through twice.
  for (const OptionSpec& option : kOptions) width = std::max(width, Synopsis(option).size());
  for (const OptionSpec& option : kOptions) {
    std::string synopsis = Synopsis(option);
    synopsis.resize(width + 2, ' ');
    std::string_view help = option.help;
    for (std::size_t end = help.find('\n'); end != std::string_view::npos; end = help.find('\n')) {
      out << "  " << synopsis << help.substr(0, end) << '\n';
      // Further help lines get blanks of the same width, so they stay in the help column.
      synopsis.assign(width + 2, ' ');
      help.remove_prefix(end + 1);
    }
    out << "  " << synopsis << help << '\n';
  }
}

// Stops at the first problem, with `options` still holding what the earlier arguments set, so they
// are only to be used when nothing is returned.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& options) {
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    // After "--" every argument is a file, even "-x". A lone "-" is a file as well, standing for
    // standard input.
    if (optionsEnded || arg == kStandardStream || !arg.starts_with('-')) {
      options.files.emplace_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (auto problem = ParseOption(args, i, options)) {
      return problem;
    }
  }
  // Comes before the checks on files so that --help or --version works without a FILE. A bad
  // option anywhere on the line is still reported, as the loop has already ended by then.
  if (options.PrintsOnly()) return std::nullopt;
  if (options.files.empty()) return "no FILE given";
  // An empty argument does not start with "-", so the loop has put it among the files.
  if (std::ranges::find(options.files, "") != options.files.end()) {
    return "an empty FILE (\"\") names no file";
  }
  // The first read would use up the stream and leave nothing for a second.
  if (std::ranges::count(options.files, kStandardStream) > 1) {
    return "standard input (-) can be read only once";
  }
  if (options.output && options.files.size() > 1) return "-o takes a single FILE";
  if (options.output && options.outputDir) return "-o and -d do not go together";
  return std::nullopt;
}

}  // namespace kestrum
