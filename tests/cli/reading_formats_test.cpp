// kestrum-condense on the formats besides SRT and WebVTT: the result's name
// and bytes, --fps, the warnings and faults each reader reports, and the
// help's list of the formats read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "command_run.h"
#include "core/condense/source_format.h"
#include "support/case_names.h"
#include "support/expected_text.h"
#include "support/temp_dir.h"

namespace kestrum {
namespace {

using testing::CommandRun;
using testing::Condense;
using testing::ReadBytes;
using testing::TempDir;
using testing::WithPath;

// Two cues, the second ending past the first minute, in one block.
const std::string kMerged =
    "\xEF\xBB\xBF"
    "1\r\n00:00:01,000 --> 00:01:07,000\r\nHello there you\r\n\r\n";

// One source format and the run it needs. The expected bytes are not part of the row: they are
// kMerged for all rows, so a new row has to hold "Hello" from 1 s to 2 s and "there you" from 65 s
// to 67 s, in its format's own notation.
struct FormatRunCase {
  const char* name;
  const char* file;
  std::string bytes;
  // Extra arguments, placed between -t and the file, such as the frame rate that MicroDVD's frame
  // numbers need.
  std::vector<std::string> options;
  const char* output;  // the name the result is written under
  // Compared with the whole of standard error, so an empty text means that the reader must not
  // warn at all.
  std::string err;     // % stands for the source's path
};

class ReadingFormats : public ::testing::TestWithParam<FormatRunCase> {};

// Whatever the source's notation, the result is an SRT file beside it, named after the source
// without its extension.
TEST_P(ReadingFormats, WriteTheBlocksOfTheirCuesBesideThem) {
  const FormatRunCase& row = GetParam();
  TempDir dir;
  const std::string file = dir.Write(row.file, row.bytes);
  // One minute as threshold: the first cue ends at 2 s, before it, and the second at 67 s, past
  // it, so both fall into one block. The result's name still says _10min, as it does not follow
  // the threshold.
  std::vector<std::string> args = {"-t", "1"};
  args.insert(args.end(), row.options.begin(), row.options.end());
  args.push_back(file);
  const CommandRun run = Condense(args);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "2 cues, 1 block: " + dir.File(row.output) + "\n");
  EXPECT_EQ(run.err, WithPath(row.err, file));
  // An exact comparison also shows that a line break inside a cue, be it \N, [br], a bar or <br/>,
  // has become a space and that styling tags are gone.
  EXPECT_EQ(ReadBytes(dir.File(row.output)), kMerged);
}

// MicroDVD counts frames: at 25 a second, frames 25, 50, 1625 and 1675 are 1, 2, 65 and 67 s. Its
// {1}{1}25 line gives the rate and is not a cue. In the next row --fps 50 outranks the file's
// 23.976, since 3250 / 50 is 65. The ASS and TTML rows put the later cue first, and their warning
// names the line where the order breaks. SAMI ends a cue with a &nbsp; at the next time, and the
// last row is known as ASS by its content, not by its name.
INSTANTIATE_TEST_SUITE_P(
    Formats, ReadingFormats,
    ::testing::Values(
        FormatRunCase{"Ass",
                      "film.ass",
                      "[Script Info]\n\n[Events]\nFormat: Start, End, Text\n"
                      "Dialogue: 0:01:05.00,0:01:07.00,there\\Nyou\n"
                      "Dialogue: 0:00:01.00,0:00:02.00,{\\b1}Hello\n",
                      {},
                      "film_10min.srt",
                      "kestrum-condense: %:6: warning: events out of order: all events were "
                      "sorted by their start times\n"},
        FormatRunCase{"SubViewer",
                      "film.sub",
                      "[INFORMATION]\n[END INFORMATION]\n[SUBTITLE]\n00:00:01.00,00:00:02.00\n"
                      "Hello\n\n00:01:05.00,00:01:07.00\nthere[br]you\n",
                      {},
                      "film_10min.srt",
                      ""},
        FormatRunCase{"Sbv",
                      "film.sbv",
                      "0:00:01.000,0:00:02.000\nHello\n\nbroken\n\n0:01:05.000,0:01:07.000\n"
                      "there\nyou\n",
                      {},
                      "film_10min.srt",
                      "kestrum-condense: %:4: warning: skipped a block that does not start "
                      "with a time line: \"broken\"\n"},
        FormatRunCase{"MicroDvdAtItsOwnRate",
                      "film.sub",
                      "{1}{1}25\n{25}{50}Hello\n{1625}{1675}there|you\n",
                      {},
                      "film_10min.srt",
                      ""},
        FormatRunCase{"MicroDvdAtTheUsersRate",
                      "film.sub",
                      "{1}{1}23.976\n{50}{100}Hello\n{3250}{3350}there|you\n",
                      {"--fps", "50"},
                      "film_10min.srt",
                      ""},
        FormatRunCase{"MicroDvdWithAnEqualsSign",
                      "film.sub",
                      "{24}{48}Hello\n{1560}{1608}there|you\n",
                      {"--fps=24"},
                      "film_10min.srt",
                      ""},
        FormatRunCase{"Ttml",
                      "film.ttml",
                      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<tt xmlns=\"http://www.w3.org/ns/ttml\"><body><div>\n"
                      "<p begin=\"00:01:05.000\" end=\"00:01:07.000\">there<br/>you</p>\n"
                      "<p begin=\"1s\" dur=\"1s\"><span>Hello</span></p>\n"
                      "</div></body></tt>\n",
                      {},
                      "film_10min.srt",
                      "kestrum-condense: %:4: warning: paragraphs out of order: all paragraphs "
                      "were sorted by their start times\n"},
        FormatRunCase{"DfxpInLatin1",
                      "film.dfxp",
                      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                      "<tt><body><div><p begin=\"1s\" end=\"2s\">Hello</p>\n"
                      "<p begin=\"65s\" end=\"67s\">there you</p></div></body></tt>\n",
                      {},
                      "film_10min.srt",
                      ""},
        FormatRunCase{"Sami",
                      "film.smi",
                      "<SAMI><BODY>\n<SYNC Start=1000><P Class=ENCC>Hello<P Class=FRCC>Salut\n"
                      "<SYNC Start=2000><P Class=ENCC>&nbsp;\n"
                      "<SYNC Start=65000><P Class=ENCC>there<br>you\n"
                      "<SYNC Start=67000><P Class=ENCC>&nbsp;\n</BODY></SAMI>\n",
                      {},
                      "film_10min.srt",
                      "kestrum-condense: %: warning: only the language class ENCC was read, "
                      "not FRCC\n"},
        FormatRunCase{"AssContentUnderAnotherName",
                      "film.txt",
                      "[Script Info]\n[Events]\nDialogue: 0,0:00:01.00,0:00:02.00,D,,0,0,0,,Hello\n"
                      "Dialogue: 0,0:01:05.00,0:01:07.00,D,,0,0,0,,there you\n",
                      {},
                      "film_10min.srt",
                      ""}),
    testing::CaseName());

// One TTML source with unusual timing. Unlike the rows above, these carry their own expected
// blocks, because one of them ends at another time.
struct TtmlTimingRun {
  const char* name;
  std::string bytes;
  std::string blocks;  // the result's, after its byte-order mark
  std::string err;     // % stands for the source's path
};

// Keeps these rows in a suite apart from ReadingFormats, whose test compares with the shared
// kMerged.
class TtmlTimingRuns : public ::testing::TestWithParam<TtmlTimingRun> {};

// TTML files that were refused or read wrong: their times as TTML and real
// files write them, each kind warned of once on its first line.
TEST_P(TtmlTimingRuns, ReadAsTheirWritersMeant) {
  const TtmlTimingRun& row = GetParam();
  TempDir dir;
  const std::string file = dir.Write("film.ttml", row.bytes);
  // The one-minute threshold again puts both paragraphs into one block, as the second is the first
  // to end past it.
  const CommandRun run = Condense({"-t", "1", file});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, WithPath(row.err, file));
  // The byte-order mark is added here once, so that the rows can leave it out.
  EXPECT_EQ(ReadBytes(dir.File("film_10min.srt")), "\xEF\xBB\xBF" + row.blocks);
}

