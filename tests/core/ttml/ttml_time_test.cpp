/*
 * Checks how single TTML time expressions become milliseconds and which oddities are noted on the
 * way. ReadTtmlTiming turns the document's rate attributes into a TtmlTiming, which ParseTtmlTime
 * then uses to convert frames and ticks. One table runs under the default timing, and the single
 * tests vary the rates, frame counts past the rate and rates that cannot be read.
 */
#include "core/ttml/ttml_time.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace kestrum {
namespace {

struct TimeCase {
  std::string_view text;
  // Empty when the text is not a time.
  std::optional<Milliseconds> expected;
  // Compared as a whole, so an extra bit fails as well as a missing one. Rejected texts must leave
  // it 0: "00:00:01," notes no comma.
  std::uint8_t oddities = 0;  // the TtmlOddity bits the form is read with
};

// The tick rate is third here but fourth in ReadTtmlTiming, whose third argument is the sub-frame
// rate, left empty by this helper.
TtmlTiming Timing(std::string_view frameRate, std::string_view multiplier = "",
                  std::string_view tickRate = "") {
  return ReadTtmlTiming(frameRate, multiplier, "", tickRate);
}

// These are constexpr because a row may combine them: `kNoHours | kComma` is an int, and braces
// accept it for a std::uint8_t only as a constant that fits.
constexpr auto kBare = static_cast<std::uint8_t>(TtmlOddity::kBareSeconds);
constexpr auto kNoHours = static_cast<std::uint8_t>(TtmlOddity::kNoHours);
constexpr auto kComma = static_cast<std::uint8_t>(TtmlOddity::kCommaFraction);
constexpr auto kFrames = static_cast<std::uint8_t>(TtmlOddity::kFrameOutOfRange);

class DefaultTiming : public ::testing::TestWithParam<TimeCase> {};

TEST_P(DefaultTiming, ReadsTheTimeAndItsOddities) {
  TtmlOddities oddities;
  EXPECT_EQ(ParseTtmlTime(GetParam().text, TtmlTiming{}, oddities), GetParam().expected)
      << GetParam().text;
  EXPECT_EQ(oddities.bits, GetParam().oddities) << GetParam().text;
}

// Halves round up: 1.0005 s is 1000.5 ms, read as 1001. A frame number past the rate becomes the
// last frame, so both :30 and :99 give 1 s + 29/30 s = 1967. Hours may have nine digits; a tenth
// is rejected.
INSTANTIATE_TEST_SUITE_P(
    Forms, DefaultTiming,
    ::testing::Values(
        TimeCase{"00:00:01.500", 1500}, TimeCase{"01:02:03.004", 3723004},
        TimeCase{"00:00:01.5", 1500}, TimeCase{"00:00:01.25", 1250},
        TimeCase{"00:00:01.0005", 1001}, TimeCase{"00:00:01.2345", 1235},
        TimeCase{"00:00:02", 2000}, TimeCase{"99:59:59.999", 359999999},
        TimeCase{" 00:00:02 ", 2000},
        // frames at the default 30 per second
        TimeCase{"00:00:01:15", 1500}, TimeCase{"00:00:00:01", 33}, TimeCase{"12.5s", 12500},
        TimeCase{"200ms", 200}, TimeCase{"3m", 180000}, TimeCase{"1h", 3600000},
        TimeCase{"0.25h", 900000}, TimeCase{"60f", 2000},
        // ticks are seconds when no rate is given
        TimeCase{"3t", 3000},
        // hours of three digits and more
        TimeCase{"100:00:00.1", 360000100}, TimeCase{"100:00:00", 360000000},
        TimeCase{"1234:05:06.789", 4442706789}, TimeCase{"100h", 360000000},
        TimeCase{"999999999:59:59.999", kLastLongTime},
        // forms TTML does not allow, read as meant
        TimeCase{"19.764", 19764, kBare}, TimeCase{"12", 12000, kBare},
        TimeCase{"0:06.620", 6620, kNoHours}, TimeCase{"3:58.640", 238640, kNoHours},
        TimeCase{"00:00", 0, kNoHours}, TimeCase{"00:00:01,500", 1500, kComma},
        TimeCase{"0:06,62", 6620, kNoHours | kComma}, TimeCase{"00:00:01:30", 1967, kFrames},
        TimeCase{"00:00:01:99", 1967, kFrames},
        // not times
        TimeCase{"", std::nullopt}, TimeCase{"12x", std::nullopt}, TimeCase{"1.s", std::nullopt},
        TimeCase{"00:61:00", std::nullopt}, TimeCase{"00:61", std::nullopt},
        TimeCase{"-1s", std::nullopt}, TimeCase{"1000000000:00:00", std::nullopt},
        TimeCase{"1000000000h", std::nullopt}, TimeCase{"00:00:01.", std::nullopt},
        TimeCase{"00:00:01,", std::nullopt}, TimeCase{"00:00:01.5a", std::nullopt},
        TimeCase{"00:00:01.a", std::nullopt}, TimeCase{"00:00:01;500", std::nullopt}));

// 12/24 s adds 500 ms, and 360 frames at 29.97 take 12.012 s. In "10.1" the part after the dot
// counts sub-frames: 10 + 1/2 frames at 25 a second are 420 ms.
TEST(TtmlTiming, FramesFollowTheRateAndItsMultiplier) {
  EXPECT_EQ(ParseTtmlTime("00:00:01:12", Timing("24")), 1500);
  // 30 x 1000/1001 = 29.97 frames a second
  EXPECT_EQ(ParseTtmlTime("360f", Timing("30", "1000 1001")), 12012);
  EXPECT_EQ(ParseTtmlTime("00:00:00:10.1", ReadTtmlTiming("25", "", "2", "")), 420);
}

// At 25 frames the numbers run from 0 to 24, so 25 is read as 24: 1000 + 960. With two sub-frames
// they run from 0 to 1, so "10.2" is read as "10.1".
TEST(TtmlTiming, FrameCountsPastTheRateAreTheLastFrameOfTheSecond) {
  struct Case {
    std::string_view time;
    TtmlTiming timing;
    Milliseconds expected;
    bool odd;
  };
  const Case cases[] = {
      {"00:00:01:24", Timing("25"), 1960, false},
      {"00:00:01:25", Timing("25"), 1960, true},
      // 30 frames counted at 29.97 a second: the last is 29
      {"00:00:00:29", Timing("30", "1000 1001"), 968, false},
      {"00:00:00:30", Timing("30", "1000 1001"), 968, true},
      {"00:00:00:10.1", ReadTtmlTiming("25", "", "2", ""), 420, false},
      {"00:00:00:10.2", ReadTtmlTiming("25", "", "2", ""), 420, true},
  };
  for (const Case& row : cases) {
    // Made anew for each row, so a bit set by one time cannot reach the next check.
    TtmlOddities oddities;
    EXPECT_EQ(ParseTtmlTime(row.time, row.timing, oddities), row.expected) << row.time;
    EXPECT_EQ(oddities.Has(TtmlOddity::kFrameOutOfRange), row.odd) << row.time;
  }
}

// 12345 ticks at 10000000 a second are 1.2345 ms, rounded to 1. The last case would give about 25
// ms if the multiplier and sub-frame rate were applied to the default 30 frames; instead a tick
// stays a second.
TEST(TtmlTiming, TicksFollowTheTickRateElseTheFrameRate) {
  EXPECT_EQ(ParseTtmlTime("12345t", Timing("", "", "10000000")), 1);
  EXPECT_EQ(ParseTtmlTime("150000000t", Timing("", "", "10000000")), 15000);
  EXPECT_EQ(ParseTtmlTime("50t", Timing("25")), 2000);
  EXPECT_EQ(ParseTtmlTime("50t", Timing("")), 50000);
  EXPECT_EQ(ParseTtmlTime("340400000t", Timing("", "", "10000000")), 34040);
  // without a tick rate, ticks are sub-frames of the effective frame rate
  EXPECT_EQ(ParseTtmlTime("100t", ReadTtmlTiming("25", "", "2", "")), 2000);
  EXPECT_EQ(ParseTtmlTime("2997t", ReadTtmlTiming("30", "1000 1001", "", "")), 100000);
  // a multiplier or sub-frame rate alone names no frame rate
  EXPECT_EQ(ParseTtmlTime("3t", ReadTtmlTiming("", "1000 1001", "4", "")), 3000);
}

// Each argument fails differently: a word, a multiplier with one number instead of two, a zero and
// a negative number. None of them throws.
TEST(TtmlTiming, RatesThatCannotBeReadKeepTheirDefaults) {
  const TtmlTiming timing = ReadTtmlTiming("fast", "1000", "0", "-5");
  EXPECT_EQ(timing.frameRate, 30);
  EXPECT_EQ(timing.subFrameRate, 1);
  EXPECT_EQ(timing.tickRate, 1);
}

}  // namespace
}  // namespace kestrum
