// ASS and SSA files: the events section's fields in the order its Format
// line gives, the text's override blocks, drawings and breaks, events out of
// order, the sections passed over, and the faults.
#include "core/ass/ass_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/errors.h"
#include "support/case_names.h"
#include "support/expect_error.h"
#include "support/source_read.h"

namespace kestrum {
namespace {

using testing::CaughtError;
using testing::ReadWith;
using testing::SrtMerged;

const std::string kHead =
    "[Script Info]\nTitle: A film\nScriptType: v4.00+\n\n[V4+ Styles]\n"
    "Format: Name, Fontname, Fontsize\nStyle: Default,Arial,20\n\n[Events]\n";
const std::string kFormat =
    "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n";

std::string Dialogue(const std::string& start, const std::string& end, const std::string& text) {
  return "Dialogue: 0," + start + "," + end + ",Default,,0,0,0,," + text + "\n";
}

// Two events a minute apart, so that each closes a block of its own.
const std::string kTwoEvents =
    Dialogue("0:00:01.00", "0:00:02.50", "Hello") + Dialogue("0:01:05.25", "0:01:07.00", "there");
const std::string kTwoCues =
    "1\n00:00:01,000 --> 00:00:02,500\nHello\n\n2\n00:01:05,250 --> 00:01:07,000\nthere\n";

std::string CrLf(std::string text) {
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2)) {
    text.insert(at, 1, '\r');
  }
  return text;
}

testing::SourceRead ReadAss(const std::string& bytes) { return ReadWith(CondenseAss, bytes); }

struct AssCase {
  const char* name;
  std::string ass;
  std::string srt;  // the SRT file of the same cues
  std::vector<std::int64_t> skippedLines;
};

class AssForms : public ::testing::TestWithParam<AssCase> {};

TEST_P(AssForms, MergeAsTheSrtOfTheSameCues) {
  const AssCase& row = GetParam();
  const testing::SourceRead read = ReadAss(row.ass);
  EXPECT_EQ(read.lines, SrtMerged(row.srt));
  EXPECT_EQ(read.skippedLines, row.skippedLines);
}