INSTANTIATE_TEST_SUITE_P(
    Ttml, TtmlTimingRuns,
    ::testing::Values(
        TtmlTimingRun{"TimedOnSpansOnly",
                      "<tt><body><div>\n"
                      "<p><span begin=\"00:00:01.000\" end=\"00:00:02.000\">Hello</span></p>\n"
                      "<p><span begin=\"00:01:05.000\" end=\"00:01:07.000\">there</span> "
                      "<span begin=\"00:01:06.000\" end=\"00:01:07.000\">you</span></p>\n"
                      "</div></body></tt>\n",
                      "1\r\n00:00:01,000 --> 00:01:07,000\r\nHello there you\r\n\r\n", ""},
        TtmlTimingRun{"LyricsWithoutHoursOrUnits",
                      "<tt><body><div>\n<p begin=\"1.000\" end=\"2.000\">Hello</p>\n"
                      "<p begin=\"1:05.000\" end=\"1:07,000\">there you</p>\n"
                      "</div></body></tt>\n",
                      "1\r\n00:00:01,000 --> 00:01:07,000\r\nHello there you\r\n\r\n",
                      "kestrum-condense: %:2: warning: times without a unit read as seconds, such "
                      "as '1.000'\n"
                      "kestrum-condense: %:3: warning: clock times without hours read as minutes "
                      "and seconds, such as '1:05.000'\n"
                      "kestrum-condense: %:3: warning: clock times with a comma before the "
                      "fraction read as with a full stop, such as '1:07,000'\n"},
        TtmlTimingRun{"InSequence",
                      "<tt><body timeContainer=\"seq\">\n"
                      "<div><p begin=\"1s\" dur=\"1s\">Hello</p></div>\n"
                      "<div><p begin=\"63s\" dur=\"2s\">there you</p></div>\n"
                      "</body></tt>\n",
                      "1\r\n00:00:01,000 --> 00:01:07,000\r\nHello there you\r\n\r\n", ""},
        TtmlTimingRun{"ABodyDurationThatIsNoTime",
                      "<tt><body dur=\"unknown\"><div>\n"
                      "<p begin=\"1s\" end=\"2s\">Hello</p>\n"
                      "<p begin=\"100:00:05.000\" end=\"100:00:07.000\">there you</p>\n"
                      "</div></body></tt>\n",
                      "1\r\n00:00:01,000 --> 100:00:07,000\r\nHello there you\r\n\r\n",
                      "kestrum-condense: %:1: warning: ignored times that are not TTML times, "
                      "such as <body> dur='unknown': the paragraphs keep their own times\n"}),
    testing::CaseName());

