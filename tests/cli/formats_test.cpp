// The command line's output formats, its standard streams, its output folder
// and its refusal to write two sources' results to one file.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/condense_command.h"
#include "cli/options.h"
#include "command_run.h"
#include "core/output/output_format.h"
#include "core/output/timeline_recorder.h"
#include "core/output/writer_factory.h"
#include "core/source/line_list.h"
#include "core/srt/srt_reader.h"
#include "support/case_names.h"
#include "support/temp_dir.h"

namespace kestrum {
namespace {

using testing::CommandRun;
using testing::Condense;
using testing::ReadBytes;
using testing::TempDir;

// Runs the command in-process through Condense on small sources, then checks its exit status, both
// output streams and the files left in a temporary folder. Files are mostly compared with what
// Expected gets by driving the core directly, so those tests show that the command passes the
// core's bytes on unchanged. This shared source has three cues: the second ends half a second past
// ten minutes, which closes the first block under the default threshold, and the third makes a
// second block. Its tags and its reference show which formats keep markup and which drop it.
constexpr std::string_view kSource =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\n<i>A</i>\r\n\r\n"
    "2\r\n00:09:00,000 --> 00:10:00,500\r\nB &amp; b\r\n\r\n"
    "3\r\n00:11:00,000 --> 00:12:00,000\r\n{\\an8}C\r\n\r\n";
// The pause after the first cue starts a paragraph, led by its time.
constexpr std::string_view kMarkdownBlocks =
    "## 00:00:01 \xE2\x80\x93 00:10:00\n\n[00:00:01] A\n\n[00:09:00] B & b\n\n"
    "## 00:11:00 \xE2\x80\x93 00:12:00\n\n[00:11:00] C\n\n";

// What the core writes for kSource in `format`, the film being "film" from
// "film.srt".
std::string Expected(OutputFormat format, std::string_view filmName = "film") {
  // The core is driven here without the command: the same load, merge and write, but into a
  // string. A change to a format therefore changes both sides of a comparison, and it takes the
  // literal texts in this file to notice it.
  LineList source;
  source.LoadFromBytes(kSource);
  // A sink that appends whatever the writer hands it, so the result does not depend on how the
  // writer splits its output into calls.
  struct Collected : ByteOutput {
    void Write(std::string_view bytes) override { text.append(bytes); }
    std::string text;
  } out;
  const std::string sourceName = std::string(filmName) + ".srt";
  // The threshold and the pause are the core's defaults, so the text matches only runs that leave
  // both unset.
  const std::unique_ptr<BlockWriter> writer = MakeBlockWriter(
      format, out, {.filmName = filmName, .sourceName = sourceName, .pause = kDefaultPause});
  CondenseLines(source, *writer, kDefaultThreshold);
  // Finish has to come before the text is returned: a writer may hold something back until it
  // knows that no more blocks follow.
  writer->Finish();
  return out.text;
}

// One way to ask for a format: the arguments put before the file, the format they must select and
// the name of the file they must produce.
struct FormatCase {
  const char* name;
  std::vector<std::string> option;
  OutputFormat format;
  const char* output;
};

class FormatOption : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatOption, WritesThatFormatUnderItsName) {
  TempDir dir;
  std::vector<std::string> args = GetParam().option;
  // The file goes last, after the options, and its full path is what the report later builds on.
  args.push_back(dir.Write("film.srt", kSource));
  const CommandRun run = Condense(args);
  EXPECT_EQ(run.status, 0) << run.err;
  // The result lies beside the source, and with a file as output the report goes to standard
  // output.
  EXPECT_EQ(run.out, "3 cues, 2 blocks: " + dir.File(GetParam().output) + "\n");
  EXPECT_EQ(ReadBytes(dir.File(GetParam().output)), Expected(GetParam().format));
  // The folder must hold two entries, the source and the result. A leftover temporary file or a
  // result in a second format would make it three.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            2);
}

// The rows cover the spellings of the option: none at all, which must act as srt, a separate
// value, a value attached to -f, and the long name with a space or an equals sign. Chapters get
// the ending .chapters.txt, which keeps them apart from the transcript's .txt of the same film.
INSTANTIATE_TEST_SUITE_P(
    Formats, FormatOption,
    ::testing::Values(
        FormatCase{"Default", {}, OutputFormat::kSrt, "film_10min.srt"},
        FormatCase{"Srt", {"-f", "srt"}, OutputFormat::kSrt, "film_10min.srt"},
        FormatCase{"Txt", {"-ftxt"}, OutputFormat::kTxt, "film_10min.txt"},
        FormatCase{"Markdown", {"--format", "md"}, OutputFormat::kMarkdown, "film_10min.md"},
        FormatCase{
            "Chapters", {"--format=chapters"}, OutputFormat::kChapters, "film_10min.chapters.txt"},
        FormatCase{"Ffmetadata",
                   {"-f", "ffmetadata"},
                   OutputFormat::kFfmetadata,
                   "film_10min.ffmetadata"}),
    testing::CaseName());

// Every row of the format table, as -f and the help know it.
class EveryFormat : public ::testing::TestWithParam<OutputFormatInfo> {};

TEST_P(EveryFormat, IsWrittenByItsNameInAnyCase) {
  const OutputFormatInfo& row = GetParam();
  std::string upper(row.name);
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF, which a plain char can hold.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (const std::string& name : {std::string(row.name), upper}) {
    // A new folder for both spellings: in a shared one, the file from the first pass could satisfy
    // the check of the second.
    TempDir dir;
    const CommandRun run = Condense({"-f", name, dir.Write("film.srt", kSource)});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadBytes(dir.File("film_10min" + std::string(row.extension))), Expected(row.format))
        << name;
  }
}

