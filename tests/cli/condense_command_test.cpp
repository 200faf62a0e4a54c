/*
 * Runs the condensing command and compares its exit status, both of its streams and the bytes it
 * writes with exact expected text. Most tests call it inside the test process through Condense();
 * the last ones start the real executable through the system's shell. Each test works in a TempDir
 * of its own, writes its sources there and looks for the output beside them. Tables of rows drive
 * the parameterized suites, and WithPath puts the real path where a row has %. Status 0 covers
 * runs with warnings, 1 means that a source failed, and 2 that the arguments were refused.
 */
#include "cli/condense_command.h"

#include <gtest/gtest.h>

#include "command_run.h"
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/source/encoding.h"
#include "support/case_names.h"
#include "support/expected_text.h"
#include "support/system_text.h"
#include "support/temp_dir.h"

namespace kestrum {
namespace {

using namespace std::literals;
using testing::CommandRun;
using testing::Condense;
using testing::kNoSuchFile;
using testing::ReadBytes;
using testing::TempDir;
using testing::WithPath;

// B ends half a second past the ten-minute mark. With the default threshold it is still taken into
// the first block and C opens the second, so the expected result has two blocks.
constexpr std::string_view kSource =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n"
    "2\r\n00:09:00,000 --> 00:10:00,500\r\nB\r\n\r\n"
    "3\r\n00:11:00,000 --> 00:12:00,000\r\nC\r\n\r\n";
// A block runs from its first cue's start to its last cue's end, here 00:00:01,000 to
// 00:10:00,500, with the texts joined by a blank and the numbers counted anew.
constexpr std::string_view kMerged =
    "\xEF\xBB\xBF"
    "1\r\n00:00:01,000 --> 00:10:00,500\r\nA B\r\n\r\n"
    "2\r\n00:11:00,000 --> 00:12:00,000\r\nC\r\n\r\n";
// Ends every refusal of arguments and opens the help, so both are checked against this one text.
constexpr std::string_view kUsage =
    "usage: kestrum-condense [-t MINUTES] [-f FORMAT] [-e ENCODING] [-o OUTPUT] [-d DIR] "
    "FILE...\n";

TEST(CondenseCommand, WritesBesideTheSourceAndReportsCounts) {
  TempDir dir;
  std::string file = dir.Write("movie.srt", kSource);
  CommandRun run = Condense({file});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "3 cues, 2 blocks: " + dir.File("movie_10min.srt") + "\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadBytes(dir.File("movie_10min.srt")), kMerged);
}

TEST(CondenseCommand, ThresholdAndOutputOptions) {
  TempDir dir;
  std::string file = dir.Write("movie.srt", kSource);
  // A name with a blank and no extension: -o must take it as given and add nothing.
  std::string output = dir.File("chosen name");
  // All three cues end well before minute 100, so they fall into one block. The value is also the
  // highest one accepted.
  CommandRun run = Condense({"-t", "100", "-o", output, file});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "3 cues, 1 block: " + output + "\n");
  // Short options take their value attached as well. At one minute, A ends before the mark and B
  // after it, so the blocks are A B and C, two again; the output of the run before is overwritten.
  CommandRun attached = Condense({"-t1", "-o" + output, file});
  EXPECT_EQ(attached.out, "3 cues, 2 blocks: " + output + "\n");
}

TEST(CondenseCommand, AFailingFileIsReportedAndTheNextGoesOn) {
  TempDir dir;
  std::string bad = dir.Write("bad.srt", "1\r\n00:00:0x,000 --> 00:00:02,000\r\nA\r\n");
  std::string missing = dir.File("missing.srt");
  std::string good = dir.Write("good.srt", kSource);
  // The good file comes last, so its output proves that neither a file with a fault inside nor one
  // that cannot be opened stops the batch.
  CommandRun run = Condense({bad, missing, good});
  EXPECT_EQ(run.status, 1);
  // A fault in the text is reported with its line and a note. The missing file has no line to
  // name, so only its path stands before the message.
  EXPECT_EQ(run.err, "kestrum-condense: " + bad + ":2: '0x' is not a valid integer value\n" +
                         "kestrum-condense: " + bad + ":2: note: Read as a time line: " +
                         "\"00:00:0x,000 --> 00:00:02,000\". A time line looks like 00:01:02,345 "
                         "--> 00:01:04,000: two digits each for hours, minutes and seconds, in "
                         "these places. Repair reads this file: run again with --repair.\n" +
                         "kestrum-condense: " + missing + ": Cannot open file \"" + missing +
                         "\". " + kNoSuchFile + "\n");
  EXPECT_EQ(run.out, "3 cues, 2 blocks: " + dir.File("good_10min.srt") + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("bad_10min.srt")));
}

// With a name near the length limit no temporary fits beside the output:
// the merge must then be finished before the output is touched.
TEST(CondenseCommand, AFailedMergeKeepsAnOutputThatCannotHaveATemporary) {
  TempDir dir;
  // The first cue is whole and ends past ten minutes, so a finished block exists before the second
  // cue fails. A merge that wrote its blocks as it went would already have destroyed the old
  // output.
  std::string bad =
      dir.Write("bad.srt", "1\r\n00:00:01,000 --> 00:10:00,500\r\nA\r\n\r\n2\r\nbroken\r\nB\r\n");
  // Common file systems allow 255 bytes in a name, so 250 leave hardly any room for a suffix.
  std::string output = dir.Write(std::string(250, 'n'), "old");
  EXPECT_EQ(Condense({"-o", output, bad}).status, 1);
  EXPECT_EQ(ReadBytes(output), "old");
  // The same name then takes a good merge, which shows that the first run failed because of its
  // source and not because of the long name.
  EXPECT_EQ(Condense({"-o", output, dir.Write("good.srt", kSource)}).status, 0);
  EXPECT_EQ(ReadBytes(output), kMerged);
}