TEST(ReadingFormatsRun, ReportsMalformedTtmlOnItsLine) {
  TempDir dir;
  const std::string file =
      dir.Write("film.ttml", "<tt><body>\n<p begin=\"1s\" end=\"2s\">A</div>\n</body></tt>\n");
  const CommandRun run = Condense({file});
  EXPECT_EQ(run.status, 1);
  // Just the start is compared, which leaves room for further lines after the fault.
  EXPECT_TRUE(run.err.starts_with("kestrum-condense: " + file +
                                  ":2: The XML is not well-formed: mismatched tag\n"))
      << run.err;
  // The folder still holds the source alone: a source that cannot be read leaves no partial result
  // behind.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"film.ttml"});
}

TEST(ReadingFormatsRun, WarnsOfAFrameRateTakenForGranted) {
  TempDir dir;
  // Neither a {1}{1} line nor --fps gives a rate here, so the reader has to fall back on its
  // default.
  const std::string file = dir.Write("film.sub", "{24}{48}Hello\n");
  const CommandRun run = Condense({file});
  // A warning does not change the exit status: the file is still converted.
  EXPECT_EQ(run.status, 0);
  // The message carries the path without a line number, because it concerns the file as a whole.
  EXPECT_EQ(run.err, "kestrum-condense: " + file +
                         ": warning: the file names no frame rate (a first cue such as {1}{1}25 "
                         "would): read at 23.976 frames a second\n");
}

