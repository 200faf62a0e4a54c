// SBV files: time lines and the text under them, cues without text, the
// blocks skipped and a file of skipped blocks only.
#include "core/sbv/sbv_reader.h"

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

// One read gives both the merged lines and the numbers of the skipped lines, so a case can check
// the two together.
testing::SourceRead ReadSbv(const std::string& bytes) { return ReadWith(CondenseSbv, bytes); }

// Each row pairs an SBV text with the SRT of the same cues. The SRT is merged too and serves as
// the expected result, so no merged text is written out by hand.
struct SbvCase {
  const char* name;
  std::string sbv;
  std::string srt;  // the SRT file of the same cues
  // Line numbers count from 1 and name the first line of each skipped block.
  std::vector<std::int64_t> skippedLines;
};

class SbvForms : public ::testing::TestWithParam<SbvCase> {};

TEST_P(SbvForms, MergeAsTheSrtOfTheSameCues) {
  const SbvCase& row = GetParam();
  const testing::SourceRead read = ReadSbv(row.sbv);
  EXPECT_EQ(read.lines, SrtMerged(row.srt));
  EXPECT_EQ(read.skippedLines, row.skippedLines);
}

const std::string kTwoCues =
    "1\n00:00:01,000 --> 00:00:02,500\nHello\n\n2\n00:01:05,250 --> 00:01:07,000\nthere\n";

INSTANTIATE_TEST_SUITE_P(
    Cues, SbvForms,
    ::testing::Values(
        SbvCase{"Plain",
                "0:00:01.000,0:00:02.500\nHello\n\n0:01:05.250,0:01:07.000\nthere\n",
                kTwoCues,
                {}},
        SbvCase{"CrLfMarkAndBlankLines",
                "\xEF\xBB\xBF\r\n\r\n0:00:01.000,0:00:02.500\r\nHello\r\n\r\n\r\n"
                "0:01:05.250,0:01:07.000\r\nthere\r\n",
                kTwoCues,
                {}},
        SbvCase{"SeveralLines",
                "0:00:01.000,0:00:02.500\nHello,\n  you  \nthere\n",
                "1\n00:00:01,000 --> 00:00:02,500\nHello,\nyou\nthere\n",
                {}},
        // A cue without text is a cue, as in SRT: it counts and its end
        // closes the block.
        SbvCase{"CueWithoutText",
                "0:00:01.000,0:00:02.500\nHello\n\n0:00:59.000,0:01:01.000\n\n"
                "0:01:05.250,0:01:07.000\nthere\n",
                "1\n00:00:01,000 --> 00:00:02,500\nHello\n\n2\n00:00:59,000 --> 00:01:01,000\n\n"
                "\n3\n00:01:05,250 --> 00:01:07,000\nthere\n",
                {}},
        SbvCase{"TimeLineRightAfterText",
                "0:00:01.000,0:00:02.500\nHello\n0:01:05.250,0:01:07.000\nthere\n",
                kTwoCues,
                {}},
        SbvCase{"LongHours",
                "10:00:01.000,10:00:02.000\nLate\n",
                "1\n10:00:01,000 --> 10:00:02,000\nLate\n",
                {}},
        SbvCase{"BadBlocksSkipped",
                "0:00:01.000,0:00:02.500\nHello\n\nstray text\nmore\n\n0:00:03.000 0:00:04.000\n"
                "No\n\n0:01:05.250,0:01:07.000\nthere\n",
                kTwoCues,
                {4, 7}}),
    testing::CaseName());

// Blank lines before the first time line do not matter. The second text looks close, but its
// fractions have two digits where the SBV samples have three. An empty file is not SBV.
TEST(SbvReader, KnowsAFileByItsFirstTimeLine) {
  EXPECT_TRUE(ReadsAsSbv(testing::Loaded("\n0:00:01.000,0:00:02.500\nHi\n")));
  EXPECT_FALSE(ReadsAsSbv(testing::Loaded("00:00:01.00,00:00:02.50\nHi\n")));
  EXPECT_FALSE(ReadsAsSbv(testing::Loaded("1\n00:00:01,000 --> 00:00:02,500\nHi\n")));
  EXPECT_FALSE(ReadsAsSbv(testing::Loaded("")));
}

TEST(SbvReader, RefusesAFileWhoseEveryBlockWasSkipped) {
  auto error = CaughtError<AllBlocksSkippedError>(
      [] { ReadSbv("\nnot a cue\n\n0:00:01,000,0:00:02,000\nNo\n"); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Message(), "No cue could be read: every cue block was skipped");
  EXPECT_EQ(error->Line(), 2);
  // The explanation counts both blocks, though the error points at the first alone.
  EXPECT_NE(error->Explanation().find("The first of 2 blocks skipped"), std::string::npos)
      << error->Explanation();
  // A well-formed time line is shown as an example; it does not come from the input.
  EXPECT_NE(error->Explanation().find("0:00:01.000,0:00:03.500"), std::string::npos)
      << error->Explanation();
}

}  // namespace
}  // namespace kestrum