// "  md          NAME_10min.md            the transcript in Markdown": the
// name and the file in columns, neither cut short.
TEST_P(EveryFormat, HasItsLineInTheHelp) {
  const OutputFormatInfo& row = GetParam();
  // Pads a text with spaces to the column's width, or adds a single space when it fills the column
  // or more. "md" in a column of 12 gets 10 spaces, and "NAME_10min.md", 13 characters long, gets
  // 12 in a column of 25.
  const auto column = [](const std::string& text, std::size_t width) {
    return text + std::string(text.size() < width ? width - text.size() : 1, ' ');
  };
  // The line breaks at both ends make the search match a whole line, so extra text before the name
  // or after the description fails the test.
  const std::string line = "\n  " + column(std::string(row.name), 12) +
                           column("NAME_10min" + std::string(row.extension), 25) +
                           std::string(row.help) + "\n";
  const CommandRun help = Condense({"--help"});
  EXPECT_NE(help.out.find(line), std::string::npos) << line << help.out;
}

// The rows come from the core's own table, so a format added there is run through both tests
// without a change here.
INSTANTIATE_TEST_SUITE_P(Table, EveryFormat, ::testing::ValuesIn(OutputFormats()),
                         testing::CaseName());

// Compares the core's Markdown with literal text, where the tests above compare it with itself. A
// plain TEST may share the name of the parameterized fixture, since googletest registers that one
// as Formats/FormatOption.
TEST(FormatOption, TheMarkdownIsHeadedByTheFilmsName) {
  EXPECT_EQ(Expected(OutputFormat::kMarkdown), "# film\n\n" + std::string(kMarkdownBlocks));
}

TEST(LongOptions, DoWhatTheShortOnesDo) {
  TempDir dir;
  const std::string file = dir.Write("film.srt", kSource);
  // With 11 minutes the second cue, ending at 10:00.5, no longer closes a block, and the third
  // does so at 12:00. The default gives two blocks, so a count of one shows that the value was
  // used. The output name is taken as written, without an added extension.
  const CommandRun run = Condense({"--minutes", "11", "--output", dir.File("a"), file});
  EXPECT_EQ(run.out, "3 cues, 1 block: " + dir.File("a") + "\n");
  // 100 minutes lie beyond the last cue, so here the end of the source closes the single block.
  const CommandRun attached = Condense({"--minutes=100", "--output=" + dir.File("b"), file});
  EXPECT_EQ(attached.out, "3 cues, 1 block: " + dir.File("b") + "\n");
}

// A time past 99:59:59,999, which Repair and the other readers write with
// more hour digits, is shown so in the formats for reading, not refused.
TEST(FormatOption, ShowsHoursPast99) {
  // An SRT and a TTML source, both through standard input. That has no file name, so the TTML must
  // be recognized by its content.
  for (const std::string& source :
       {std::string("1\n100:00:01,000 --> 100:00:02,000\nLate\n"),
        std::string("<tt><body><div><p begin=\"100:00:01.000\" end=\"100:00:02\">Late</p>"
                    "</div></body></tt>\n")}) {
    const CommandRun run = Condense({"--repair", "-f", "txt", "-o", "-", "-"}, source);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("100:00:01 \xE2\x80\x93 100:00:02\nLate"), std::string::npos) << run.out;
  }
}

TEST(StandardStreams, APipeReadsTheSourceAndWritesTheResult) {
  const CommandRun run = Condense({"-f", "md", "-o", "-", "-"}, kSource);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kMarkdownBlocks);  // standard input has no name to head it
  // The report moves to standard error when the result takes standard output, so that a pipe
  // receives nothing but the result.
  EXPECT_EQ(run.err, "3 cues, 2 blocks: -\n");
}

