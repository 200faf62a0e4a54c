#include "core/ttml/ttml_time.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace kestrum {
namespace {

struct TimeCase {
  std::string_view text;
  std::optional<Milliseconds> expected;
};

TtmlTiming Timing(std::string_view frameRate, std::string_view multiplier = "",
                  std::string_view tickRate = "") {
  return ReadTtmlTiming(frameRate, multiplier, "", tickRate);
}

class DefaultTiming : public ::testing::TestWithParam<TimeCase> {};

TEST_P(DefaultTiming, ReadsTheTime) {
  EXPECT_EQ(ParseTtmlTime(GetParam().text, TtmlTiming{}), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Forms, DefaultTiming,
    ::testing::Values(TimeCase{"00:00:01.500", 1500}, TimeCase{"01:02:03.004", 3723004},
                      TimeCase{"00:00:01.5", 1500}, TimeCase{"00:00:01.25", 1250},
                      TimeCase{"00:00:01.0005", 1001}, TimeCase{"00:00:01.2345", 1235},
                      TimeCase{"00:00:02", 2000}, TimeCase{"99:59:59.999", 359999999},
                      TimeCase{" 00:00:02 ", 2000},
                      // frames at the default 30 per second
                      TimeCase{"00:00:01:15", 1500}, TimeCase{"00:00:00:01", 33},
                      TimeCase{"12.5s", 12500}, TimeCase{"200ms", 200}, TimeCase{"3m", 180000},
                      TimeCase{"1h", 3600000}, TimeCase{"0.25h", 900000}, TimeCase{"60f", 2000},
                      // ticks are seconds when no rate is given
                      TimeCase{"3t", 3000},
                      // not times
                      TimeCase{"", std::nullopt}, TimeCase{"12", std::nullopt},
                      TimeCase{"12x", std::nullopt}, TimeCase{"1.s", std::nullopt},
                      TimeCase{"00:61:00", std::nullopt}, TimeCase{"00:00", std::nullopt},
                      TimeCase{"00:00:01,500", std::nullopt}, TimeCase{"-1s", std::nullopt},
                      TimeCase{"100h", std::nullopt}, TimeCase{"100:00:00", std::nullopt},
                      TimeCase{"00:00:01.", std::nullopt}, TimeCase{"00:00:01.5a", std::nullopt},
                      TimeCase{"00:00:01.a", std::nullopt}));

TEST(TtmlTiming, FramesFollowTheRateAndItsMultiplier) {
  EXPECT_EQ(ParseTtmlTime("00:00:01:12", Timing("24")), 1500);
  // 30 x 1000/1001 = 29.97 frames a second
  EXPECT_EQ(ParseTtmlTime("360f", Timing("30", "1000 1001")), 12012);
  EXPECT_EQ(ParseTtmlTime("00:00:00:10.1", ReadTtmlTiming("25", "", "2", "")), 420);
}

TEST(TtmlTiming, TicksFollowTheTickRateElseTheFrameRate) {
  EXPECT_EQ(ParseTtmlTime("12345t", Timing("", "", "10000000")), 1);
  EXPECT_EQ(ParseTtmlTime("150000000t", Timing("", "", "10000000")), 15000);
  EXPECT_EQ(ParseTtmlTime("50t", Timing("25")), 2000);
  EXPECT_EQ(ParseTtmlTime("50t", Timing("")), 50000);
}

TEST(TtmlTiming, RatesThatCannotBeReadKeepTheirDefaults) {
  const TtmlTiming timing = ReadTtmlTiming("fast", "1000", "0", "-5");
  EXPECT_EQ(timing.frameRate, 30);
  EXPECT_EQ(timing.subFrameRate, 1);
  EXPECT_EQ(timing.tickRate, 1);
}

}  // namespace
}  // namespace kestrum
