// SubViewer 2 files: the header's tags, time lines in hundredths, "[br]",
// the blocks skipped and a file of skipped blocks only.
#include "core/subviewer/subviewer_reader.h"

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

// Runs the reader through the same harness for each case, so a result holds both the merged lines
// and the line numbers of skipped blocks.
testing::SourceRead ReadSub(const std::string& bytes) { return ReadWith(CondenseSubViewer, bytes); }

const std::string kHeader =
    "[INFORMATION]\n[TITLE]A film\n[AUTHOR]Someone\n[SOURCE]\n[PRG]\n[FILEPATH]\n[DELAY]0\n"
    "[CD TRACK]0\n[COMMENT]\n[END INFORMATION]\n[SUBTITLE]\n"
    "[COLF]&HFFFFFF,[STYLE]bd,[SIZE]18,[FONT]Arial\n";
// The first cue with its line end takes 30 bytes and the blank line is byte 31. BadBlocksSkipped
// cuts the string at exactly these places, so a change to the first cue's text must move its
// offsets too.
const std::string kTwoSubs = "00:00:01.00,00:00:02.50\nHello\n\n00:01:05.25,00:01:07.00\nthere\n";
// Hundredths become milliseconds by a factor of ten: ".25" is ",250".
const std::string kTwoCues =
    "1\n00:00:01,000 --> 00:00:02,500\nHello\n\n2\n00:01:05,250 --> 00:01:07,000\nthere\n";

struct SubCase {
  const char* name;
  std::string sub;
  std::string srt;  // the SRT file of the same cues
  // One-based numbers of the lines on which the skipped blocks begin, in file order.
  std::vector<std::int64_t> skippedLines;
};

class SubViewerForms : public ::testing::TestWithParam<SubCase> {};

// The expected lines are made by merging an equivalent SRT file, so a case states only which cues
// must come out, not how merged text is laid out.
TEST_P(SubViewerForms, MergeAsTheSrtOfTheSameCues) {
  const SubCase& row = GetParam();
  const testing::SourceRead read = ReadSub(row.sub);
  EXPECT_EQ(read.lines, SrtMerged(row.srt));
  EXPECT_EQ(read.skippedLines, row.skippedLines);
}

INSTANTIATE_TEST_SUITE_P(
    Cues, SubViewerForms,
    ::testing::Values(
        SubCase{"WithHeader", kHeader + "\n" + kTwoSubs, kTwoCues, {}},
        SubCase{"HeaderRightBeforeTheFirstCue", kHeader + kTwoSubs, kTwoCues, {}},
        SubCase{"WithoutHeader", kTwoSubs, kTwoCues, {}},
        SubCase{"Breaks",
                "00:00:01.00,00:00:02.50\nHello,[br]you[BR] [br]there\nagain\n",
                "1\n00:00:01,000 --> 00:00:02,500\nHello,\nyou\nthere\nagain\n",
                {}},
        SubCase{"BracketsThatAreNoBreak",
                "00:00:01.00,00:00:02.50\n[laughs] Hello [br\n",
                "1\n00:00:01,000 --> 00:00:02,500\n[laughs] Hello [br\n",
                {}},
        SubCase{"CrLf",
                "[INFORMATION]\r\n[TITLE]x\r\n[END INFORMATION]\r\n\r\n00:00:01.00,00:00:02.50\r\n"
                "Hello\r\n\r\n00:01:05.25,00:01:07.00\r\nthere\r\n",
                kTwoCues,
                {}},
        SubCase{"BadBlocksSkipped",
                kTwoSubs.substr(0, 30) + "\nstray\n\n00:00:03.00 00:00:04.00\nNo\n\n" +
                    kTwoSubs.substr(31),
                kTwoCues,
                {4, 6}}),
    testing::CaseName());

// Recognition needs the information tag, in either case, or a time line in the exact form. One tag
// such as "[TITLE]" is not enough by itself, and one-digit hours with three decimals are turned
// down.
TEST(SubViewerReader, KnowsAFileByItsHeaderOrItsFirstTimeLine) {
  EXPECT_TRUE(ReadsAsSubViewer(testing::Loaded(kHeader)));
  EXPECT_TRUE(ReadsAsSubViewer(testing::Loaded("[information]\n")));
  EXPECT_TRUE(ReadsAsSubViewer(testing::Loaded("[TITLE]x\n\n00:00:01.00,00:00:02.50\nHi\n")));
  EXPECT_FALSE(ReadsAsSubViewer(testing::Loaded("0:00:01.000,0:00:02.500\nHi\n")));
  EXPECT_FALSE(ReadsAsSubViewer(testing::Loaded("[TITLE]x\nHello\n")));
  EXPECT_FALSE(ReadsAsSubViewer(testing::Loaded("")));
}

TEST(SubViewerReader, RefusesAFileWhoseEveryBlockWasSkipped) {
  auto error =
      CaughtError<AllBlocksSkippedError>([] { ReadSub(kHeader + "\n1\n00:00:01,000\nNo\n"); });
  // Stops the test here if nothing was thrown, since the next lines dereference the result.
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Line(), 14);
  EXPECT_NE(error->Explanation().find("The one block skipped"), std::string::npos)
      << error->Explanation();
}

// A header is not a skipped block: with no cue after it the result is empty and no error is
// raised.
TEST(SubViewerReader, GivesNoCueForAHeaderAlone) {
  const testing::SourceRead read = ReadSub(kHeader);
  EXPECT_TRUE(read.lines.empty());
  EXPECT_TRUE(read.skippedLines.empty());
}

}  // namespace
}  // namespace kestrum
