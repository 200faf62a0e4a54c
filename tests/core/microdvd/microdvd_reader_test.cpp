// MicroDVD files: frames made times at the rate the user, the file or the
// default gives, "|" breaks, control codes, the lines skipped.
#include "core/microdvd/microdvd_reader.h"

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

testing::SourceRead ReadSub(const std::string& bytes, double frameRate) {
  ReadSettings reading;
  reading.frameRate = frameRate;
  return ReadWith(CondenseMicroDvd, bytes, 1, reading);
}

struct MicroDvdCase {
  const char* name;
  std::string sub;
  double frameRate;  // as the user gives it; 0 for none
  std::string srt;   // the SRT file of the same cues
  std::vector<std::int64_t> skippedLines;
  bool warned;  // that the default rate was taken
};

class MicroDvdForms : public ::testing::TestWithParam<MicroDvdCase> {};

TEST_P(MicroDvdForms, MergeAsTheSrtOfTheSameCues) {
  const MicroDvdCase& row = GetParam();
  const testing::SourceRead read = ReadSub(row.sub, row.frameRate);
  EXPECT_EQ(read.lines, SrtMerged(row.srt));
  EXPECT_EQ(read.skippedLines, row.skippedLines);
  // Just the number of warnings is checked, so a row with `warned` false also fails on a warning
  // about something else.
  EXPECT_EQ(read.warnings.size(), row.warned ? 1U : 0U);
}

// At 25 frames a second a frame lasts 40 ms.
const std::string kTwoCues =
    "1\n00:00:01,000 --> 00:00:02,520\nHello\n\n2\n00:01:05,240 --> 00:01:07,000\nthere\n";
// Frame 25 starts at 25 * 40 = 1000 ms and frame 63 at 2520 ms; 1631 and 1675 give 65,240 and
// 67,000 ms, the times in kTwoCues.
const std::string kTwoAt25 = "{25}{63}Hello\n{1631}{1675}there\n";

// Times are rounded to the nearest millisecond: at 29.97, frame 1 is 33.37 ms and becomes 33,
// frame 2 is 66.73 ms and becomes 67. A rate line is not a cue, even when the user's rate
// overrides it, but it counts in line numbers, so the bad lines are 3, 4 and 5. Blank lines are
// not reported as skipped. Spaces around "|" go, and braces that form no control code, or are
// never closed, stay in the text.
INSTANTIATE_TEST_SUITE_P(
    Cues, MicroDvdForms,
    ::testing::Values(
        MicroDvdCase{"RateOfTheFile", "{1}{1}25\n" + kTwoAt25, 0, kTwoCues, {}, false},
        MicroDvdCase{
            "RateOfTheFileAtFrameNought", "{0}{0}25.000\n" + kTwoAt25, 0, kTwoCues, {}, false},
        MicroDvdCase{"RateOfTheUser", kTwoAt25, 25, kTwoCues, {}, false},
        MicroDvdCase{
            "RateOfTheUserBeforeTheFiles", "{1}{1}30\n" + kTwoAt25, 25, kTwoCues, {}, false},
        // 24 frames at 23.976 last 1001 ms.
        MicroDvdCase{"DefaultRateWithAWarning",
                     "{24}{48}Hello\n",
                     0,
                     "1\n00:00:01,001 --> 00:00:02,002\nHello\n",
                     {},
                     true},
        MicroDvdCase{"NtscRateRounded",
                     "{1}{1}29.97\n{1}{2}Hi\n",
                     0,
                     "1\n00:00:00,033 --> 00:00:00,067\nHi\n",
                     {},
                     false},
        MicroDvdCase{"Breaks",
                     "{1}{1}25\n{25}{63}Hello,| you |there\n",
                     0,
                     "1\n00:00:01,000 --> 00:00:02,520\nHello,\nyou\nthere\n",
                     {},
                     false},
        MicroDvdCase{"ControlCodes",
                     "{1}{1}25\n{25}{63}{y:i}{c:$0000FF}Hello|{Y:b}{f:DeJaVuSans}{s:12}there\n",
                     0,
                     "1\n00:00:01,000 --> 00:00:02,520\nHello\nthere\n",
                     {},
                     false},
        MicroDvdCase{"BracesThatAreNoCode",
                     "{1}{1}25\n{25}{63}{laughs} a {b:c\n",
                     0,
                     "1\n00:00:01,000 --> 00:00:02,520\n{laughs} a {b:c\n",
                     {},
                     false},
        MicroDvdCase{"CrLfMarkAndBlankLines",
                     "\xEF\xBB\xBF{1}{1}25\r\n\r\n{25}{63}Hello\r\n\r\n{1631}{1675}there\r\n",
                     0,
                     kTwoCues,
                     {},
                     false},
        MicroDvdCase{"BadLinesSkipped",
                     "{1}{1}25\n{25}{63}Hello\nstray\n{70}{}No end\n{x}{80}No\n"
                     "{1631}{1675}there\n",
                     0,
                     kTwoCues,
                     {3, 4, 5},
                     false}),
    testing::CaseName());