struct UsageCase {
  const char* name;
  std::vector<std::string> args;
};

class CondenseUsage : public ::testing::TestWithParam<UsageCase> {};

// The files named in the rows do not exist. Status 2 instead of 1 therefore shows that the
// arguments are refused before any file is opened.
TEST_P(CondenseUsage, IsRefusedWithExitTwo) {
  CommandRun run = Condense(GetParam().args);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(run.err.starts_with("kestrum-condense: ")) << run.err;
  // Only the two ends of the text are checked here, so the message for each mistake may vary
  // between the program's name and the usage line.
  EXPECT_TRUE(run.err.ends_with(kUsage)) << run.err;
}

// The thresholds 0 and 101 lie just outside the accepted 1 to 100, and "5.5" and "+5" show that
// only plain digits count. An option that needs a value is tried last on the line, where nothing
// follows it, and a single output is refused for two files.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CondenseUsage,
    ::testing::Values(UsageCase{"NoFile", {}}, UsageCase{"UnknownOption", {"-x", "a.srt"}},
                      UsageCase{"ThresholdZero", {"-t", "0", "a.srt"}},
                      UsageCase{"ThresholdAbove100", {"-t", "101", "a.srt"}},
                      UsageCase{"ThresholdWithAFraction", {"-t", "5.5", "a.srt"}},
                      UsageCase{"ThresholdWithASign", {"-t", "+5", "a.srt"}},
                      UsageCase{"ThresholdWithoutValue", {"-t"}},
                      UsageCase{"OutputForTwoFiles", {"-o", "x", "a", "b"}},
                      UsageCase{"UnknownEncoding", {"-e", "latin-1", "a.srt"}},
                      UsageCase{"EmptyEncoding", {"--encoding=", "a.srt"}},
                      UsageCase{"EncodingWithoutValue", {"a.srt", "--encoding"}},
                      UsageCase{"UnknownFormat", {"-f", "vtt", "a.srt"}},
                      UsageCase{"FormatWithoutValue", {"a.srt", "--format"}},
                      UsageCase{"UnknownLongOption", {"--minute=5", "a.srt"}},
                      UsageCase{"SwitchWithAValue", {"--help=yes", "a.srt"}},
                      UsageCase{"OutputAndOutputFolder", {"-o", "x", "-d", ".", "a.srt"}},
                      UsageCase{"StandardOutputForTwoFiles", {"-o", "-", "a", "b"}}),
    testing::CaseName());