TEST(StandardStreams, StandardInputGoesToAFileAndAFileToStandardOutput) {
  TempDir dir;
  const CommandRun in = Condense({"-o", dir.File("out.srt"), "-"}, kSource);
  EXPECT_EQ(in.status, 0);
  EXPECT_EQ(in.out, "3 cues, 2 blocks: " + dir.File("out.srt") + "\n");
  // Expected names the film "film" although standard input has no name. The comparison still holds
  // because the SRT result does not carry the film's name.
  EXPECT_EQ(ReadBytes(dir.File("out.srt")), Expected(OutputFormat::kSrt));

  const CommandRun out = Condense({"-f", "chapters", "-o", "-", dir.Write("film.srt", kSource)});
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.out, Expected(OutputFormat::kChapters));
  EXPECT_EQ(out.err, "3 cues, 2 blocks: -\n");
}

TEST(StandardStreams, AFailedMergeWritesNothingToStandardOutput) {
  const CommandRun run =
      Condense({"-o", "-", "-"}, "1\n00:00:01,000 --> 00:10:00,500\nA\n\n2\nx\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(run.err.starts_with("kestrum-condense: -:6: ")) << run.err;
}

TEST(StandardStreams, AnEncodingAppliesToStandardInput) {
  // The byte E9 is é in windows-1252 but is not valid UTF-8 by itself. It must come out as the two
  // bytes C3 A9.
  const CommandRun run = Condense({"-e", "windows-1252", "-f", "txt", "-o", "-", "-"},
                                  "1\r\n00:00:01,000 --> 00:00:02,000\r\nCaf\xE9\r\n\r\n");
  EXPECT_EQ(run.out, "00:00:01 \xE2\x80\x93 00:00:02\nCaf\xC3\xA9\n\n");
}

TEST(OutputFolder, TakesTheResultsInsteadOfTheSourcesFolder) {
  TempDir sources, results;
  const std::string first = sources.Write("film.srt", kSource);
  const std::string second = sources.Write("other.srt", kSource);
  const CommandRun run = Condense({"-d", results.path().string(), "-f", "md", first, second});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "3 cues, 2 blocks: " + results.File("film_10min.md") + "\n" +
                         "3 cues, 2 blocks: " + results.File("other_10min.md") + "\n");
  EXPECT_EQ(ReadBytes(results.File("film_10min.md")), Expected(OutputFormat::kMarkdown));
  // The heading follows the name of the source at hand, so the second result differs from the
  // first although both sources hold the same bytes.
  EXPECT_EQ(ReadBytes(results.File("other_10min.md")), Expected(OutputFormat::kMarkdown, "other"));
  EXPECT_FALSE(std::filesystem::exists(sources.File("film_10min.md")));
}

TEST(OutputFolder, MustExist) {
  TempDir dir;
  // A missing folder counts as a usage error with status 2. It is neither created nor replaced by
  // the source's own folder, as the last check shows.
  const CommandRun run = Condense({"--output-dir", dir.File("none"), dir.Write("a.srt", kSource)});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "kestrum-condense: the folder " + dir.File("none") + " does not exist\n" +
                         UsageLine() + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("a_10min.srt")));
}

TEST(OutputFolder, RefusesASecondSourceOfTheSameName) {
  TempDir dir, results;
  std::filesystem::create_directories(dir.path() / "a");
  std::filesystem::create_directories(dir.path() / "b");
  const std::string first = dir.Write("a/film.srt", kSource);
  // The second source has other content than the first, so the final comparison would notice if it
  // had replaced the first result.
  const std::string second = dir.Write("b/film.srt", "1\n00:00:01,000 --> 00:00:02,000\nB\n\n");
  const std::string output = results.File("film_10min.srt");
  const CommandRun run = Condense({"-d", results.path().string(), first, second});
  // One refused source makes the status 1, yet the first result stays in place and is still
  // reported.
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "3 cues, 2 blocks: " + output + "\n");
  EXPECT_EQ(run.err, "kestrum-condense: " + second + ": would overwrite " + output +
                         ", written for " + first + "\n");
  EXPECT_EQ(ReadBytes(output), Expected(OutputFormat::kSrt));
}

// Two names as typed on one command line, and the single result name both lead to. The first one's
// content, in the given format, must be what remains.
struct SameOutputCase {
  const char* name;
  std::string first;
  std::string second;
  std::vector<std::string> option;
  OutputFormat format;
  std::string output;
};

class SameOutput : public ::testing::TestWithParam<SameOutputCase> {};