INSTANTIATE_TEST_SUITE_P(
    Events, AssForms,
    ::testing::Values(
        AssCase{"Plain", kHead + kFormat + kTwoEvents, kTwoCues, {}},
        AssCase{"WithoutFormatLine", kHead + kTwoEvents, kTwoCues, {}},
        AssCase{"CrLfAndMark", "\xEF\xBB\xBF" + CrLf(kHead + kFormat + kTwoEvents), kTwoCues, {}},
        AssCase{"FieldsReordered",
                kHead + "Format: Start, Layer, End, Style, Text\n" +
                    "Dialogue: 0:00:01.00,0,0:00:02.50,Default,Hello\n"
                    "Dialogue: 0:01:05.25,0,0:01:07.00,Default,there\n",
                kTwoCues,
                {}},
        AssCase{"FieldsDropped",
                kHead + "Format: Start, End, Text\nDialogue: 0:00:01.00,0:00:02.50,Hello\n"
                        "Dialogue: 0:01:05.25,0:01:07.00,there\n",
                kTwoCues,
                {}},
        AssCase{"LastFormatLineCounts",
                kHead + kFormat + "Dialogue: 0:00:01.00,0:00:02.50,Hello\n" +
                    "Format: Start, End, Text\nDialogue: 0:01:05.25,0:01:07.00,there\n",
                kTwoCues,
                {}},
        AssCase{"TextKeepsItsCommas",
                kHead + kFormat + Dialogue("0:00:01.00", "0:00:02.50", "Well, yes, no."),
                "1\n00:00:01,000 --> 00:00:02,500\nWell, yes, no.\n",
                {}},
        AssCase{"OverridesAndBreaks",
                kHead + kFormat +
                    Dialogue("0:00:01.00", "0:00:02.50",
                             "{\\an8}{\\i1}Hello{\\i0},\\Nyou\\hthere\\nagain {\\b1}now"),
                "1\n00:00:01,000 --> 00:00:02,500\nHello,\nyou there\nagain now\n",
                {}},
        AssCase{
            "BreaksOnly",
            kHead + kFormat + Dialogue("0:00:01.00", "0:00:02.50", " Hello,\\N you \\nthere\\N"),
            "1\n00:00:01,000 --> 00:00:02,500\nHello,\nyou\nthere\n",
            {}},
        AssCase{"BackslashesThatAreNoEscape",
                kHead + kFormat + Dialogue("0:00:01.00", "0:00:02.50", "50\\50 \\x\\N{ a \\"),
                "1\n00:00:01,000 --> 00:00:02,500\n50\\50 \\x\n{ a \\\n",
                {}},
        // ASS has neither tags nor references: what SRT would read as one is
        // written so that it stays text.
        AssCase{"LessThanIsNeverATag",
                kHead + kFormat +
                    Dialogue("0:00:01.00", "0:00:02.50", "<LAUGHING & WHOOPS!>\\N<i>x</i>"),
                "1\n00:00:01,000 --> 00:00:02,500\n&lt;LAUGHING & WHOOPS!>\n&lt;i>x&lt;/i>\n",
                {}},
        AssCase{"AmpersandsThatReadAsReferences",
                kHead + kFormat +
                    Dialogue("0:00:01.00", "0:00:02.50", "AT&amp;T &lt;3 {\\i1}caf&#233;{\\i0}"),
                "1\n00:00:01,000 --> 00:00:02,500\nAT&amp;amp;T &amp;lt;3 caf&amp;#233;\n",
                {}},
        AssCase{"AmpersandsThatReadAsNothing",
                kHead + kFormat + Dialogue("0:00:01.00", "0:00:02.50", "Tom & Jerry &copy; >>"),
                "1\n00:00:01,000 --> 00:00:02,500\nTom & Jerry &copy; >>\n",
                {}},
        AssCase{"DrawingsDropped",
                kHead + kFormat +
                    Dialogue("0:00:01.00", "0:00:02.50",
                             "{\\pos(1,2)\\p1}m 0 0 l 100 0 100 100{\\p0}Sign{\\pbo2}s") +
                    Dialogue("0:01:05.25", "0:01:07.00", "{\\p2}m 0 0 l 1 1"),
                "1\n00:00:01,000 --> 00:00:02,500\nSigns\n",
                {}},
        AssCase{"CommentsAndOtherLinesPassedOver",
                kHead + kFormat + "Comment: 0,0:00:00.50,0:00:09.00,Default,,0,0,0,,No\n" +
                    "; a note\n" + kTwoEvents + "Picture: 0,0:00:00.00,0:00:01.00,a.png\n",
                kTwoCues,
                {}},
        AssCase{"OtherSectionsPassedOver",
                "[Script Info]\n[V4+ Styles]\nDialogue: 0,0:00:09.00,0:00:10.00,x,,0,0,0,,No\n"
                "[Events]\n" +
                    kFormat + kTwoEvents + "\n[Aegisub Project Garbage]\n" +
                    Dialogue("0:00:03.00", "0:00:04.00", "No"),
                kTwoCues,
                {}},
        AssCase{"FontsOfAnySizePassedOver",
                kHead + kFormat + Dialogue("0:00:01.00", "0:00:02.50", "Hello") +
                    "[Fonts]\nfontname: a.ttf\n[8]:;8<%?<=2@>;X=3,_-\n[ab]\n" +
                    std::string(20000, 'M') + "\n" + Dialogue("0:00:03.00", "0:00:04.00", "No") +
                    "[Graphics]\nfilename: b.png\n[Events]\n" + kFormat +
                    Dialogue("0:01:05.25", "0:01:07.00", "there"),
                kTwoCues,
                {}},
        AssCase{"Ssa",
                "[Script Info]\nScriptType: v4.00\n\n[V4 Styles]\nFormat: Name\n\n[Events]\n"
                "Format: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, "
                "Text\n"
                "Dialogue: Marked=0,0:00:01.00,0:00:02.50,Default,,0000,0000,0000,,Hello\n"
                "Dialogue: Marked=0,0:01:05.25,0:01:07.00,Default,,0000,0000,0000,,there\n",
                kTwoCues,
                {}},
        AssCase{"LongHoursAndShortFractions",
                kHead + kFormat + Dialogue("10:00:01.5", "10:00:02.123", "Late"),
                "1\n10:00:01,500 --> 10:00:02,123\nLate\n",
                {}},
        AssCase{"DamagedEventsSkipped",
                kHead + kFormat + Dialogue("0:00:01.00", "0:00:02.50", "Hello") +
                    Dialogue("0:00:xx.00", "0:00:04.00", "No") + "Dialogue: 0,0:00:05.00\n" +
                    Dialogue("0:01:05.25", "0:01:07.00", "there"),
                kTwoCues,
                {12, 13}}),
    testing::CaseName());