TEST(CondenseCommand, AnUnknownEncodingIsNamed) {
  // The hyphen makes the name unknown, though cp1252 is an alias. Nothing is guessed from a near
  // miss.
  CommandRun run = Condense({"--encoding", "cp-1252", "a.srt"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "kestrum-condense: unknown encoding cp-1252 (--help lists the encodings)\n" +
                         std::string(kUsage));
}

TEST(CondenseCommand, HelpAndVersion) {
  CommandRun help = Condense({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with(kUsage));
  std::set<std::string> words;
  std::istringstream text(help.out);
  // Splitting at blanks makes each name stand as a word of its own; a plain search for ISO-8859-1
  // would already be satisfied by ISO-8859-15.
  for (std::string word; text >> word;) words.insert(word);
  std::vector<std::string> names = {"UTF-8",    "UTF-16LE", "UTF-16BE", "UTF-32LE",
                                    "UTF-32BE", "KOI8-R",   "GB18030",  "Shift_JIS"};
  // Adds the nine names windows-1250 to windows-1258.
  for (int page = 1250; page <= 1258; ++page) names.push_back("windows-" + std::to_string(page));
  for (int part = 1; part <= 15; ++part) {
    if (part != 12) names.push_back("ISO-8859-" + std::to_string(part));  // there is no part 12
  }
  for (const std::string& name : names) EXPECT_TRUE(words.contains(name)) << name;
  // A .vtt file is known by its first line, which the help names.
  EXPECT_TRUE(words.contains("WEBVTT")) << help.out;
  CommandRun version = Condense({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "kestrum-condense 1.0.0\n");
}

// The list a script reads is the help's own, one encoding a line.
TEST(CondenseCommand, ListEncodingsPrintsTheHelpsEncodings) {
  CommandRun list = Condense({"--list-encodings"});
  EXPECT_EQ(list.status, 0);
  EXPECT_EQ(list.err, "");
  std::istringstream lines(list.out);
  std::vector<std::string> names;
  std::string helpSection;
  // Takes the name up to the first blank and, in the same pass, rebuilds the section as the help
  // shows it, each line indented by two blanks.
  for (std::string line; std::getline(lines, line);) {
    names.push_back(line.substr(0, line.find(' ')));
    helpSection += "  " + line + "\n";
  }
  std::vector<std::string> expected;
  for (const Encoding& encoding : Encodings()) expected.emplace_back(encoding.name);
  // Comparing whole lists pins the order as well, and catches an encoding that is missing or
  // listed twice.
  EXPECT_EQ(names, expected);
  // The help's section of encodings is that list, whole; the exit codes follow it.
  CommandRun help = Condense({"--help"});
  // The colon before and the heading after hold the section at both ends, so an additional line in
  // the help alone would fail too.
  EXPECT_NE(help.out.find(":\n" + helpSection + "\nExit status:\n"), std::string::npos) << help.out;
}

// The source is a std::string, not a pointer to characters, because some rows contain NUL bytes
// that would otherwise end it early.
struct ReportCase {
  const char* name;
  std::string source;
  std::string report;  // on stderr; % stands for the source's path
};

class ErrorReport : public ::testing::TestWithParam<ReportCase> {};

// Each source has one fault that stops the reading. The report must match to the letter, and no
// output may be left, not even an empty one.
TEST_P(ErrorReport, NamesFileLineMessageAndExplanation) {
  TempDir dir;
  const std::string file = dir.Write("film.srt", GetParam().source);
  CommandRun run = Condense({file});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, WithPath(GetParam().report, file));
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(std::filesystem::exists(dir.File("film_10min.srt")));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ErrorReport,
    ::testing::Values(
        ReportCase{"NotUtf8", "1\r\n00:00:01,000 --> 00:00:02,000\r\nCaf\xE9\r\n\r\n",
                   "kestrum-condense: %:3: No mapping for the Unicode character exists in the "
                   "target multi-byte code page\n"
                   "kestrum-condense: %:3: note: Byte E9 at column 4 is not UTF-8 (a character "
                   "cut short): the file is not saved as UTF-8. Save it as UTF-8 in a text editor "
                   "(or, on the command line, name its encoding with --encoding).\n"},
        ReportCase{"BadTime", "1\n00:00:01,000 --> 00:00:02,000\nHello\n\nworld\nagain\n\n",
                   "kestrum-condense: %:6: 'n' is not a valid integer value\n"
                   "kestrum-condense: %:6: note: A blank line inside a cue's text, on line 4, ends "
                   "the cue too early: the text after it is read as the next cue's number, and "
                   "the line after that as its time line. Repair reads this file: run again with "
                   "--repair.\n"},
        ReportCase{"FileEndsInACue", "1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n",
                   "kestrum-condense: %:5: List index out of bounds (5).  TStringList range is "
                   "0..4\n"
                   "kestrum-condense: %:5: note: The file ends inside the cue that starts on this "
                   "line: its time line and text are missing. A stray line after the last cue is "
                   "read as the start of a cue too. Repair reads this file: run again with "
                   "--repair.\n"},
        ReportCase{"TimeLinesWithoutCueNumbers",
                   "00:00:01,000 --> 00:00:02,000\nA\n\n00:00:03,000 --> 00:00:04,000\nB\n",
                   "kestrum-condense: %:1: No cue could be read: the file has time lines but no "
                   "cue numbers\n"
                   "kestrum-condense: %:1: note: The first of its 2 time lines is on this line. "
                   "In an SRT file each cue starts with its number, on the line above its time "
                   "line: 1, then 00:01:02,345 --> 00:01:04,000. Repair reads this file: run "
                   "again with --repair.\n"},
        ReportCase{
            "Utf16WithItsMark",
            "\xFF\xFE"
            "1\0\n\0"s,
            "kestrum-condense: %:1: No mapping for the Unicode character exists in the "
            "target multi-byte code page\n"
            "kestrum-condense: %:1: note: Byte FF at column 1 is not UTF-8 (a byte that UTF-8 "
            "never uses): the file is not saved as UTF-8. It is saved as UTF-16LE: run "
            "again with -e auto (or -e UTF-16LE).\n"},
        // The message goes on after the NUL, shown as its symbol.
        ReportCase{"NulInATime", "1\n00:00:0\0,000 --> 00:00:02,000\na\n\n"s,
                   "kestrum-condense: %:2: '0\xE2\x90\x80' is not a valid integer value\n"
                   "kestrum-condense: %:2: note: Read as a time line: \"00:00:0\xE2\x90\x80,000 "
                   "--> 00:00:02,000\". A time line looks like 00:01:02,345 --> 00:01:04,000: "
                   "two digits each for hours, minutes and seconds, in these places. Repair reads "
                   "this file: run again with --repair.\n"}),
    testing::CaseName());

// A file that the reading by positions stops at: a blank line inside the
// first cue's text, one-digit hours, a missing blank line, a lone number.
constexpr std::string_view kDamaged =
    "1\n00:00:01,000 --> 00:00:02,000\nNow you're telling me\n\nyou're a machine.\n\n"
    "2\n0:00:03,000 --> 0:00:04,000\nB\n3\n00:00:05,000 --> 00:00:06,000\nC\n\n4\n";

TEST(CondenseCommand, RepairReadsADamagedFileAndSaysWhatItMendedOnce) {
  TempDir dir;
  const std::string file = dir.Write("film.srt", kDamaged);
  // Both spellings must give the same result; the second run overwrites the output of the first.
  for (const char* option : {"-r", "--repair"}) {
    CommandRun run = Condense({option, file});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "3 cues, 1 block: " + dir.File("film_10min.srt") + "\n");
    EXPECT_EQ(run.err, "kestrum-condense: " + file +
                           ":4: warning: repaired: a blank line inside a cue's text\n"
                           "kestrum-condense: " +
                           file +
                           ":10: warning: repaired: no blank line between two cues\n"
                           "kestrum-condense: " +
                           file +
                           ":8: warning: repaired: a time with fields of other lengths, read by "
                           "value\n"
                           "kestrum-condense: " +
                           file +
                           ":14: warning: repaired: a cue number alone at the end of the file, "
                           "dropped\n");
    // The text after the blank line is back in the first cue, and the one-digit hours are read by
    // value, so the block runs from second 1 to second 6.
    EXPECT_EQ(ReadBytes(dir.File("film_10min.srt")),
              "\xEF\xBB\xBF"
              "1\r\n00:00:01,000 --> 00:00:06,000\r\nNow you're telling me you're a machine. B "
              "C\r\n\r\n");
  }
  // Without it the file stops where the blank line misleads the reading.
  CommandRun plain = Condense({file});
  // The output of the repairing runs is still in the folder here, so only the status and the
  // advice are checked.
  EXPECT_EQ(plain.status, 1);
  EXPECT_TRUE(plain.err.ends_with(" Repair reads this file: run again with --repair.\n"))
      << plain.err;
}

TEST(CondenseCommand, SilentFaultsGetAWarningAndTheirResultStays) {
  TempDir dir;
  const std::string inText = dir.Write(
      "a.srt", "1\n00:00:01,000 --> 00:00:02,000\nA\n2\n00:00:03,000 --> 00:00:04,000\nB\n");
  const std::string dots = dir.Write(
      "b.srt", "1\n00:00:01.000 --> 00:00:02.000\nA\n\n2\n00:00:03.000 --> 00:00:04.000\nB\n");
  CommandRun run = Condense({inText, dots});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "kestrum-condense: " + inText +
                         ":5: warning: a time line inside a cue's text: a blank line may be "
                         "missing before it; --repair reads it as a new cue\n"
                         "kestrum-condense: " +
                         dots +
                         ":2: warning: a time with a full stop before its milliseconds "
                         "(00:01:02.345) is copied as it is; --repair writes standard times (and "
                         "1 more)\n");
  // The whole file is one cue that ends at second 2: the times of the second cue have become text.
  EXPECT_EQ(ReadBytes(dir.File("a_10min.srt")),
            "\xEF\xBB\xBF"
            "1\r\n00:00:01,000 --> 00:00:02,000\r\nA 2 00:00:03,000 --> 00:00:04,000 B\r\n\r\n");
  // Times are copied character by character, so the full stops reach the output.
  EXPECT_EQ(ReadBytes(dir.File("b_10min.srt")),
            "\xEF\xBB\xBF"
            "1\r\n00:00:01.000 --> 00:00:04.000\r\nA B\r\n\r\n");
}

