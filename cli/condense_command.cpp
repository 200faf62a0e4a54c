/*
 * Runs the command line tool: arguments become options, and usage errors and requests that just
 * print are settled before a source is read. The FILEs then go one by one through a single
 * CondenseRun, which is told the named sources at the start so that it can protect them. A failure
 * is caught inside the loop, so it costs one FILE and sets the exit status while the others go on.
 * Results and reports share the caller's streams, and the report moves to the error stream as soon
 * as one result needs standard output.
 */
#include "cli/condense_command.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "cli/error_note.h"
#include "cli/options.h"
#include "core/base/errors.h"
#include "core/base/file_errors.h"
#include "core/base/platform.h"
#include "core/base/unicode.h"
#include "core/condense/source_format.h"
#include "core/output/output_format.h"
#include "core/output/output_name.h"
#include "core/run/condense_run.h"
#include "core/source/encoding.h"
#include "detector/detector.h"
#include "xml/xml_parser.h"

namespace kestrum {
namespace {

constexpr std::string_view kProgram = "kestrum-condense";
// Width of the name column in the list of encodings, not counting the indent.
constexpr std::size_t kHelpNameWidth = 15;

// One common task and a command that does it.
struct HelpExample {
  // Written without a colon at the end, since WriteHelp adds one.
  std::string_view task;
  std::string_view command;
};
constexpr HelpExample kHelpExamples[] = {
    {"Condense a film, into film_10min.srt beside it", "kestrum-condense film.srt"},
    {"Blocks of 5 minutes, for every SRT file in a folder", "kestrum-condense -t 5 films/*.srt"},
    {"Blocks that follow a film that starts late or falls silent",
     "kestrum-condense --skip-silences film.srt"},
    {"The result under a name of your own", "kestrum-condense -o merged.srt film.srt"},
    {"A transcript in Markdown, into another folder", "kestrum-condense -f md -d notes film.srt"},
    {"A film in an encoding you do not know", "kestrum-condense -e auto old.srt"},
    {"A damaged file that video players show all the same", "kestrum-condense --repair old.srt"},
    {"MicroDVD subtitles of a film of 25 frames a second", "kestrum-condense --fps 25 film.sub"},
    {"Text for a language model: paragraphs, no repeats, blocks of 3,000 words at most",
     "kestrum-condense -f md --no-repeats --max-words 3000 film.srt"},
    {"In a pipeline, standard input to standard output",
     "gunzip -c film.srt.gz | kestrum-condense -f txt - | less"},
};

// What a failed folder is told: the files in it have to be named.
constexpr std::string_view kFolderAdvice =
    "a folder is not read as a subtitle file; to condense the files in it, name them: ";

// "ISO-8859-1     also latin1, ISO8859-1, ISO_8859-1", after `indent`.
void WriteEncodingLine(std::ostream& out, const Encoding& encoding, std::string_view indent) {
  std::string line = std::string(indent) + std::string(encoding.name);
  // Pads to the column, yet leaves at least one space after a long name. With an indent of two,
  // "ISO-8859-1" makes 12 characters and is padded to 17.
  line.resize(std::max(line.size() + 1, kHelpNameWidth + indent.size()), ' ');
  std::string_view separator = "also ";
  // The first alias found follows "also ", the later ones a comma. An encoding with no alias ends
  // in bare padding, which is trimmed before the line is written.
  for (const EncodingAlias& alias : EncodingAliases()) {
    if (alias.name != encoding.name) continue;
    line += std::string(separator) + std::string(alias.alias);
    separator = ", ";
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  out << line << '\n';
}

// "  SBV        .sbv       time lines 0:00:01.000,0:00:02.000", the help
// running on under the extensions where it takes more than one line.
void WriteSourceFormatLines(std::ostream& out, const SourceFormatInfo& format) {
  std::string extensions;
  for (std::string_view extension : format.extensions) {
    extensions += (extensions.empty() ? "." : " .") + std::string(extension);
  }
  std::string line = "  " + std::string(format.name);
  // The extensions start at column 14 and the help at column 25, or one space after the text
  // before them if that is longer: "  SBV" grows from 5 characters to 14, and with ".sbv" from 18
  // to 25.
  line.resize(std::max(line.size() + 1, std::size_t{14}), ' ');
  line += extensions;
  line.resize(std::max(line.size() + 1, std::size_t{25}), ' ');
  std::string_view help = format.help;
  // Each newline in the help ends a printed line, and the next starts under column 25. The last
  // piece is written after the loop, so a help text without a newline gives exactly one line.
  for (std::size_t end = help.find('\n'); end != std::string_view::npos; end = help.find('\n')) {
    out << line << help.substr(0, end) << '\n';
    line.assign(25, ' ');
    help.remove_prefix(end + 1);
  }
  out << line << help << '\n';
}

// The extensions that choose a reader, each once, in the order of the table of formats read.
std::string ExtensionsReadByName() {
  std::string list;
  for (const SourceFormatInfo& format : SourceFormats()) {
    // A format can be listed in the help and still not be chosen by its extension; such a format
    // is left out here.
    if (!format.readByName) continue;
    for (std::string_view extension : format.extensions) {
      std::string item(1, '.');
      item.append(extension);
      if (list.find(item) != std::string::npos) continue;
      if (!list.empty()) list.append(", ");
      list.append(item);
    }
  }
  return list;
}

void WriteHelp(std::ostream& out) {
  // Limits, defaults, extensions, formats and encodings are taken from the constants and tables,
  // so a new table entry shows up here without a change to the text.
  out << UsageLine() << "\n\n"
      << "Merges the cues of each subtitle FILE into blocks that end just after\n"
         "every multiple of MINUTES ("
      << std::to_string(kMinimumThreshold) << " to " << std::to_string(kMaximumThreshold)
      << ", default " << kDefaultThreshold
      << ") and writes the result beside\n"
         "the source as NAME_10min.srt, or to OUTPUT when one FILE is given.\n"
         "A FILE of - is standard input, whose result goes to standard output\n"
         "unless -o names a file; an OUTPUT of - is standard output. With a\n"
         "result on standard output, the report goes to standard error.\n"
         "Each FILE is read in the format its content shows (see Formats read),\n"
         "else in the format its extension names ("
      << ExtensionsReadByName()
      << "),\n"
         "else as SRT; a .vtt FILE without WebVTT's header and time lines is\n"
         "read as SRT. The result is SRT all the same, NAME_10min.srt whatever\n"
         "the extension.\n"
         "A FILE that is a folder is refused: name the files in it (DIR/*.srt).\n"
         "No result replaces a FILE of the same call, or the result of an earlier\n"
         "FILE: that FILE fails instead. Option values may be written in any case.\n"
         "\n";
  WriteOptionList(out);
  out << "\nFormats (all but srt hold plain text: no tags, no entities):\n";
  for (const OutputFormatInfo& format : OutputFormats()) {
    std::string name(format.name);
    // A sample source name run through the real naming function, so the help shows the name a
    // result gets.
    std::string file = MakeOutputName("NAME.srt", format.format);
    // Unlike the widths in the lists below, these are fixed and cut what is longer: a format name
    // has to stay under 12 characters and a file name under 25 to keep a gap between the columns.
    name.resize(12, ' ');
    file.resize(25, ' ');
    out << "  " << name << file << format.help << '\n';
  }
  out << "\nFormats read, and what in a file's content shows each:\n";
  for (const SourceFormatInfo& format : SourceFormats()) WriteSourceFormatLines(out, format);
  out << "\nEncodings, and the other names each is known by (case is ignored):\n";
  for (const Encoding& encoding : Encodings()) WriteEncodingLine(out, encoding, "  ");
  out << "\nExit status:\n"
         "  0  every FILE was written\n"
         "  1  a FILE failed (each failure is reported on standard error; the\n"
         "     other FILEs were written)\n"
         "  2  usage error: nothing was read or written\n";
  out << "\nExamples:\n";
  for (const HelpExample& example : kHelpExamples) {
    out << "  " << example.task << ":\n    " << example.command << '\n';
  }
}

// "1 cue", "3 cues".
std::string Counted(std::int64_t count, std::string_view thing) {
  // Just adds an "s", so `thing` needs a regular plural; zero takes it too, as in "0 cues".
  return std::to_string(count) + " " + std::string(thing) + (count == 1 ? "" : "s");
}

// "FILE: MESSAGE", or "FILE:LINE: MESSAGE" with a note line that explains it.
void ReportError(std::ostream& err, const std::string& file, const Error& error) {
  std::string where = file;
  // A line number of zero or less means the error belongs to no line, and the place is then the
  // file name alone.
  if (error.Line() > 0) where.append(":").append(std::to_string(error.Line()));
  err << kProgram << ": " << where << ": " << NulsShown(error.Message()) << '\n';
  const std::string note = ErrorNote(error);
  if (!note.empty()) err << kProgram << ": " << where << ": note: " << NulsShown(note) << '\n';
}

// A result written to a stream, such as standard output.
class StreamOutput : public ByteOutput {
 public:
  // Keeps a reference, so the stream has to outlive this object.
  explicit StreamOutput(std::ostream& out) : out_(out) {}
  void Write(std::string_view bytes) override {
    out_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A stream by default records a failure without throwing, so its state is checked after each
    // write and a refusal becomes an error that ends this FILE.
    if (!out_) ThrowWriteError("the output stream refused the bytes");
  }

 private:
  std::ostream& out_;
};

// Every byte of `in`, read into one buffer as a file's are.
ByteBuffer ReadStream(std::istream& in, const platform::ReadProgress& progress) {
  ByteBuffer bytes;
  constexpr std::size_t kPiece = std::size_t{1} << 16;
  // Starts as if a full piece had been read, to enter the loop. A short read means the input has
  // ended: 100,000 bytes come as 65,536 and 34,464, and the loop stops. If the length is an exact
  // multiple of the piece, one more read gets nothing and ends it.
  for (std::size_t got = kPiece; got == kPiece;) {
    const std::size_t size = bytes.size();
    // Asks for half as much again once that exceeds a piece, so that a long input needs fewer
    // large steps; the read below still takes one piece at most.
    bytes.Grow(size + std::max(kPiece, size / 2));
    in.read(bytes.data() + size, kPiece);
    got = static_cast<std::size_t>(in.gcount());
    // Drops the room that was not filled, so the buffer holds just the bytes read, also after a
    // read that got none.
    bytes.Truncate(size + got);
    // The callback may be empty. It is shown everything read so far, not just the new piece.
    if (got > 0 && progress) progress(bytes.view());
  }
  return bytes;
}

// `file` as the run reads it: standard input for "-".
RunSource SourceOf(const std::string& file, const CommandStreams& streams) {
  // An empty `bytes` leaves the run to read the file at `path`. For standard input the caller's
  // faster reader comes first, and `in` is the fallback.
  if (file != kStandardStream) return {.path = file, .bytes = {}};
  if (streams.readIn) return {.path = file, .bytes = streams.readIn};
  // Captures the streams by reference, so they have to live until the run has read this source.
  return {.path = file, .bytes = [&streams](const platform::ReadProgress& progress) {
            return ReadStream(streams.in, progress);
          }};
}

// Where the result of `file` goes: standard input's to standard output
// unless -o names another place.
std::string OutputFor(const std::string& file, const Options& options) {
  // The order decides: -o wins over everything, and standard input ignores -d, having no file name
  // to put in the folder.
  if (options.output) return *options.output;
  if (file == kStandardStream) return std::string(kStandardStream);
  if (!options.outputDir) return SourceOutputName(file, options.format);
  // Keeps the file name alone, so with -d both a/film.srt and b/film.srt lead to the same result
  // path in that folder.
  return SourceOutputName(platform::PathInFolder(*options.outputDir, platform::FileNameOf(file)),
                          options.format);
}

// "kestrum-condense: FILE:LINE: warning: TEXT", without LINE for none.
void Warn(std::ostream& err, const std::string& file, std::int64_t line, std::string_view text) {
  err << kProgram << ": " << file;
  if (line > 0) err << ":" << line;
  err << ": warning: " << text << '\n';
}

// Warns of each block the reader skipped, of each kind of layout it mended
// or read wrongly, and of what else it did.
void WarnOfReading(std::ostream& err, const std::string& file, const SourceMerge& merge) {
  // The two lists are written one after the other, so line numbers can step back where the second
  // begins.
  for (const ReadWarning& warning : merge.warnings) Warn(err, file, warning.line, warning.text);
  for (const SkippedBlock& block : merge.skipped) Warn(err, file, block.line, block.reason);
}

// The FILEs that name files: all but standard input.
std::vector<std::string> NamedFiles(const Options& options) {
  // This list tells CondenseRun which files are sources; standard input has no path to compare a
  // result with.
  std::vector<std::string> files;
  std::ranges::copy_if(options.files, std::back_inserter(files),
                       [](const std::string& file) { return file != kStandardStream; });
  return files;
}

// The usage problems that need the file system: DIR must be a folder, and
// OUTPUT must not be the FILE it is written for.
std::optional<std::string> CheckPaths(const Options& options, const CondenseRun& run) {
  // Two different messages: the path leads to something that is not a folder, or to nothing at
  // all.
  if (options.outputDir && !platform::IsFolder(*options.outputDir)) {
    if (platform::IdentifyFile(*options.outputDir)) {
      return *options.outputDir + " is not a folder (-d needs one)";
    }
    return "the folder " + *options.outputDir + " does not exist";
  }
  // An OUTPUT of "-" is a stream and not a path, so it is not compared with the sources.
  if (options.output && *options.output != kStandardStream && run.IsSource(*options.output)) {
    return "-o would overwrite FILE itself: " + *options.output;
  }
  return std::nullopt;
}

// Reports the failure of `file` on `err`; a folder, which cannot be read as
// a file, gets the way to name the files in it.
void ReportFailure(std::ostream& err, const std::string& file, const Error& error) {
  ReportError(err, file, error);
  if (file != kStandardStream && platform::IsFolder(file)) {
    err << kProgram << ": " << file << ": note: " << kFolderAdvice
        << platform::PathInFolder(file, "*.srt") << '\n';
  }
}

}  // namespace

int RunCondenseCommand(const std::vector<std::string>& args, const CommandStreams& streams) {
  Options options;
  std::optional<std::string> problem = ParseOptions(args, options);
  // Taken before anything is written: no result of this run may replace one of its sources.
  // A detector is only needed to find an encoding; a named one is read without.
  CondenseRun run(NamedFiles(options),
                  {.makeDetector = options.encoding == nullptr ? MakeCharsetDetector : nullptr,
                   .makeXmlParser = MakeXmlParser});
  // Skipped when the arguments are already wrong, so the first problem is the one reported, and
  // when the call just prints, so that help does not depend on the paths given with it.
  if (!problem && !options.PrintsOnly()) problem = CheckPaths(options, run);
  if (problem) {
    streams.err << kProgram << ": " << *problem << '\n' << UsageLine() << '\n';
    return 2;
  }
  // Of the options that just print, the first one tested here wins: help, then the list of
  // encodings, then the version.
  if (options.help) {
    WriteHelp(streams.out);
    return 0;
  }
  if (options.listEncodings) {
    for (const Encoding& encoding : Encodings()) WriteEncodingLine(streams.out, encoding, "");
    return 0;
  }
  if (options.version) {
    streams.out << kProgram << ' ' << KESTRUM_VERSION << '\n';
    return 0;
  }
  // With a result on standard output, the report keeps out of its way.
  const bool toStandardOutput = std::ranges::any_of(
      options.files,
      [&options](const std::string& file) { return OutputFor(file, options) == kStandardStream; });
  // Has to come before the first result byte. One FILE bound for standard output is enough to move
  // the report of all of them, since a report line there would end up inside the result.
  if (toStandardOutput) streams.makeOutBinary();
  std::ostream& report = toStandardOutput ? streams.err : streams.out;
  // The same settings serve all FILEs. A null encoding means it has to be found, the case in which
  // the run was given a detector above.
  const RunSettings settings{.encoding = options.encoding,
                             .merge = {.threshold = options.threshold,
                                       .skipSilences = options.skipSilences,
                                       .maxWords = options.maxWords,
                                       .removeRepeats = options.removeRepeats},
                             .frameRate = options.frameRate,
                             .repair = options.repair,
                             .format = options.format,
                             .pause = options.pause};
  int status = 0;
  for (const std::string& file : options.files) {
    try {
      const std::string output = OutputFor(file, options);
      // Made for each FILE but handed over just when the result goes to standard output; otherwise
      // the run gets a null stream and writes to the path.
      StreamOutput out(streams.out);
      const bool toFile = output != kStandardStream;
      const RunResult result = run.Condense(SourceOf(file, streams), settings,
                                            {.path = output, .stream = toFile ? nullptr : &out});
      // Pushes the result out before the warnings and the report about it are written to the error
      // stream.
      if (!toFile) streams.out.flush();
      WarnOfReading(streams.err, file, result.merge);
      const CondenseCounts& counts = result.merge.counts;
      report << Counted(counts.cues, "cue") << ", " << Counted(counts.blocks, "block");
      // The largest block is of interest just when a limit was set; zero stands for no limit.
      if (options.maxWords > 0) report << ", largest " << Counted(counts.largestBlockWords, "word");
      if (options.removeRepeats) {
        report << ", " << Counted(counts.repeatsRemoved, "repeated line") << " removed";
      }
      report << ": " << output;
      // Names the encoding that was found. One the user chose is not repeated.
      if (options.encoding == nullptr) report << " (read as " << result.readAs->name << ")";
      report << '\n';
      // A FILE without cues is a warning, not a failure: the exit status stays as it was.
      if (counts.cues == 0) streams.err << kProgram << ": " << file << ": warning: no cues found\n";
    } catch (const Error& error) {
      // An Error comes with a line number and perhaps a note; other exceptions, caught below, have
      // just their text. Either way the loop goes on, and a later success does not reset the
      // status.
      ReportFailure(streams.err, file, error);
      status = 1;
    } catch (const std::exception& error) {
      streams.err << kProgram << ": " << file << ": " << error.what() << '\n';
      status = 1;
    }
  }
  return status;
}

int RunCondenseCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // An empty stream ends at once, so a FILE of "-" yields no bytes. It and the temporary
  // CommandStreams last until the call returns, as the reference held by the source's reader
  // requires.
  std::istringstream nothing;
  return RunCondenseCommand(args, CommandStreams{nothing, out, err});
}

}  // namespace kestrum