TEST(AssReader, SortsEventsOutOfOrderWithOneWarning) {
  const testing::SourceRead read =
      ReadAss(kHead + kFormat + Dialogue("0:01:05.25", "0:01:07.00", "there") +
              Dialogue("0:00:01.00", "0:00:02.50", "Hello") +
              Dialogue("0:00:00.50", "0:00:00.70", "First"));
  EXPECT_EQ(read.lines, SrtMerged("1\n00:00:00,500 --> 00:00:00,700\nFirst\n\n" + kTwoCues));
  ASSERT_EQ(read.warnings.size(), 1U);
  EXPECT_EQ(read.warnings[0].line, 12);
  EXPECT_NE(read.warnings[0].text.find("sorted"), std::string::npos);
}

TEST(AssReader, KeepsEventsThatStartTogetherInTheirOrder) {
  const testing::SourceRead read =
      ReadAss(kHead + kFormat + Dialogue("0:00:01.00", "0:00:02.00", "A") +
              Dialogue("0:00:01.00", "0:00:01.50", "B"));
  EXPECT_EQ(read.lines, SrtMerged("1\n00:00:01,000 --> 00:00:02,000\nA\n\n"
                                  "2\n00:00:01,000 --> 00:00:01,500\nB\n"));
  EXPECT_TRUE(read.warnings.empty());
}

TEST(AssReader, KnowsAScriptByItsFirstLine) {
  EXPECT_TRUE(ReadsAsAss(testing::Loaded("\n  [script info]\n")));
  EXPECT_TRUE(ReadsAsAss(testing::Loaded(kHead)));
  EXPECT_FALSE(ReadsAsAss(testing::Loaded("[Events]\n[Script Info]\n")));
  EXPECT_FALSE(ReadsAsAss(testing::Loaded("")));
}

// --- faults ---

TEST(AssReader, RefusesAScriptWithoutEvents) {
  auto error = CaughtError<FormatError>([] { ReadAss(kHead.substr(0, kHead.find("[Events]"))); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Message(), "Missing [Events] section");
  EXPECT_EQ(error->Line(), 1);
  EXPECT_NE(error->Explanation().find("Dialogue"), std::string::npos);
}

TEST(AssReader, RefusesAFormatLineWithoutTheTimesOrTheText) {
  for (const std::string format :
       {"Format: Layer, Start, End, Style", "Format: Start, Text", "Format: End, Text, Start2"}) {
    auto error = CaughtError<FormatError>(
        [&] { ReadAss(kHead + format + "\n" + Dialogue("0:00:01.00", "0:00:02.00", "A")); });
    ASSERT_TRUE(error) << format;
    EXPECT_EQ(error->Message(), "The Format line of [Events] lacks Start, End or Text");
    EXPECT_EQ(error->Line(), 10) << format;
    EXPECT_NE(error->Explanation().find(format), std::string::npos);
  }
}

TEST(AssReader, RefusesAScriptWhoseEveryEventWasSkipped) {
  auto error = CaughtError<AllBlocksSkippedError>([] {
    ReadAss(kHead + kFormat + Dialogue("0:00:xx.00", "0:00:02.00", "A") +
            Dialogue("0:00:01.00", "0:0a:02.00", "B"));
  });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Line(), 11);
  EXPECT_NE(error->Explanation().find("The first of 2 events skipped"), std::string::npos)
      << error->Explanation();
  EXPECT_NE(error->Explanation().find("\"0:00:xx.00\""), std::string::npos) << error->Explanation();
}

// A drawing is read but gives no cue: what is left was all skipped.
TEST(AssReader, RefusesAScriptWhoseOnlyCuesWereSkipped) {
  auto error = CaughtError<AllBlocksSkippedError>([] {
    ReadAss(kHead + kFormat + Dialogue("0:00:01.00", "0:00:02.00", "{\\p1}m 0 0 l 1 1") +
            Dialogue("0:00:xx.00", "0:00:02.00", "A"));
  });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Line(), 12);
}

TEST(AssReader, GivesNoCueForAnEmptyEventsSection) {
  const testing::SourceRead read = ReadAss(kHead + kFormat);
  EXPECT_TRUE(read.lines.empty());
  EXPECT_EQ(read.counts.cues, 0);
}

}  // namespace
}  // namespace kestrum
