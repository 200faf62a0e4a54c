/*
 * Checks the conversion of an SRT time stamp to milliseconds, and the error raised when a part of
 * it is no number. The stamp is cut at fixed positions: two characters each for hours, minutes and
 * seconds, then up to three for milliseconds, with one character passed over between them. Each
 * piece is then read with the integer syntax of the text helpers, so signs, leading blanks and hex
 * prefixes are accepted. One table holds stamps with their values, the other holds bad stamps with
 * the piece that the message must quote.
 */
#include "core/text/srt_time.h"

#include <gtest/gtest.h>

#include "core/base/errors.h"
#include "support/case_names.h"
#include "support/expect_error.h"

namespace kestrum {
namespace {

struct TimeCase {
  const char* name;
  const char* text;
  Milliseconds ms;
};

class SrtTimeConverts : public ::testing::TestWithParam<TimeCase> {};

TEST_P(SrtTimeConverts, ReadsFixedPositions) {
  EXPECT_EQ(SrtTimeToMs(GetParam().text), GetParam().ms);
}

// "01:02:03,456" is 3600000 + 120000 + 3000 + 456 = 3723456. Short milliseconds are filled with
// zeros on the right, so ",4" means 400. Minutes and seconds have no upper limit: 75 minutes and
// 99.999 seconds give 4599999.
INSTANTIATE_TEST_SUITE_P(
    Stamps, SrtTimeConverts,
    ::testing::Values(TimeCase{"Zero", "00:00:00,000", 0},
                      TimeCase{"EveryPiece", "01:02:03,456", 3723456},
                      TimeCase{"FullStopBeforeMs", "01:02:03.456", 3723456},
                      TimeCase{"SeparatorsNotLookedAt", "01-02-03x456", 3723456},
                      TimeCase{"OneMsDigitPadded", "01:02:03,4", 3723400},
                      TimeCase{"TwoMsDigitsPadded", "01:02:03,45", 3723450},
                      TimeCase{"NoMs", "01:02:03", 3723000},
                      TimeCase{"CommaWithoutMs", "01:02:03,", 3723000},
                      TimeCase{"MinutesAndSecondsPastSixty", "00:75:99,999", 4599999},
                      TimeCase{"LargestTwoDigitStamp", "99:59:59,999", 359999999},
                      TimeCase{"TextAfterTheStampIgnored", "00:01:02,345 --> trailing", 62345},
                      TimeCase{"MsDigitsPastThreeIgnored", "00:01:02,3456789", 62345},
                      TimeCase{"IntegerSyntaxInEachPiece", " 1:+1:x1,  5", 3661005},
                      TimeCase{"NegativeHours", "-1:00:00,000", -3600000}),
    testing::CaseName());

struct BadTimeCase {
  const char* name;
  const char* text;
  const char* piece;
};

class SrtTimeRejects : public ::testing::TestWithParam<BadTimeCase> {};

// Pieces are read from left to right and the first failure ends the conversion, so "ab:cd:ef,ghi"
// reports "ab".
TEST_P(SrtTimeRejects, NamesTheFirstBadPiece) {
  EXPECT_THROW_MSG(SrtTimeToMs(GetParam().text), ConvertError,
                   std::string("'") + GetParam().piece + "' is not a valid integer value");
}

// The quoted piece is what was cut out, padding included: "5a" appears as "5a0". "00:0" passes its
// minutes as "0" and fails on the empty seconds. Positions count UTF-16 units, so an emoji after
// "0" is cut in half and its high surrogate appears as three bytes.
INSTANTIATE_TEST_SUITE_P(Stamps, SrtTimeRejects,
                         ::testing::Values(BadTimeCase{"Empty", "", ""},
                                           BadTimeCase{"OneDigitHours", "1:02:03,456", "1:"},
                                           BadTimeCase{"CutShort", "00:0", ""},
                                           BadTimeCase{"LetterInSeconds", "00:00:0a,000", "0a"},
                                           BadTimeCase{"LetterInPaddedMs", "00:00:00,5a", "5a0"},
                                           BadTimeCase{"LetterAloneInMs", "00:00:00,a", "a00"},
                                           BadTimeCase{"EveryPieceBad", "ab:cd:ef,ghi", "ab"},
                                           BadTimeCase{"NonAsciiInMs", "00:00:00,\xC3\xA9",
                                                       "\xC3\xA9"
                                                       "00"},
                                           BadTimeCase{"HalfASurrogatePairInHours",
                                                       "0\xF0\x9F\x99\x82:00:00,000",
                                                       "0\xED\xA0\xBD"}),
                         testing::CaseName());

}  // namespace
}  // namespace kestrum