TEST(CondenseCommand, AFileWithoutCuesIsWrittenWithAWarning) {
  TempDir dir;
  const std::string file = dir.Write("notes.srt", "WEBVTT\n\nHello\n");
  CommandRun run = Condense({file});
  EXPECT_EQ(run.status, 0);
  // Finding no cue is a warning and not a failure: the status stays 0 and a file is written.
  EXPECT_EQ(run.out, "0 cues, 0 blocks: " + dir.File("notes_10min.srt") + "\n");
  // Without a time line it is no WebVTT file, whatever its first line: as
  // SRT it holds no number line, so no cue.
  EXPECT_EQ(run.err, "kestrum-condense: " + file + ": warning: no cues found\n");
  // The UTF-8 mark is written even when no block follows it.
  EXPECT_EQ(ReadBytes(dir.File("notes_10min.srt")), "\xEF\xBB\xBF");
}

// kSource's cues as WebVTT.
constexpr std::string_view kWebVttSource =
    "WEBVTT\n\n"
    "00:01.000 --> 00:02.000\nA\n\n"
    "NOTE the second cue closes the first block\n\n"
    "09:00.000 --> 10:00.500 align:start\nB\n\n"
    "00:11:00.000 --> 00:12:00.000\n<c.yellow>C</c>\n";

// The same bytes under different names; `output` is the name expected when no -o is given.
struct WebVttName {
  const char* name;
  const char* file;
  const char* output;
};

class WebVttSource : public ::testing::TestWithParam<WebVttName> {};

// The header decides, not the extension. The result equals kMerged to the byte, so the short times
// have gained their hours, the full stops have become commas, and the cue setting, the NOTE and
// the tag around C are gone.
TEST_P(WebVttSource, IsKnownByItsHeaderAndMergesAsSrt) {
  TempDir dir;
  const std::string file = dir.Write(GetParam().file, kWebVttSource);
  CommandRun run = Condense({file});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "3 cues, 2 blocks: " + dir.File(GetParam().output) + "\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadBytes(dir.File(GetParam().output)), kMerged);
}

// The output is named .srt for each source name, as that is the format written when -f is not
// given.
INSTANTIATE_TEST_SUITE_P(Names, WebVttSource,
                         ::testing::Values(WebVttName{"Vtt", "talk.vtt", "talk_10min.srt"},
                                           WebVttName{"Srt", "talk.srt", "talk_10min.srt"},
                                           WebVttName{"Txt", "talk.txt", "talk_10min.srt"}),
                         testing::CaseName());

TEST(CondenseCommand, SkippedWebVttBlocksAreWarnedAboutOneByOne) {
  TempDir dir;
  const std::string file = dir.Write(
      "talk.vtt", "WEBVTT\n\nstray\n\n00:03.000 --> 00:04.000\nB\n\n00:05,000 --> 00:06,000\nC\n");
  CommandRun run = Condense({file});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "1 cue, 1 block: " + dir.File("talk_10min.srt") + "\n");
  // One warning for each block, with the line it starts on and, where a time line was the reason,
  // that line quoted.
  EXPECT_EQ(run.err, "kestrum-condense: " + file +
                         ":3: warning: skipped a block without a time line\n"
                         "kestrum-condense: " +
                         file +
                         ":8: warning: skipped a block whose time line is not valid: "
                         "\"00:05,000 --> 00:06,000\"\n");
}