TEST(ReadingFormatsRun, RefusesAFrameRateThatIsNone) {
  // The range leaves out 0 and ends at 1000, so 0 and 1001 lie outside it. "-25" must be taken as
  // the value of --fps and not as another option, and the empty value must be refused like a word.
  for (const char* rate : {"0", "-25", "fast", "1001", ""}) {
    // This test creates no film.sub, so a refusal with status 2 that speaks of the rate shows that
    // options are checked before a FILE is opened.
    const CommandRun run = Condense({"--fps", rate, "film.sub"});
    EXPECT_EQ(run.status, 2) << rate;
    EXPECT_TRUE(
        run.err.starts_with("kestrum-condense: the frame rate must be a number above 0 "
                            "and at most 1000, such as 25 or 23.976: " +
                            std::string(rate) + "\n"))
        << run.err;
  }
}

TEST(ReadingFormatsRun, ReportsAReadersFaultWithItsPlace) {
  TempDir dir;
  // The third line is a Format line without Start and End, and without them the reader cannot find
  // an event's times.
  const std::string file =
      dir.Write("film.ass", "[Script Info]\n[Events]\nFormat: Layer, Style, Text\n");
  const CommandRun run = Condense({file});
  EXPECT_EQ(run.status, 1);
  // The fault is followed by a note that quotes the line as read. Both begin with the same path
  // and line number.
  EXPECT_TRUE(run.err.starts_with("kestrum-condense: " + file +
                                  ":3: The Format line of [Events] lacks Start, End or Text\n"
                                  "kestrum-condense: " +
                                  file + ":3: note: Read: \"Format: Layer, Style, Text\"."))
      << run.err;
  // As with malformed XML, no result may appear in the folder.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"film.ass"});
}

// Every row of the table of formats read, as the help lists it.
TEST(ReadingFormatsRun, TheHelpListsEveryFormatRead) {
  const CommandRun help = Condense({"--help"});
  // The search for the names starts at this heading, because a name such as srt also stands in the
  // help's list of output formats.
  const std::size_t section = help.out.find("\nFormats read");
  ASSERT_NE(section, std::string::npos) << help.out;
  for (const SourceFormatInfo& format : SourceFormats()) {
    // A line break and two spaces before the name and a space after it tie the match to the start
    // of an entry, so a name that merely begins with this one does not count.
    std::string start = "\n  ";
    start.append(format.name).append(" ");
    const std::size_t at = help.out.find(start, section);
    ASSERT_NE(at, std::string::npos) << format.name;
    // A format's help text may run over several lines. Without a line break, find returns npos and
    // substr takes the whole text.
    const std::string firstLine = std::string(format.help.substr(0, format.help.find('\n')));
    // Cuts out the entry's first line without its line breaks: with the match at 10 and the next
    // break at 50, it takes 50 - 10 - 1 = 39 characters from position 11.
    const std::string line = help.out.substr(at + 1, help.out.find('\n', at + 1) - at - 1);
    EXPECT_TRUE(line.ends_with(firstLine)) << line;
    std::string extension = ".";
    // The first extension stands for the format here, so every row of the table needs at least
    // one: front on an empty list is undefined.
    extension.append(format.extensions.front());
    EXPECT_NE(line.find(extension), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace kestrum
