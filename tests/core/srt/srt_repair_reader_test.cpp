// The repairing reading of damaged SRT files: a row per kind of damage, the
// findings of the plain reading, and the same result as the plain reading
// for every file that reading takes as it is.
#include "core/srt/srt_repair_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/errors.h"
#include "core/condense/condense_source.h"
#include "core/merge/block_layout.h"
#include "core/srt/cue_errors.h"
#include "core/text/srt_time.h"
#include "support/case_names.h"
#include "support/line_lists.h"

namespace kestrum {
namespace {

using testing::LinesOf;
using testing::Loaded;
using Lines = std::vector<std::string>;

// What one reading gave, copied out so that a test can hold two readings side by side. Each block
// takes four lines, with its text at index 2.
struct Read {
  Lines blocks;
  std::int32_t cues = 0;
  std::vector<ReadWarning> warnings;
};

// Runs one source through CondenseSource. The repair flag alone picks the reading, so the same
// bytes can be read both ways. The threshold is in minutes. An error passes through to the caller,
// and the blocks written up to then are lost with the local list.
Read ReadSource(std::string_view bytes, bool repair, std::int64_t threshold = 10) {
  const LineList source = Loaded(bytes);
  LineList result;
  LineListSink sink(result, source);
  const SourceMerge merge = CondenseSource(source, sink, {.threshold = threshold},
                                           {.name = {}, .frameRate = 0, .repair = repair});
  return {LinesOf(result), merge.counts.cues, merge.warnings};
}

// A damaged source and the single block it must give. The cues of a row have to fit in one block
// at the default threshold, so only the last of them may end past ten minutes, as the 1234-hour
// cue does.
struct RepairCase {
  const char* name;
  std::string source;
  std::int32_t cues;
  std::string timeLine;  // of the one block
  std::string text;      // of the one block
  std::int64_t line;     // of the one warning; 0 for none
  // Ends in "(and 1 more)" when the kind is found twice, since each kind is reported once, with
  // the line of its first find.
  std::string warning;
};

class Repaired : public ::testing::TestWithParam<RepairCase> {};

TEST_P(Repaired, ReadsWhatPlayersReadAndSaysWhereOnce) {
  const RepairCase& row = GetParam();
  const Read read = ReadSource(row.source, true);
  EXPECT_EQ(read.cues, row.cues);
  EXPECT_EQ(read.blocks, (Lines{"1", row.timeLine, row.text, ""}));
  if (row.line == 0) {
    // gtest evaluates what is streamed only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(read.warnings.empty()) << read.warnings.front().text;
  } else {
    ASSERT_EQ(read.warnings.size(), 1U);
    EXPECT_EQ(read.warnings[0].line, row.line);
    EXPECT_EQ(read.warnings[0].text, row.warning);
  }
}

// Times of two cues, A and B, that the damaged rows put around their damage.
constexpr std::string_view kFirst = "00:00:01,000 --> 00:00:02,000\n";
constexpr std::string_view kSecond = "00:00:03,000 --> 00:00:04,000\n";
// The time line of one block that holds both cues: the start of the first and the end of the
// second.
const std::string kBoth = "00:00:01,000 --> 00:00:04,000";

std::string Cues(std::string_view first, std::string_view between, std::string_view second) {
  return "1\n" + std::string(kFirst) + std::string(first) + std::string(between) +
         std::string(kSecond) + std::string(second);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, Repaired,
    ::testing::Values(
        RepairCase{"BlankLineInsideText",
                   Cues("Now you're telling me\n\nyou're a machine.\n", "\n2\n", "B\n"), 2, kBoth,
                   "Now you're telling me you're a machine. B", 4,
                   "repaired: a blank line inside a cue's text"},
        RepairCase{
            "BlankLinesInsideTwoTexts",
            "1\n" + std::string(kFirst) + "A\n\na\n\n2\n" + std::string(kSecond) + "B\n\n\nb\n", 2,
            kBoth, "A a B b", 4, "repaired: a blank line inside a cue's text (and 1 more)"},
        RepairCase{"CueWithoutNumber", Cues("A\n", "\n", "B\n"), 2, kBoth, "A B", 5,
                   "repaired: a cue without a number"},
        RepairCase{"NoBlankLineBetweenCues", Cues("A\n", "2\n", "B\n"), 2, kBoth, "A B", 4,
                   "repaired: no blank line between two cues"},
        RepairCase{"TimeLineRightAfterText", Cues("A\n", "", "B\n"), 2, kBoth, "A B", 4,
                   "repaired: no blank line between two cues"},
        RepairCase{"TextWhereTheNumberBelongs", Cues("A\n", "\nChapter 2\n", "B\n"), 2, kBoth,
                   "A Chapter 2 B", 5,
                   "repaired: text where a cue number was expected, joined to the cue before"},
        RepairCase{"CueWithoutTimeLine",
                   Cues("A\n", "\n2\nThis is the second subtitle.\n\n3\n", "C\n"), 2, kBoth,
                   "A This is the second subtitle. C", 5,
                   "repaired: a cue without a time line, its text joined to the cue before"},
        RepairCase{"ShortAndLongFields", "1\n0:00:03,120 --> 00:02:04,08\nA\n", 1,
                   "00:00:03,120 --> 00:02:04,080", "A", 2,
                   "repaired: a time with fields of other lengths, read by value"},
        RepairCase{"FractionsByValue", "1\n00:00:0,5 --> 00:00:01,050\nA\n", 1,
                   "00:00:00,500 --> 00:00:01,050", "A", 2,
                   "repaired: a time with fields of other lengths, read by value"},
        RepairCase{"HoursOfAnyLength", "1\n1234:00:00,456 --> 1234:00:01\nA\n", 1,
                   "1234:00:00,456 --> 1234:00:01,000", "A", 2,
                   "repaired: a time with fields of other lengths, read by value"},
        RepairCase{"NoHours", "1\n01:02,500 --> 01:03,000\nA\n", 1, "00:01:02,500 --> 00:01:03,000",
                   "A", 2, "repaired: a time with fields of other lengths, read by value"},
        RepairCase{"BlanksAndShortArrow", "1\n00: 00: 00,807 -> 00: 00: 02,369\nA\n", 1,
                   "00:00:00,807 --> 00:00:02,369", "A", 2,
                   "repaired: a time line with other separators or another arrow"},
        RepairCase{"DashBlankArrow", "1\n00:00:01,000 -- > 00:00:02,000\nA\n", 1,
                   "00:00:01,000 --> 00:00:02,000", "A", 2,
                   "repaired: a time line with other separators or another arrow"},
        RepairCase{"DashArrow", "1\n00:00:01.000 \xE2\x80\x94> 00:00:02.000\nA\n", 1,
                   "00:00:01,000 --> 00:00:02,000", "A", 2,
                   "repaired: a time line with other separators or another arrow"},
        RepairCase{"ArrowSign", "1\n00:00:01,000 \xE2\x86\x92 00:00:02,000\nA\n", 1,
                   "00:00:01,000 --> 00:00:02,000", "A", 2,
                   "repaired: a time line with other separators or another arrow"},
        RepairCase{"SettingsAfterTheEnd",
                   "1\n00:00:01,000 --> 00:00:02,000 X1:40 X2:600 Y1:20 Y2:50\nA\n", 1,
                   "00:00:01,000 --> 00:00:02,000", "A", 0, ""},
        RepairCase{"SettingsAfterTwoDigitMilliseconds",
                   "1\n00:00:01,000 --> 00:00:02,00 align:start\nA\n", 1,
                   "00:00:01,000 --> 00:00:02,000", "A", 2,
                   "repaired: a time with fields of other lengths, read by value"},
        RepairCase{"NegativeTimes", "1\n-00:00:06,843 --> -00:00:02,850\nA\n", 1,
                   "00:00:00,000 --> 00:00:00,000", "A", 2, "repaired: a negative time, read as 0"},
        RepairCase{"FileEndsAfterANumber", Cues("A\n", "\n2\n", "B\n") + "\n3\n\n\n", 2, kBoth,
                   "A B", 9, "repaired: a cue number alone at the end of the file, dropped"},
        RepairCase{"CuesOutOfOrder",
                   "1\n" + std::string(kSecond) + "B\n\n2\n" + std::string(kFirst) + "A\n", 2,
                   "00:00:01,000 --> 00:00:04,000", "A B", 6,
                   "repaired: cues out of order, sorted by start time"},
        RepairCase{"LinesBeforeTheFirstCue",
                   "My Film\nby Someone\n\n" + Cues("A\n", "\n2\n", "B\n"), 2, kBoth, "A B", 1,
                   "repaired: lines before the first cue, skipped (and 1 more)"},
        // Under a WEBVTT line, blocks that hold no cue are left out, as WebVTT reads them.
        RepairCase{"WebVttCommentsAndStyles",
                   "WEBVTT\n\n" + Cues("A\n",
                                       "\nNOTE a comment\nover lines\n\nSTYLE\n::cue { color: red "
                                       "}\n\n2\n",
                                       "B\n"),
                   2, kBoth, "A B", 1, "repaired: lines before the first cue, skipped"},
        RepairCase{"WebVttCommentAfterAnEmptyFirstTextLine",
                   "WEBVTT\n\n" + Cues("\n", "NOTE a comment\n\n2\n", "B\n"), 2, kBoth, "B", 1,
                   "repaired: lines before the first cue, skipped"},
        RepairCase{
            "HeadersOfJoinedWebVttSegments",
            "WEBVTT\nX-TIMESTAMP-MAP=MPEGTS:0,LOCAL:00:00:00.000\n\n" +
                Cues("A\n", "\nWEBVTT\nX-TIMESTAMP-MAP=MPEGTS:0,LOCAL:00:00:00.000\n\n2\n", "B\n"),
            2, kBoth, "A B", 1, "repaired: lines before the first cue, skipped (and 1 more)"},
        RepairCase{"NoteWithoutAWebVttLine", Cues("A\n", "\nNOTE a comment\n\n2\n", "B\n"), 2,
                   kBoth, "A NOTE a comment B", 4, "repaired: a blank line inside a cue's text"}),
    testing::CaseName());

// The 2 is a number line, but nothing below it reads as a time line, so no cue starts. The result
// is empty and no error is thrown.
TEST(Repaired, AFileWithoutATimeLineHasNoCues) {
  const Read read = ReadSource("Hello\n\n2\nthere\n", true);
  EXPECT_EQ(read.cues, 0);
  EXPECT_TRUE(read.blocks.empty());
}

// A and B both start at 1 second and stay in file order. After the sort C is last, so the block
// runs from A's start to C's end.
TEST(Repaired, StableSortKeepsCuesOfOneStartInTheirOrder) {
  const Read read = ReadSource(
      "1\n00:00:05,000 --> 00:00:06,000\nC\n\n2\n00:00:01,000 --> 00:00:02,000\nA\n\n"
      "3\n00:00:01,000 --> 00:00:03,000\nB\n",
      true);
  EXPECT_EQ(read.blocks, (Lines{"1", "00:00:01,000 --> 00:00:06,000", "A B C", ""}));
}

// A ends at 0:40 and leaves the block open, B at 1:10 passes the first minute and closes block 1,
// and C at 2:10 passes the second and closes block 2. The damaged source has a break in A's text,
// no number for B, no blank line before the 3 and one-digit hours; a slip in mending these would
// show as different blocks.
TEST(Repaired, BlocksCloseAsTheyDoForTheSameCuesAsTheyShouldBe) {
  // The damaged file and the file it should have been merge alike at 1 minute.
  const std::string damaged =
      "1\n00:00:30,000 --> 00:00:40,000\nA\n\na\n\n00:01:00,000 --> 00:01:10,000\nB\n"
      "3\n0:02:00,000 --> 0:02:10,000\nC\n";
  const std::string sound =
      "1\n00:00:30,000 --> 00:00:40,000\nA a\n\n2\n00:01:00,000 --> 00:01:10,000\nB\n\n"
      "3\n00:02:00,000 --> 00:02:10,000\nC\n";
  const Read repaired = ReadSource(damaged, true, 1);
  const Read plain = ReadSource(sound, false, 1);
  EXPECT_EQ(repaired.blocks, plain.blocks);
  EXPECT_EQ(repaired.cues, 3);
}

struct FindingCase {
  const char* name;
  std::string source;
  std::int32_t cues;  // the plain reading's, which stays as it is
  std::int64_t line;
  std::string warning;
};

class PlainReading : public ::testing::TestWithParam<FindingCase> {};

TEST_P(PlainReading, WarnsOfWhatItReadsWronglyAndReadsItAsBefore) {
  const FindingCase& row = GetParam();
  const Read read = ReadSource(row.source, false);
  EXPECT_EQ(read.cues, row.cues);
  ASSERT_EQ(read.warnings.size(), 1U);
  EXPECT_EQ(read.warnings[0].line, row.line);
  EXPECT_EQ(read.warnings[0].text, row.warning);
  // The repairing reading reads those lines as cues of their own.
  EXPECT_GT(ReadSource(row.source, true).cues, row.cues);
}

INSTANTIATE_TEST_SUITE_P(
    Findings, PlainReading,
    ::testing::Values(FindingCase{
        "TimeLineInsideText", Cues("A\n", "2\n", "B\n"), 1, 5,
        "a time line inside a cue's text: a blank line may be missing before it; "
        "--repair reads it as a new cue"}),
    testing::CaseName());

TEST(PlainReading, RefusesTimeLinesWithoutCueNumbersAtTheFirstAndNamesRepair) {
  const std::string unnumbered = "\n" + std::string(kFirst) + "A\n\n" + std::string(kSecond) +
                                 "B\n\n00:00:05,000 --> 00:00:06,000\nC\n";
  try {
    ReadSource(unnumbered, false);
    ADD_FAILURE() << "read without an error";
  } catch (const FormatError& error) {
    EXPECT_EQ(error.Message(), "No cue could be read: the file has time lines but no cue numbers");
    EXPECT_EQ(error.Line(), 2);
    EXPECT_EQ(error.Explanation(),
              "The first of its 3 time lines is on this line. In an SRT file each cue starts "
              "with its number, on the line above its time line: 1, then 00:01:02,345 --> "
              "00:01:04,000.");
    EXPECT_TRUE(RepairReads(error));
  }
  EXPECT_EQ(ReadSource(unnumbered, true).cues, 3);
  // A file without any time line holds no cue and is no error.
  EXPECT_EQ(ReadSource("WEBVTT\n\nHello\n", false).cues, 0);
  EXPECT_EQ(ReadSource("", false).cues, 0);
}

struct TimeFormCase {
  const char* name;
  std::string source;
  std::string timeLine;  // of the one block, copied as written
  std::vector<ReadWarning> warnings;
};

class CopiedTimes : public ::testing::TestWithParam<TimeFormCase> {};

TEST_P(CopiedTimes, InAnotherFormAreWarnedOfOncePerKindAndCopiedAsWritten) {
  const TimeFormCase& row = GetParam();
  const Read read = ReadSource(row.source, false);
  EXPECT_EQ(read.blocks, (Lines{"1", row.timeLine, "A B", ""}));
  ASSERT_EQ(read.warnings.size(), row.warnings.size());
  for (std::size_t i = 0; i < row.warnings.size(); ++i) {
    EXPECT_EQ(read.warnings[i].line, row.warnings[i].line);
    EXPECT_EQ(read.warnings[i].text, row.warnings[i].text);
  }
}

constexpr const char* kDotWarning =
    "a time with a full stop before its milliseconds (00:01:02.345) is copied as it is; --repair "
    "writes standard times";
constexpr const char* kNoMillisecondsWarning =
    "a time without milliseconds (00:01:02) is copied as it is; --repair writes standard times";
constexpr const char* kShortWarning =
    "a time with one or two digits of milliseconds (00:01:02,5) is copied as it is; --repair "
    "writes standard times";

std::string TwoCues(std::string_view firstTimes, std::string_view secondTimes) {
  return "1\n" + std::string(firstTimes) + "\nA\n\n2\n" + std::string(secondTimes) + "\nB\n";
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CopiedTimes,
    ::testing::Values(
        TimeFormCase{
            "Usual", TwoCues("00:00:01,000 --> 00:00:02,000", kSecond.substr(0, 29)), kBoth, {}},
        // Only the times the block is written with count: the first start
        // and the last end.
        TimeFormCase{"DotsInsideTheBlockAreNotCopied",
                     TwoCues("00:00:01,000 --> 00:00:02.000", "00:00:03.000 --> 00:00:04,000"),
                     kBoth,
                     {}},
        TimeFormCase{"Dots",
                     TwoCues("00:00:01.000 --> 00:00:02.000", "00:00:03.000 --> 00:00:04.000"),
                     "00:00:01.000 --> 00:00:04.000",
                     {{2, std::string(kDotWarning) + " (and 1 more)"}}},
        TimeFormCase{"NoMilliseconds",
                     TwoCues("00:00:01 --> 00:00:02", "00:00:03 --> 00:00:04"),
                     "00:00:01 --> 00:00:04",
                     {{2, std::string(kNoMillisecondsWarning) + " (and 1 more)"}}},
        TimeFormCase{"ShortMillisecondsAndADot",
                     TwoCues("00:00:01,5 --> 00:00:02,000", "00:00:03,000 --> 00:00:04.25"),
                     "00:00:01,5 --> 00:00:04.25",
                     {{6, kDotWarning}, {2, std::string(kShortWarning) + " (and 1 more)"}}}),
    testing::CaseName());

// The plain reading takes "Chapter 2" in the place of the number and drops it, so the text is "A
// B", where the repairing reading gives "A Chapter 2 B". It also keeps cues in file order: the
// second one starts earlier, which brings a warning on its time line but leaves the text as "B A".
TEST(PlainReading, WarnsOfTextWhereANumberBelongsAndOfCuesOutOfOrder) {
  const Read junk = ReadSource(Cues("A\n", "\nChapter 2\n", "B\n"), false);
  ASSERT_EQ(junk.warnings.size(), 1U);
  EXPECT_EQ(junk.warnings[0].line, 5);
  EXPECT_EQ(junk.blocks[2], "A B");
  const Read order =
      ReadSource("1\n" + std::string(kSecond) + "B\n\n2\n" + std::string(kFirst) + "A\n", false);
  ASSERT_EQ(order.warnings.size(), 1U);
  EXPECT_EQ(order.warnings[0].line, 6);
  EXPECT_EQ(order.blocks[2], "B A");
}

// The milliseconds of a block's time line, "start --> end", as the plain
// reading reads them: at fixed positions, settings after the end ignored.
std::pair<Milliseconds, Milliseconds> TimesOf(const std::string& timeLine) {
  const std::size_t arrow = timeLine.find(kArrow);
  // With a start of 12 characters the end begins at index 17, past the arrow and a blank on each
  // side.
  return {SrtTimeToMs(timeLine.substr(0, arrow)), SrtTimeToMs(timeLine.substr(arrow + 5))};
}

// Compares times by value and the other lines as text, because the plain reading copies a time as
// written and the repairing one writes it in standard form: 00:00:01.000 and 00:00:01,000 must
// count as equal. The sizes are checked first since the loop indexes both lists. An ASSERT here
// returns from this helper only, so the calling test goes on.
void ExpectSameBlocks(const Read& plain, const Read& repaired, const std::string& name) {
  ASSERT_EQ(plain.cues, repaired.cues) << name;
  ASSERT_EQ(plain.blocks.size(), repaired.blocks.size()) << name;
  for (std::size_t i = 0; i < plain.blocks.size(); ++i) {
    if (i % 4 == 1) {
      EXPECT_EQ(TimesOf(plain.blocks[i]), TimesOf(repaired.blocks[i])) << name << " line " << i;
    } else {
      EXPECT_EQ(plain.blocks[i], repaired.blocks[i]) << name << " line " << i;
    }
  }
}

TEST(Repaired, ANumberUnderTheBlankFirstTextLineStartsACueOnlyBeforeAWholeTimeLine) {
  // Read by positions, "3" and the line after it are the first cue's text:
  // that line is no whole time line, though its end reads from the fifth
  // character.
  const std::string source = "2\n00:09:59,000 --> 00:10:01,000\n\n3\n:00:10:00,00\n";
  const Read plain = ReadSource(source, false);
  ASSERT_TRUE(plain.warnings.empty());
  ExpectSameBlocks(plain, ReadSource(source, true), "number under a blank first text line");
}

TEST(Repaired, EveryFixtureThePlainReadingTakesAsItIsReadsTheSame) {
  int compared = 0;
  for (const auto& entry : std::filesystem::directory_iterator(KESTRUM_SRT_FIXTURES)) {
    if (entry.path().extension() != ".srt") continue;
    // Binary mode keeps carriage returns and other bytes as they are in the file. A fixture has to
    // hold at least one byte: substr(1) on an empty string throws out_of_range, outside the try
    // below.
    std::ifstream in(entry.path(), std::ios::binary);
    // The first byte picks the fuzzer's threshold; the file follows.
    const std::string bytes = std::string{std::istreambuf_iterator<char>(in), {}}.substr(1);
    std::optional<Read> plain;
    try {
      plain = ReadSource(bytes, false, 1);
    } catch (const Error&) {
      continue;  // not UTF-8, or a layout only the repairing reading reads
    }
    // A warning means that the plain reading may have misread the file, so the two readings may
    // rightly differ.
    if (!plain->warnings.empty()) continue;
    ExpectSameBlocks(*plain, ReadSource(bytes, true, 1), entry.path().filename().string());
    ++compared;
  }
  // Files are skipped in three places above, so without a lower bound the test would pass even if
  // nothing had been compared. Removing fixtures can bring the count below 15.
  EXPECT_GE(compared, 15);
}

}  // namespace
}  // namespace kestrum