// Files that only look like WebVTT, by their first line or their name: read
// as SRT, to the byte.
struct FileKindCase {
  const char* name;
  const char* file;
  std::string bytes;
  // The source's path is not among them; ExpectRun adds it at the end.
  std::vector<std::string> options;  // % stands for the output's path
  int status;
  std::string report;  // on stdout, before the output's path; empty for none
  std::string err;     // % stands for the source's path
  // A name inside the test's folder. A row without -o must give the name that the command makes up
  // itself.
  const char* output;
  std::optional<std::string> written;  // nothing: no file written
};

// Runs one row in a fresh folder and checks everything it states. Both suites of file kinds share
// it, so a new field in the row has to be handled here.
void ExpectRun(const FileKindCase& row) {
  TempDir dir;
  const std::string file = dir.Write(row.file, row.bytes);
  std::vector<std::string> args = row.options;
  // Only an option that contains % changes; "-t" and "60" pass through as they are.
  for (std::string& arg : args) arg = WithPath(arg, dir.File(row.output));
  args.push_back(file);
  CommandRun run = Condense(args);
  EXPECT_EQ(run.status, row.status);
  // An empty report means that nothing at all may appear on standard output, not even a path.
  EXPECT_EQ(run.out, row.report.empty() ? "" : row.report + ": " + dir.File(row.output) + "\n");
  EXPECT_EQ(run.err, WithPath(row.err, file));
  if (row.written) {
    EXPECT_EQ(ReadBytes(dir.File(row.output)), *row.written);
  } else {
    // When nothing should be written, the source must be the only file in the folder. That also
    // rules out a leftover temporary or an output under another name.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{row.file});
  }
}

class LooksLikeWebVtt : public ::testing::TestWithParam<FileKindCase> {};

TEST_P(LooksLikeWebVtt, IsReadAsSrt) { ExpectRun(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Kinds, LooksLikeWebVtt,
    ::testing::Values(
        FileKindCase{"SrtAfterAWebVttLine",
                     "in.srt",
                     "WEBVTT\n\n1\n01:36:29,3 --> 01:36:30,542\n<i>ok</i> na\xC3\xAFve\n\n"
                     "2\n02:21:04,335 --> 02:21:11,228\nOk? don't\n",
                     {"-t", "60", "-o", "%"},
                     0,
                     "2 cues, 2 blocks",
                     "kestrum-condense: %:4: warning: a time with one or two digits of "
                     "milliseconds (00:01:02,5) is copied as it is; --repair writes standard "
                     "times\n",
                     "out.srt",
                     "\xEF\xBB\xBF"
                     "1\r\n01:36:29,3 --> 01:36:30,542\r\n<i>ok</i> na\xC3\xAFve\r\n\r\n"
                     "2\r\n02:21:04,335 --> 02:21:11,228\r\nOk? don't\r\n\r\n"},
        FileKindCase{"SrtNamedVtt",
                     "x.vtt",
                     std::string(kSource),
                     {},
                     0,
                     "3 cues, 2 blocks",
                     "",
                     "x_10min.srt",
                     std::string(kMerged)},
        FileKindCase{"WebVttLineWithABrokenTimeLine",
                     "in.vtt",
                     "WEBVTT\n\n1\n00:00:01.000 -> 00:00:02.000\nA\n",
                     {},
                     1,
                     "",
                     "kestrum-condense: %:4: '' is not a valid integer value\n"
                     "kestrum-condense: %:4: note: Read as a time line: \"00:00:01.000 -> "
                     "00:00:02.000\". Its times are written with blanks inside them or another "
                     "arrow than --> with a blank on each side, as in 00:01:02,345 --> "
                     "00:01:04,000. Repair reads this file: run again with --repair.\n",
                     "in_10min.srt",
                     std::nullopt}),
    testing::CaseName());

// WebVTT with broken cues, comments and HLS headers, read as browsers read
// it, by the repairing reading alike; an SRT body under a WEBVTT line keeps
// its reading, and the repairing reading leaves its comments out.
class WebVttBlocks : public ::testing::TestWithParam<FileKindCase> {};

// Four of the five rows must give the same block, whichever way the cues were written or read.
TEST_P(WebVttBlocks, AreReadAsBrowsersReadThem) { ExpectRun(GetParam()); }

constexpr std::string_view kBrokenFirstCue =
    "WEBVTT\n\nNOTE made by hand\n\n00:00:01 --> 00:00:02.000\nlost\n\n"
    "00:00:03.000 --> 00:00:04.000\nB\n\nNOTE end\n\n00:00:05.000 --> 00:00:06.000\nC\n";
// Expected with and without --repair: the repairing reading does not bring the broken cue back
// either.
constexpr std::string_view kBrokenFirstCueWarning =
    "kestrum-condense: %:5: warning: skipped a block whose time line is not valid: \"00:00:01 "
    "--> 00:00:02.000\"\n";
constexpr std::string_view kJoinedSegments =
    "WEBVTT\nX-TIMESTAMP-MAP=MPEGTS:900000,LOCAL:00:00:00.000\n\n00:00:03.000 --> "
    "00:00:04.000\nB\n\nWEBVTT\nX-TIMESTAMP-MAP=MPEGTS:900000,LOCAL:00:00:00.000\n\n"
    "00:00:05.000 --> 00:00:06.000\nC\n";
constexpr std::string_view kSrtBodyWithAComment =
    "WEBVTT\n\n1\n00:00:03,000 --> 00:00:04,000\nB\n\nNOTE a comment\n\n"
    "2\n00:00:05,000 --> 00:00:06,000\nC\n";
// B starts at second 3 and C ends at second 6. A NOTE, a header or the text "lost" taken for cue
// text would show up between or beside them.
const std::string kBlockBC =
    "\xEF\xBB\xBF"
    "1\r\n00:00:03,000 --> 00:00:06,000\r\nB C\r\n\r\n";

// For the SRT body, --repair skips the WEBVTT line with a warning and leaves the comment out,
// while the plain reading of the same bytes fails and writes nothing.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WebVttBlocks,
    ::testing::Values(
        FileKindCase{"BrokenFirstCue",
                     "in.vtt",
                     std::string(kBrokenFirstCue),
                     {"-o", "%"},
                     0,
                     "2 cues, 1 block",
                     std::string(kBrokenFirstCueWarning),
                     "out.srt",
                     kBlockBC},
        FileKindCase{"BrokenFirstCueRepairing",
                     "in.vtt",
                     std::string(kBrokenFirstCue),
                     {"--repair", "-o", "%"},
                     0,
                     "2 cues, 1 block",
                     std::string(kBrokenFirstCueWarning),
                     "out.srt",
                     kBlockBC},
        FileKindCase{"JoinedHlsSegments",
                     "in.vtt",
                     std::string(kJoinedSegments),
                     {"-o", "%"},
                     0,
                     "2 cues, 1 block",
                     "",
                     "out.srt",
                     kBlockBC},
        FileKindCase{"SrtBodyWithACommentRepairing",
                     "in.vtt",
                     std::string(kSrtBodyWithAComment),
                     {"--repair", "-o", "%"},
                     0,
                     "2 cues, 1 block",
                     "kestrum-condense: %:1: warning: repaired: lines before the first cue, "
                     "skipped\n",
                     "out.srt",
                     kBlockBC},
        FileKindCase{"SrtBodyWithAComment",
                     "in.vtt",
                     std::string(kSrtBodyWithAComment),
                     {"-o", "%"},
                     1,
                     "",
                     "kestrum-condense: %:8: '' is not a valid integer value\n"
                     "kestrum-condense: %:8: note: A blank line inside a cue's text, on line 6, "
                     "ends the cue too early: the text after it is read as the next cue's "
                     "number, and the line after that as its time line. Repair reads this file: "
                     "run again with --repair.\n",
                     "out.srt",
                     std::nullopt}),
    testing::CaseName());