// The first line that is not blank decides. It needs a number in the first braces, while the
// second may be empty, although the reader skips such a line when it comes to read cues.
TEST(MicroDvdReader, KnowsAFileByItsFirstLine) {
  EXPECT_TRUE(ReadsAsMicroDvd(testing::Loaded("\n{1}{1}23.976\n")));
  EXPECT_TRUE(ReadsAsMicroDvd(testing::Loaded("{100}{}Hi\n")));
  EXPECT_FALSE(ReadsAsMicroDvd(testing::Loaded("{}{100}Hi\n")));
  EXPECT_FALSE(ReadsAsMicroDvd(testing::Loaded("{y:i}Hi\n")));
  EXPECT_FALSE(ReadsAsMicroDvd(testing::Loaded("")));
}

TEST(MicroDvdReader, ReadsFrameRatesAsWritten) {
  EXPECT_EQ(ParseFrameRate("25"), 25.0);
  EXPECT_EQ(ParseFrameRate(" 23.976 "), 23.976);
  EXPECT_EQ(ParseFrameRate("1000"), 1000.0);
  // 0.0 stands for no rate, the same value ReadSub passes when the user gives none. 1000 is the
  // highest rate accepted, and signs, exponents and units are refused rather than read up to the
  // first odd character.
  for (const char* bad : {"", "0", "0.0", "-25", "+25", "1e3", "inf", "25fps", "1000.5", "2.5.1"}) {
    EXPECT_EQ(ParseFrameRate(bad), 0.0) << bad;
  }
}

// At a ten-thousandth of a frame a second, the last frame lies beyond what a
// count of milliseconds holds: skipped, as any cue past the last SRT time.
TEST(MicroDvdReader, SkipsWhatASlowRatePutsPastTheLastTime) {
  // A frame lasts 10,000,000 ms here, so the last one would start near 10^19 ms, above the 9.2 *
  // 10^18 a signed 64-bit count can hold. Frame 0 stays at 0 ms at whatever rate and is kept as a
  // cue of no length.
  const testing::SourceRead read =
      ReadSub("{1}{1}0.0001\n{0}{0}Start\n{999999999999}{999999999999}Late\n", 0);
  EXPECT_EQ(read.lines, SrtMerged("1\n00:00:00,000 --> 00:00:00,000\nStart\n"));
  EXPECT_EQ(read.skippedLines, std::vector<std::int64_t>{3});
}

TEST(MicroDvdReader, RefusesAFileWhoseEveryLineWasSkipped) {
  auto error = CaughtError<AllBlocksSkippedError>([] { ReadSub("{1}{1}25\n{1}{}x\nstray\n", 0); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Line(), 2);
  EXPECT_NE(error->Explanation().find("The first of 2 lines skipped"), std::string::npos)
      << error->Explanation();
}

}  // namespace
}  // namespace kestrum