// Two FILEs of one run whose results would be one file: the first is
// written, the second refused. The names are relative to the current
// folder, as a user types them.
TEST_P(SameOutput, IsWrittenForTheFirstFileOnly) {
  const SameOutputCase& files = GetParam();
  TempDir dir;
  dir.Write(files.first, kSource);
  // When both names are the same file, writing again would replace kSource with the short text,
  // and the expected two blocks would be wrong.
  if (files.second != files.first)
    dir.Write(files.second, "1\n00:00:01,000 --> 00:00:02,000\nX\n\n");
  std::vector<std::string> args = files.option;
  args.insert(args.end(), {files.first, files.second});
  // The current folder belongs to the whole process. It is restored right after the run, before
  // the checks and before the temporary folder goes away, so that later tests do not start in a
  // removed folder.
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const CommandRun run = Condense(args);
  std::filesystem::current_path(previous);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "3 cues, 2 blocks: " + files.output + "\n");
  EXPECT_EQ(run.err, "kestrum-condense: " + files.second + ": would overwrite " + files.output +
                         ", written for " + files.first + "\n");
  EXPECT_EQ(ReadBytes(dir.File(files.output)), Expected(files.format));
}

// A result's name drops the source's extension, so film.srt and film.txt both lead to
// film_10min.srt. The same happens in Markdown to film.srt and film.vtt.
INSTANTIATE_TEST_SUITE_P(
    Files, SameOutput,
    ::testing::Values(
        SameOutputCase{
            "OtherExtension", "film.srt", "film.txt", {}, OutputFormat::kSrt, "film_10min.srt"},
        SameOutputCase{
            "TheSameFileTwice", "film.srt", "film.srt", {}, OutputFormat::kSrt, "film_10min.srt"},
        SameOutputCase{"InAFormat",
                       "film.srt",
                       "film.vtt",
                       {"-f", "md"},
                       OutputFormat::kMarkdown,
                       "film_10min.md"}),
    testing::CaseName());

// References mean the same from a WebVTT file and from the SRT made of it:
// each is decoded once, and one that stands for markup never becomes it.
TEST(References, AreDecodedOnceFromEitherReader) {
  TempDir dir;
  // Decoding "&amp;amp;" once gives the text "&amp;", and a second pass would wrongly make it "&".
  // The numeric references spell "<b>" as text, and "&#0;" becomes the replacement character
  // U+FFFD.
  const std::string vtt =
      dir.Write("talk.vtt",
                "WEBVTT\n\n00:01.000 --> 00:02.000\nAT&amp;amp;T &amp;lt;3 &lt;i&gt;x&lt;/i&gt;\n\n"
                "00:03.000 --> 00:04.000\n&hellip; &#60;b&#62;caf&#233;&#0;\n");
  // These runs are asserted because the comparisons below read the files they write.
  ASSERT_EQ(Condense({vtt}).status, 0);
  ASSERT_EQ(Condense({"-f", "txt", vtt}).status, 0);
  // The SRT escapes the decoded text again, so "<b>" is written as "&lt;b&gt;" and a later reader
  // does not take it for a tag. The two cues are joined by a space into one block.
  EXPECT_EQ(ReadBytes(dir.File("talk_10min.srt")),
            "\xEF\xBB\xBF"
            "1\r\n00:00:01,000 --> 00:00:04,000\r\n"
            "AT&amp;amp;T &amp;lt;3 &lt;i&gt;x&lt;/i&gt; \xE2\x80\xA6 "
            "&lt;b&gt;caf\xC3\xA9\xEF\xBF\xBD\r\n"
            "\r\n");
  const std::string text =
      "00:00:01 \xE2\x80\x93 00:00:04\n"
      "AT&amp;T &lt;3 <i>x</i> \xE2\x80\xA6 <b>caf\xC3\xA9\xEF\xBF\xBD\n\n";
  EXPECT_EQ(ReadBytes(dir.File("talk_10min.txt")), text);
  // Feeds the written SRT back in. Its transcript must equal the one made straight from the WebVTT
  // file, which holds only if the escaping is undone exactly once.
  ASSERT_EQ(Condense({"-f", "txt", dir.File("talk_10min.srt")}).status, 0);
  EXPECT_EQ(ReadBytes(dir.File("talk_10min_10min.txt")), text);
}

// Names that differ in case only are one file where the file system says so.
TEST(SameOutput, ComparesNamesAsTheFileSystemDoes) {
  TempDir dir;
  const std::string upper = dir.Write("FILM.srt", kSource);
  const std::string lower = dir.File("film.srt");
  // Asks the file system itself instead of assuming a rule per platform: with just FILM.srt
  // written, film.srt exists only where case is ignored. The question must come before the second
  // file is written.
  const bool oneFile = std::filesystem::exists(testing::Utf8Path(lower));
  if (!oneFile) dir.Write("film.srt", kSource);
  const CommandRun run = Condense({upper, lower});
  // Where case is ignored, both names lead to one result and the second is refused. Elsewhere they
  // are two files, and both must be written without a complaint.
  if (oneFile) {
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kestrum-condense: " + lower + ": would overwrite " +
                           dir.File("FILM_10min.srt") + ", written for " + upper + "\n");
  } else {
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
  }
}

}  // namespace
}  // namespace kestrum