TEST(CondenseCommand, AWebVttFileOfSkippedBlocksIsAnError) {
  TempDir dir;
  const std::string file =
      dir.Write("talk.vtt", "WEBVTT\n\n00:01.000 --> 00:02.000\n\n00:03,000 --> 00:04,000\nA\n");
  const std::string output = dir.File("talk_10min.md");
  // With another format the extension changes to .md, so the check of the folder covers that name
  // too.
  CommandRun run = Condense({"-f", "md", file});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  // Had this been taken for an empty file, it would have been written with a mere warning.
  // Skipping all there was is an error instead, which points at the first block skipped.
  EXPECT_EQ(run.err, WithPath("kestrum-condense: %:5: No cue could be read: every cue block was "
                              "skipped\n"
                              "kestrum-condense: %:5: note: The one block skipped starts on this "
                              "line: its time line \"00:03,000 --> 00:04,000\" is not valid. A "
                              "WebVTT time line looks like 00:01:02.345 --> 00:01:04.000, with a "
                              "full stop before the milliseconds and the hours optional, on a "
                              "cue's first line or after its identifier.\n",
                              file));
  // The source is still alone: the error comes before any output is left in the folder.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"talk.vtt"});
}

// A cue in `encoding`'s bytes: "1", its time line, `text`, an empty line.
struct EncodedSource {
  const char* name;
  // The encoding's own name, looked up to see whether this system can read it. It must be one that
  // FindEncoding knows, as the result is followed without a check.
  const char* encoding;
  std::vector<std::string> option;  // how the encoding is named
  std::string bytes;
  std::string text;  // the text in UTF-8
};

class SourceEncodingOption : public ::testing::TestWithParam<EncodedSource> {};

TEST_P(SourceEncodingOption, DecodesTheSourceAndWritesUtf8) {
  TempDir dir;
  // A copy, since the row itself is constant and the source's path has to be added.
  std::vector<std::string> args = GetParam().option;
  args.push_back(dir.Write("film.srt", GetParam().bytes));
  CommandRun run = Condense(args);
  if (const Encoding& named = *FindEncoding(GetParam().encoding); !CanRead(named)) {
    // Wine, unlike Windows, has no GB18030 code page: a usage error says so.
    EXPECT_EQ(run.status, 2);
    // A known encoding that the system lacks is treated like a wrong argument: status 2 with the
    // usage line.
    EXPECT_EQ(run.err, "kestrum-condense: the encoding " + std::string(named.name) +
                           " is not available on this system\n" + std::string(kUsage));
    // Nothing was decoded, so the checks below do not apply.
    return;
  }
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  // The line ends are CR LF whatever the source had: the rows use CR LF, LF and CR alone.
  EXPECT_EQ(ReadBytes(dir.File("film_10min.srt")),
            "\xEF\xBB\xBF"
            "1\r\n00:00:01,000 --> 00:00:02,000\r\n" +
                GetParam().text + "\r\n\r\n");
}

