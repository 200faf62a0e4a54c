// Time lines read by value: what is a time line, and the times it holds.
#include "core/srt/time_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/case_names.h"

namespace kestrum {
namespace {

struct TimeLineCase {
  const char* name;
  std::string line;
  // Whether the line is read as one that stands below a cue number. There the fixed positions are
  // enough: abcd00:00:02,000 is a time line with its end from the fifth character, while the same
  // line in text is not one.
  bool afterNumber;
  std::optional<Milliseconds> start;  // nothing: not a time line
  // Rows that are no time line fill this and the oddity with values that are not compared. 1234
  // hours are 4442400000 ms, more than 32 bits hold, so the type has to be wider.
  Milliseconds end;
  TimeLineOddity oddity;
};

class TimeLine : public ::testing::TestWithParam<TimeLineCase> {};

TEST_P(TimeLine, IsReadByValue) {
  const TimeLineCase& row = GetParam();
  const std::optional<TimeLineTimes> times = ReadTimeLine(row.line, row.afterNumber);
  ASSERT_EQ(times.has_value(), row.start.has_value());
  if (!times) return;
  EXPECT_EQ(times->start, *row.start);
  EXPECT_EQ(times->end, row.end);
  EXPECT_EQ(times->oddity, row.oddity);
}

constexpr auto kNone = TimeLineOddity::kNone;
constexpr auto kFields = TimeLineOddity::kFields;
constexpr auto kSeparators = TimeLineOddity::kSeparators;

// Values are in milliseconds: 00:02:04,08 is 124 s and 80 ms, so 124080, and a fraction of ,5 is
// 500 ms. A fourth fraction digit is cut, not rounded: 0:00:01,0509 gives 1050. Without hours,
// 01:02 is one minute and two seconds, but a bare 5 is no time at all. A start that does not read
// gives 0 and does not by itself refuse the line.
INSTANTIATE_TEST_SUITE_P(
    Lines, TimeLine,
    ::testing::Values(
        TimeLineCase{"Usual", "00:01:02,345 --> 00:01:04,000", false, 62345, 64000, kNone},
        TimeLineCase{"FullStops", "00:01:02.345 --> 00:01:04.000", false, 62345, 64000, kNone},
        TimeLineCase{"OneDigitHour", "0:00:03,120 --> 0:00:04,000", false, 3120, 4000, kFields},
        TimeLineCase{"OneDigitSeconds", "00:00:0,500 --> 00:00:1,000", false, 500, 1000, kFields},
        // Read the same at fixed places, so nothing is mended.
        TimeLineCase{"TwoDigitFraction", "00:02:04,08 --> 00:02:05,5", false, 124080, 125500,
                     kNone},
        TimeLineCase{"LongHours", "1234:00:00,456 --> 1234:00:01,000", false, 4442400456,
                     4442401000, kFields},
        TimeLineCase{"NoMilliseconds", "00:01:02 --> 00:01:03", false, 62000, 63000, kNone},
        TimeLineCase{"NoHours", "01:02,500 --> 01:03,000", false, 62500, 63000, kFields},
        TimeLineCase{"FourDigitFraction", "0:00:01,0509 --> 0:00:02,000", false, 1050, 2000,
                     kFields},
        TimeLineCase{"NoBlanksAroundArrow", "00:00:01,000-->00:00:02,000", false, 1000, 2000,
                     kSeparators},
        TimeLineCase{"Negative", "-00:00:06,843 --> -00:00:02,850", false, 0, 0,
                     TimeLineOddity::kNegative},
        TimeLineCase{"Settings", "0:00:01,000 --> 0:00:02,000 align:start", false, 1000, 2000,
                     kFields},
        TimeLineCase{"JunkRightAfterTheEnd", "0:00:01,000 --> 0:00:02,000x", false, std::nullopt, 0,
                     kNone},
        TimeLineCase{"NoHoursReadByValue", "01:02 --> 01:03,5", false, 62000, 63500, kFields},
        TimeLineCase{"Text", "She left at 10:30 -> 11:00, alone", false, std::nullopt, 0, kNone},
        TimeLineCase{"Dialogue", "- 10:30 -> 11:00", false, std::nullopt, 0, kNone},
        TimeLineCase{"OneTime", "00:00:01,000", false, std::nullopt, 0, kNone},
        TimeLineCase{"SecondsOnly", "5 --> 6", false, std::nullopt, 0, kNone},
        // Where the fixed positions read a line, their values stand.
        TimeLineCase{"HexadecimalPiece", "x1:00:00,000 --> 00:00:02,000", false, 3600000, 2000,
                     kNone},
        TimeLineCase{"UnreadableStart", "start --> 00:00:02,000", false, 0, 2000, kNone},
        TimeLineCase{"EndFromTheFifthAfterANumber", "abcd00:00:02,000", true, 0, 2000, kNone},
        TimeLineCase{"EndFromTheFifthInText", "abcd00:00:02,000", false, std::nullopt, 0, kNone}),
    testing::CaseName());

// By value 01:02,500 is 62500 ms, with 01 as the minutes, while the fixed places take the first
// two characters for the hours. A one-digit hour is odd in form but reads the same there, so
// placesDiffer cannot be told from the oddity alone.
TEST(TimeLine, SaysWhereTheFixedPlacesReadOtherTimes) {
  EXPECT_TRUE(ReadTimeLine("01:02,500 --> 01:03,000", false)->placesDiffer);
  EXPECT_FALSE(ReadTimeLine("0:00:01,000 --> 00:00:02,000", false)->placesDiffer);
  EXPECT_FALSE(ReadTimeLine("00:00:01,000 --> 00:00:02,000 X1:40", false)->placesDiffer);
}

// An unreadable start is returned as 0, which is also a real time; startKnown tells the two apart.
TEST(TimeLine, AStartThatDoesNotReadIsSaidSo) {
  EXPECT_FALSE(ReadTimeLine("start --> 00:00:02,000", false)->startKnown);
  EXPECT_TRUE(ReadTimeLine("00:00:01,000 --> 00:00:02,000", false)->startKnown);
}

}  // namespace
}  // namespace kestrum
