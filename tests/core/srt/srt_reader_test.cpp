/*
 * Checks how SRT cues are merged into longer blocks, and what happens with oddly spaced or broken
 * sources. Condense takes the source text and returns a Merged with the written lines and the
 * counts of cues and blocks. Each written block is four lines: number, time line from the first
 * cue's start to the last cue's end, joined text, and an empty line. A block closes once a cue
 * ends past a multiple of the threshold in minutes; where none is passed, the expectations fit
 * ten.
 */
#include "core/srt/srt_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/errors.h"
#include "support/case_names.h"
#include "support/expect_error.h"
#include "support/line_lists.h"
#include "support/merged.h"

namespace kestrum {
namespace {

using testing::Condense;
using testing::LinesOf;
using testing::Loaded;
using testing::Merged;
using Lines = std::vector<std::string>;

constexpr std::string_view kThreeCues =
    "1\n00:00:01,000 --> 00:00:02,000\nA\n\n"
    "2\n00:05:00,000 --> 00:09:00,000\nB\n\n"
    "3\n00:10:00,000 --> 00:10:00,001\nC\n\n";

TEST(CondenseLines, EmptySourceGivesNothing) {
  Merged merged = Condense("");
  EXPECT_TRUE(merged.lines.empty());
  EXPECT_EQ(merged.cues, 0);
  EXPECT_EQ(merged.blocks, 0);
}

// The last cue ends one millisecond past 00:10:00,000, which is enough to close the block. Nothing
// is left over, so the end of the source adds no empty second block.
TEST(CondenseLines, CueEndingPastTheBoundaryClosesTheBlock) {
  Merged merged = Condense(kThreeCues);
  EXPECT_EQ(merged.lines, (Lines{"1", "00:00:01,000 --> 00:10:00,001", "A B C", ""}));
  EXPECT_EQ(merged.cues, 3);
  EXPECT_EQ(merged.blocks, 1);
}

// An end of exactly 00:10:00,000 is not past the boundary, so the block is still open when the
// cues run out and is written then.
TEST(CondenseLines, CueEndingOnTheBoundaryLeavesTheBlockForTheEnd) {
  std::string text(kThreeCues);
  text.replace(text.find("00:10:00,001"), 12, "00:10:00,000");
  Merged merged = Condense(text);
  EXPECT_EQ(merged.lines, (Lines{"1", "00:00:01,000 --> 00:10:00,000", "A B C", ""}));
  EXPECT_EQ(merged.blocks, 1);
}

// The next boundary is ten minutes times one more than the blocks written, however late the cues
// are. B ends at 35:00, past 10:00, and closes block 1; C at 36:00 is past 20:00 and D at 37:00
// past 30:00, so each fills a block alone. E at 39:00 waits below 40:00 for F, which ends at
// 40:00,500. G stays below 50:00 and is written at the end.
TEST(CondenseLines, BoundariesAreMultiplesCountedByBlocksWritten) {
  Merged merged = Condense(
      "1\n00:08:00,000 --> 00:09:00,000\nA\n\n"
      "2\n00:34:00,000 --> 00:35:00,000\nB\n\n"
      "3\n00:35:30,000 --> 00:36:00,000\nC\n\n"
      "4\n00:36:30,000 --> 00:37:00,000\nD\n\n"
      "5\n00:38:00,000 --> 00:39:00,000\nE\n\n"
      "6\n00:39:30,000 --> 00:40:00,500\nF\n\n"
      "7\n00:41:00,000 --> 00:42:00,000\nG\n\n");
  EXPECT_EQ(merged.lines, (Lines{"1", "00:08:00,000 --> 00:35:00,000", "A B", "",
                                 "2", "00:35:30,000 --> 00:36:00,000", "C",   "",
                                 "3", "00:36:30,000 --> 00:37:00,000", "D",   "",
                                 "4", "00:38:00,000 --> 00:40:00,500", "E F", "",
                                 "5", "00:41:00,000 --> 00:42:00,000", "G",   ""}));
  EXPECT_EQ(merged.cues, 7);
  EXPECT_EQ(merged.blocks, 5);
}

// With 1 the ends are held against 1:00, 2:00 and 3:00: A closes the first block, B ends on 2:00
// exactly and waits for C, and D closes the third. With 100 the first boundary is 01:40:00,000,
// which C passes by a millisecond.
TEST(CondenseLines, ThresholdSetsTheUnit) {
  const std::string text =
      "1\n00:00:30,000 --> 00:01:00,001\nA\n\n2\n00:01:10,000 --> 00:02:00,000\nB\n\n"
      "3\n01:39:00,000 --> 01:40:00,001\nC\n\n4\n01:41:00,000 --> 01:42:00,000\nD\n\n";
  EXPECT_EQ(Condense(text, 1).blocks, 3);
  EXPECT_EQ(Condense(text, 100).lines, (Lines{"1", "00:00:30,000 --> 01:40:00,001", "A B C", "",
                                              "2", "01:41:00,000 --> 01:42:00,000", "D", ""}));
}

// The second cue's only text line is blank, so it adds neither text nor a second blank between
// "world" and "<i>end</i>", yet it counts as a cue.
TEST(CondenseLines, JoinsTrimmedTextLinesWithSingleBlanks) {
  Merged merged = Condense(
      "  1  \r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n  world \t\r\n\r\n"
      "2\r\n 00:00:03,000 --> 00:00:04,000 \r\n \r\n\r\n"
      "3\r\n00:00:05,000 --> 00:00:06,000\r\n<i>end</i>\r\n\r\n");
  EXPECT_EQ(merged.lines,
            (Lines{"1", "00:00:01,000 --> 00:00:06,000", "Hello world <i>end</i>", ""}));
  EXPECT_EQ(merged.cues, 3);
}

// The end is copied as the rest of the time line, not rebuilt from its value, so settings and full
// stops come through unchanged.
TEST(CondenseLines, CopiesCueSettingsAfterTheEndTime) {
  Merged merged = Condense("1\n00:00:01.000 --> 00:00:02.000 align:start\nA\n\n");
  EXPECT_EQ(merged.lines, (Lines{"1", "00:00:01.000 --> 00:00:02.000 align:start", "A", ""}));
}

TEST(CondenseLines, LastCueWithoutBlankLineStillMerges) {
  EXPECT_EQ(Condense("1\n00:00:01,000 --> 00:00:02,000\nA\nB").lines,
            (Lines{"1", "00:00:01,000 --> 00:00:02,000", "A B", ""}));
}

TEST(CondenseLines, ExtraBlankLinesBetweenAndAfterCuesAreSkipped) {
  Merged merged = Condense(
      "\n\n1\n00:00:01,000 --> 00:00:02,000\nA\n\n\n \n"
      "2\n00:00:03,000 --> 00:00:04,000\nB\n\n\n\n");
  EXPECT_EQ(merged.lines, (Lines{"1", "00:00:01,000 --> 00:00:04,000", "A B", ""}));
  EXPECT_EQ(merged.cues, 2);
}

TEST(CondenseLines, StartsAtTheFirstNumberLine) {
  const Lines expected{"1", "00:00:01,000 --> 00:00:02,000", "A", ""};
  EXPECT_EQ(Condense("WEBVTT\n\n1\n00:00:01,000 --> 00:00:02,000\nA\n\n").lines, expected);
  // A doubled byte-order mark leaves one in the first line.
  EXPECT_EQ(Condense("\xEF\xBB\xBF\xEF\xBB\xBF"
                     "1\n00:00:01,000 --> 00:00:02,000\nA\n")
                .lines,
            expected);
}

TEST(CondenseLines, NoNumberLineGivesAnEmptyResult) {
  Merged merged = Condense("WEBVTT\n\nHello\nthere\n");
  EXPECT_TRUE(merged.lines.empty());
  EXPECT_EQ(merged.cues, 0);
  EXPECT_EQ(merged.blocks, 0);
}

// The start is checked before the end. In the second call the fraction "5a" is filled up with a
// zero on the right before it is converted, hence '5a0' in the message.
TEST(CondenseLines, TimesAreCheckedInOrderWithTheirMessages) {
  EXPECT_THROW_MSG(Condense("1\n00:00:0x,000 --> 00:00:02,000\nA\n"), ConvertError,
                   "'0x' is not a valid integer value");
  EXPECT_THROW_MSG(Condense("1\n00:00:01,000 --> 00:00:02,5a\nA\n"), ConvertError,
                   "'5a0' is not a valid integer value");
  // Without the arrow there is no start time at all.
  EXPECT_THROW_MSG(Condense("1\n00:00:01,000 00:00:02,000\nA\n"), ConvertError,
                   "'' is not a valid integer value");
}

// The cue takes indexes 0 to 3 and "junk" index 4, where a cue number belongs, so its time line
// would be index 5, outside the list. With two stray lines the second is taken for a time line: it
// has no arrow, so its end is read from the fifth character on, which leaves "junk" with 'ju' as
// the hours.
TEST(CondenseLines, StrayLinesAfterTheLastCueFail) {
  const std::string cue = "1\n00:00:01,000 --> 00:00:02,000\nA\n\n";
  EXPECT_THROW_MSG(Condense(cue + "junk\n"), ListIndexError,
                   "List index out of bounds (5).  TStringList range is 0..4");
  EXPECT_THROW_MSG(Condense(cue + "junk\nmore junk\n"), ConvertError,
                   "'ju' is not a valid integer value");
}

// CondenseLines is called directly because the list has to be looked at after the exception. Cue 1
// ends past ten minutes, so its block is already written; B waits in an open block when cue 3
// fails and is lost. The old "stale" line is gone too.
TEST(CondenseLines, AFailureKeepsTheBlocksClosedBefore) {
  LineList result;
  result.Add("stale");
  EXPECT_THROW(CondenseLines(Loaded("1\n00:00:01,000 --> 00:10:00,001\nA\n\n"
                                    "2\n00:10:01,000 --> 00:11:00,000\nB\n\n"
                                    "3\nbroken\nC\n\n"),
                             result, 10),
               ConvertError);
  EXPECT_EQ(LinesOf(result), (Lines{"1", "00:00:01,000 --> 00:10:00,001", "A", ""}));
}

// A cue whose time line is followed straight by its empty line.
constexpr std::string_view kCueWithoutText =
    "1\n00:00:01,000 --> 00:00:02,000\n\n"
    "2\n00:00:03,000 --> 00:00:04,000\nB\n\n";

TEST(CondenseLines, ACueWithoutTextCountsAndTheNextCueIsReadAsACue) {
  Merged merged = Condense(kCueWithoutText);
  EXPECT_EQ(merged.lines, (Lines{"1", "00:00:01,000 --> 00:00:04,000", "B", ""}));
  EXPECT_EQ(merged.cues, 2);
  EXPECT_EQ(merged.blocks, 1);
}

struct EmptyTextCase {
  const char* name;
  std::string source;
  Lines lines;
  std::int32_t cues;
};

class EmptyFirstTextLine : public ::testing::TestWithParam<EmptyTextCase> {};

TEST_P(EmptyFirstTextLine, IsACueWithoutTextOnlyBeforeANumberAndATimeLine) {
  Merged merged = Condense(GetParam().source);
  EXPECT_EQ(merged.lines, GetParam().lines);
  EXPECT_EQ(merged.cues, GetParam().cues);
}

// The two lines after the empty one decide: a number and then a time line start a new cue, while
// "42" followed by "what", or by nothing, becomes text. In the first row the textless cue ends a
// millisecond past ten minutes, so it closes block 1 with A's text alone.
INSTANTIATE_TEST_SUITE_P(
    Layouts, EmptyFirstTextLine,
    ::testing::Values(
        // Its end time still closes the block.
        EmptyTextCase{"ClosesABlock",
                      "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n"
                      "2\r\n00:09:00,000 --> 00:10:00,001\r\n\r\n"
                      "  3 \r\n00:11:00,000 --> 00:12:00,000\r\nC\r\n\r\n",
                      {"1", "00:00:01,000 --> 00:10:00,001", "A", "", "2",
                       "00:11:00,000 --> 00:12:00,000", "C", ""},
                      3},
        EmptyTextCase{"TwoInARow",
                      "1\n00:00:01,000 --> 00:00:02,000\n \n2\n00:00:03,000 --> 00:00:04,000\n\n"
                      "3\n00:00:05,000 --> 00:00:06,000\nC\n\n",
                      {"1", "00:00:01,000 --> 00:00:06,000", "C", ""},
                      3},
        EmptyTextCase{"LastInTheFile",
                      "1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:03,000 --> 00:00:04,000\n\n",
                      {"1", "00:00:01,000 --> 00:00:04,000", "A", ""},
                      2},
        // Anywhere else an empty first text line is only that: the lines after
        // it are the cue's text.
        EmptyTextCase{"TextAfterTheEmptyLine",
                      "1\n00:00:01,000 --> 00:00:02,000\n\nHello\n\n",
                      {"1", "00:00:01,000 --> 00:00:02,000", "Hello", ""},
                      1},
        EmptyTextCase{"NumberWithoutATimeLine",
                      "1\n00:00:01,000 --> 00:00:02,000\n\n42\nwhat\n\n",
                      {"1", "00:00:01,000 --> 00:00:02,000", "42 what", ""},
                      1},
        EmptyTextCase{"NumberAtTheEnd",
                      "1\n00:00:01,000 --> 00:00:02,000\n\n42\n",
                      {"1", "00:00:01,000 --> 00:00:02,000", "42", ""},
                      1}),
    testing::CaseName());

TEST(CondenseLines, TextsKeepNonAsciiCharacters) {
  EXPECT_EQ(Condense("1\n00:00:01,000 --> 00:00:02,000\n\xC3\xA9t\xC3\xA9 \xF0\x9F\x99\x82\n"
                     "\xE4\xBD\xA0\xE5\xA5\xBD\n\n")
                .lines[2],
            "\xC3\xA9t\xC3\xA9 \xF0\x9F\x99\x82 \xE4\xBD\xA0\xE5\xA5\xBD");
}

}  // namespace
}  // namespace kestrum