// An underscore stands for a line end, so `text` must not contain one. The two at the end close
// the text line and add the empty line after it.
std::string EightBitCue(std::string_view text, std::string_view lineEnd = "\r\n") {
  std::string cue = "1_00:00:01,000 --> 00:00:02,000_" + std::string(text) + "__";
  std::string bytes;
  // Works byte by byte, so bytes above 7F pass unchanged, whichever encoding they belong to.
  for (char c : cue) bytes += c == '_' ? std::string(lineEnd) : std::string(1, c);
  return bytes;
}

// The same cue in UTF-16LE with its byte-order mark.
std::string Utf16LeCue(std::u16string_view text) {
  std::u16string cue = u"\uFEFF1\n00:00:01,000 --> 00:00:02,000\n" + std::u16string(text) + u"\n\n";
  std::string bytes;
  for (char16_t unit : cue) {
    // The low byte goes first: the mark U+FEFF becomes FF FE. A character beyond U+FFFF is already
    // two units here, so U+1F600 gives 3D D8 00 DE.
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// The rows also go through the ways to give the option: apart, attached, after an equals sign, and
// with the name in capitals. The GB18030 text ends in a four-byte character, 94 39 FC 36, which
// becomes U+1F600.
INSTANTIATE_TEST_SUITE_P(
    Encodings, SourceEncodingOption,
    ::testing::Values(
        EncodedSource{"Windows1252",
                      "windows-1252",
                      {"-e", "windows-1252"},
                      EightBitCue("Caf\xE9 \x93ol\xE9\x94 \x80"),
                      "Caf\xC3\xA9 \xE2\x80\x9Col\xC3\xA9\xE2\x80\x9D \xE2\x82\xAC"},
        EncodedSource{"Windows1251",
                      "windows-1251",
                      {"--encoding", "WINDOWS-1251"},
                      EightBitCue("\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0", "\n"),
                      "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80"},
        EncodedSource{"Gb18030",
                      "GB18030",
                      {"--encoding=GB18030"},
                      EightBitCue("\xC4\xE3\xBA\xC3 \x94\x39\xFC\x36", "\r"),
                      "\xE4\xBD\xA0\xE5\xA5\xBD \xF0\x9F\x98\x80"},
        EncodedSource{"Utf16Le",
                      "UTF-16LE",
                      {"-eUTF-16LE"},
                      Utf16LeCue(u"H\u00E9 \U0001F600"),
                      "H\xC3\xA9 \xF0\x9F\x98\x80"}),
    testing::CaseName());

TEST(CondenseCommand, BytesNotValidInTheEncodingAreReportedWithTheirLine) {
  TempDir dir;
  std::string source = Utf16LeCue(u"H\u00E9");
  // The cue ends in two line ends of two bytes each, so four bytes before the end is right behind
  // the é. The length 2 is needed because the first byte is NUL.
  source.insert(source.size() - 4, "\x00\xDC", 2);  // a low surrogate alone, on line 3
  const std::string file = dir.Write("film.srt", source);
  CommandRun run = Condense({"-e", "utf-16le", file});
  EXPECT_EQ(run.status, 1);
  // Columns count bytes and not characters: H and é take columns 1 to 4, so the lone surrogate is
  // at column 5.
  EXPECT_EQ(run.err,
            "kestrum-condense: " + file +
                ":3: No mapping for the Unicode character exists in the target multi-byte code "
                "page\nkestrum-condense: " +
                file +
                ":3: note: Bytes 00 DC at column 5 are not valid UTF-16LE: the file is not saved "
                "in that encoding. Name the encoding it is saved in, or save it as UTF-8 in a "
                "text editor.\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("film_10min.srt")));
}

#ifdef _WIN32
// Standard streams are in text mode there.
constexpr std::string_view kLineEnd = "\r\n";
// For cmd.exe, which knows only double quotes.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
#else
constexpr std::string_view kLineEnd = "\n";
// Between single quotes the shell leaves everything as it is, so the text itself must not contain
// one.
std::string Quoted(const std::string& text) { return "'" + text + "'"; }
#endif

// The real executable, through the system's shell, as a user runs it; with
// `pipedFrom`, a command whose output is piped into it.
int RunExecutable(const std::string& args, const TempDir& dir, const std::string& pipedFrom = {}) {
#ifdef _WIN32
  // The path is the build system's, with forward slashes, on the current drive.
  std::u8string program =
      std::filesystem::absolute(std::filesystem::path(KESTRUM_CONDENSE_EXE).make_preferred())
          .u8string();
  // The streams go to files in `dir`, which each run overwrites. The command has quotes of its own
  // and is quoted once more as a whole below.
  std::string command = (pipedFrom.empty() ? "" : pipedFrom + " | ") +
                        Quoted({program.begin(), program.end()}) + " " + args + " >" +
                        Quoted(dir.File("stdout")) + " 2>" + Quoted(dir.File("stderr"));
  // cmd.exe takes off the outer quotes of the whole line; names beyond the
  // ANSI code page only get through as UTF-16.
  return _wsystem(testing::Utf8Path(Quoted(command)).wstring().c_str());
#else
  // `args` goes in as it stands, so that callers can pass redirections; they quote their own
  // paths. The paths of the two stream files are not quoted, so the folder's path must need none.
  // After a pipe, the status is that of the last command, the executable.
  std::string command = (pipedFrom.empty() ? "" : pipedFrom + " | ") +
                        std::string(KESTRUM_CONDENSE_EXE) + " " + args + " >" + dir.File("stdout") +
                        " 2>" + dir.File("stderr");
  int status = std::system(command.c_str());
  // std::system returns a wait status, from which the exit code has to be taken out. A program
  // ended by a signal gives -1, which matches none of the expected codes.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

TEST(CondenseExecutable, ExitCodesStreamsAndOutputBytes) {
  TempDir dir;
  // A blank and letters outside ASCII in the name test the way through the shell, the program's
  // arguments and the file system.
  const std::string file = dir.Write("film \xC3\xA9t\xC3\xA9.srt", kSource);
  const std::string output = dir.File("film \xC3\xA9t\xC3\xA9_10min.srt");
  const std::string missing = dir.File("none.srt");
  EXPECT_EQ(RunExecutable(Quoted(file), dir), 0);
  // The report goes through a text stream and so has the system's line ends; the result is binary
  // and is compared with kMerged as it is.
  EXPECT_EQ(ReadBytes(dir.File("stdout")), "3 cues, 2 blocks: " + output + std::string(kLineEnd));
  EXPECT_EQ(ReadBytes(output), kMerged);

  EXPECT_EQ(RunExecutable(Quoted(missing), dir), 1);
  // The path appears twice in the report: once in front as the source, and once inside the message
  // about opening it.
  const std::string openError = "Cannot open file \"" + missing + "\". " + kNoSuchFile;
  EXPECT_EQ(ReadBytes(dir.File("stderr")),
            "kestrum-condense: " + missing + ": " + openError + std::string(kLineEnd));

  EXPECT_EQ(RunExecutable("-t 0 x.srt", dir), 2);
#ifndef _WIN32  // Windows has no device that is always full
  // Opening /dev/full works and writing to it fails, so this reaches the error that comes only
  // after the merge has begun to write.
  EXPECT_EQ(RunExecutable("-o /dev/full " + Quoted(file), dir), 1);
  const std::string writeError = "Stream write error: No space left on device";
  // The report names the source being condensed, not the output that was full.
  EXPECT_EQ(ReadBytes(dir.File("stderr")), "kestrum-condense: " + file + ": " + writeError + "\n");
#endif
}

// The result goes down the pipe as written to a file, line ends and all;
// the report keeps out of it.
TEST(CondenseExecutable, APipeGetsTheResultAndStandardErrorTheReport) {
  TempDir dir;
  const std::string file = dir.Write("film.srt", kSource);
  // Writes film_10min.txt, the file that the piped result is compared with.
  EXPECT_EQ(RunExecutable("-f txt " + Quoted(file), dir), 0);
  // The first "-" is the output and the second the source. The stream files are overwritten, so
  // the checks below see this run.
  EXPECT_EQ(RunExecutable("-f txt -o - - <" + Quoted(file), dir), 0);
  EXPECT_EQ(ReadBytes(dir.File("stdout")), ReadBytes(dir.File("film_10min.txt")));
  // The report has moved to standard error, with "-" in the place of the output's path.
  EXPECT_EQ(ReadBytes(dir.File("stderr")), "3 cues, 2 blocks: -" + std::string(kLineEnd));
}

// Standard input alone, from a file and from a pipe, with a film large enough
// that a pipe's bytes outgrow their buffer several times: the result goes to
// standard output, byte for byte what the film's file gives.
TEST(CondenseExecutable, StandardInputAloneGoesToStandardOutput) {
  TempDir dir;
  std::string film;
  // A cue every two seconds: the last starts at second 80000, which is 22:13:20, so the hours keep
  // to two digits. At about 52 bytes a cue, the film comes to some 2 MB.
  for (int cue = 1; cue <= 40000; ++cue) {
    const int second = 2 * cue;
    char time[32];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", second / 3600, second / 60 % 60,
                  second % 60);
    // Each text carries its cue's number, so a piece lost or repeated between two reads changes
    // the result.
    film += std::to_string(cue) + "\r\n" + time + ",000 --> " + time + ",500\r\nline " +
            std::to_string(cue) + "\r\n\r\n";
  }
  const std::string file = dir.Write("film.srt", film);
  ASSERT_EQ(RunExecutable(Quoted(file), dir), 0);
  // Taken right after the run on the named file; this is the result that both ways through
  // standard input must repeat.
  const std::string merged = ReadBytes(dir.File("film_10min.srt"));
  const std::string report = ReadBytes(dir.File("stdout"));
  // Keeps the counts up to and including the first ": " and puts "-" where the path stood, so the
  // number of blocks need not be worked out here.
  const std::string counts = report.substr(0, report.find(": ") + 2) + "-" + std::string(kLineEnd);
#ifdef _WIN32
  const std::string pipe = "type " + Quoted(file);
#else
  const std::string pipe = "cat " + Quoted(file);
#endif
  // A redirected file can tell its size beforehand and a pipe cannot, so the reading has to cope
  // with both.
  for (const auto& [args, pipedFrom] :
       {std::pair<std::string, std::string>{"- <" + Quoted(file), ""},
        std::pair<std::string, std::string>{"-", pipe}}) {
    // Says in a failure which of the two ways was running, as the checks are the same lines for
    // both.
    SCOPED_TRACE(pipedFrom.empty() ? "a redirected file" : "a pipe");
    EXPECT_EQ(RunExecutable(args, dir, pipedFrom), 0);
    EXPECT_EQ(ReadBytes(dir.File("stdout")), merged);
    // Without -o, standard input alone sends the result to standard output, so the report must be
    // on standard error and hold nothing but the counts.
    EXPECT_EQ(ReadBytes(dir.File("stderr")), counts);
  }
}

}  // namespace
}  // namespace kestrum
