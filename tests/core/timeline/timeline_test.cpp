// The timeline picture as data: the axis, the cues per column and their
// legend, the blocks as bands, the short ones flagged, the long silences, and
// what a block's tooltip says.
#include "core/timeline/timeline.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/timeline/block_bands.h"
#include "core/timeline/cue_density.h"
#include "core/timeline/cue_legend.h"
#include "core/timeline/silences.h"
#include "core/timeline/timeline_axis.h"
#include "core/timeline/timeline_layout.h"
#include "support/case_names.h"

namespace kestrum {
namespace {

constexpr Milliseconds kMinute = kMsPerMinute;

// Describes one axis and the ticks it must produce.
struct AxisCase {
  std::string name;
  Milliseconds end;
  // The grid step that was asked for. Drawn ticks lie on multiples of it.
  std::int64_t minutes;
  // In pixels, like the spacings passed to AxisTicks.
  double width;
  std::size_t ticks;
  // Distance in minutes between drawn ticks: the grid step times the smallest factor that keeps
  // them from crowding.
  std::int64_t tickStepMinutes;
  // Distance in minutes between labelled ticks, a wider one because text needs more room than a
  // line.
  std::int64_t labelStepMinutes;
};

class Axis : public ::testing::TestWithParam<AxisCase> {};

// Checks the exact steps from the table and also the two spacing rules themselves, so a wrong
// number in a row cannot hide crowded ticks.
TEST_P(Axis, TicksTheGridAndLabelsWithoutCrowding) {
  const AxisCase& c = GetParam();
  // The axis starts 10 pixels from the left, which is why the first tick is expected at 10 and not
  // at 0.
  const TimeScale scale{c.end, 10, c.width};
  // Ticks must be at least 4 pixels apart and labels at least 64.
  const std::vector<AxisTick> ticks = AxisTicks(scale, c.minutes, 4, 64);
  ASSERT_EQ(ticks.size(), c.ticks);
  EXPECT_EQ(ticks.front().at, 0);
  EXPECT_DOUBLE_EQ(ticks.front().x, 10);
  EXPECT_TRUE(ticks.front().labelled);
  // Far enough to the left for the first label to pass the spacing check.
  double lastLabel = -1000;
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    const Milliseconds at = static_cast<Milliseconds>(i) * c.tickStepMinutes * kMinute;
    EXPECT_EQ(ticks[i].at, at) << i;
    EXPECT_LE(ticks[i].at, c.end);
    EXPECT_DOUBLE_EQ(ticks[i].x, scale.XOf(at));
    EXPECT_EQ(ticks[i].labelled, at % (c.labelStepMinutes * kMinute) == 0) << i;
    if (i > 0) {
      EXPECT_GE(ticks[i].x - ticks[i - 1].x, 4) << i;
    }
    if (ticks[i].labelled) {
      EXPECT_GE(ticks[i].x - lastLabel, 64) << i;
      lastLabel = ticks[i].x;
    }
  }
}

// For two hours by one minute, 64 / 5 = 12.8, and the next allowed factor is 20. For a hundred
// hours, a minute is 936 / 6000 = 0.156 pixels: 4 pixels need 25.6 steps, so 50 is taken, and 64
// pixels need about 410, so 500 is. Even an empty time line keeps its tick at zero.
INSTANTIATE_TEST_SUITE_P(Timeline, Axis,
                         ::testing::Values(
                             // 100 pixels a grid step: every tick labelled.
                             AxisCase{"AnHourBy10", 60 * kMinute, 10, 600, 7, 10, 10},
                             // The last grid line past the end is not drawn.
                             AxisCase{"TwentyFiveMinutesBy10", 25 * kMinute, 10, 600, 3, 10, 10},
                             // 5 pixels a step: each tick drawn, every 20th labelled.
                             AxisCase{"TwoHoursBy1", 120 * kMinute, 1, 600, 121, 1, 20},
                             // A tenth of a pixel a step: every 50th drawn, every 500th labelled.
                             AxisCase{"HundredHoursBy1", 6000 * kMinute, 1, 936, 121, 50, 500},
                             AxisCase{"NinetyMinutesBy100", 90 * kMinute, 100, 300, 1, 100, 100},
                             AxisCase{"Empty", 0, 10, 600, 1, 10, 10}),
                         testing::CaseName());

// The result is the smallest of 1, 2, 5, 10, 20 and so on that, times the first argument, reaches
// the second: 20 * 2 = 40 is too little, 20 * 5 = 100 will do. With a width of zero no factor
// could reach it, and 1 is returned in place of an endless search.
TEST(Axis, StepsGrowOneTwoFive) {
  EXPECT_EQ(StepReaching(100, 64), 1);
  EXPECT_EQ(StepReaching(40, 64), 2);
  EXPECT_EQ(StepReaching(20, 64), 5);
  EXPECT_EQ(StepReaching(7, 64), 10);
  EXPECT_EQ(StepReaching(0.5, 64), 200);
  EXPECT_EQ(StepReaching(0, 64), 1);
}

// Each column covers 1000 ms, its start included and its end not, so 999 falls in column 0 and
// 1000 in column 1. Ends outside the axis go to the nearest column: -5 joins the first, and 10000
// and 12000 join the last, which makes three in each. No columns gives an empty list, and an end
// of zero gives zeros.
TEST(CueDensity, CountsTheCuesEndingInEachColumn) {
  const std::vector<Milliseconds> ends = {0, 999, 1000, 5000, 9999, 10000, -5, 12000};
  EXPECT_EQ(CueDensity(ends, 10000, 10), (std::vector<std::int32_t>{3, 1, 0, 0, 0, 1, 0, 0, 0, 3}));
  EXPECT_TRUE(CueDensity(ends, 10000, 0).empty());
  EXPECT_EQ(CueDensity({}, 0, 3), (std::vector<std::int32_t>{0, 0, 0}));
}

TEST(CueDensity, LeavesASilenceEmpty) {
  // Cues every ten seconds for ten minutes, thirty silent, ten more of cues.
  std::vector<Milliseconds> ends;
  // Ends at 5, 15, 25 seconds and so on put six cues in a minute, and none on the border between
  // two columns.
  for (Milliseconds at = 5000; at < 10 * kMinute; at += 10000) ends.push_back(at);
  for (Milliseconds at = 40 * kMinute + 5000; at < 50 * kMinute; at += 10000) ends.push_back(at);
  // Fifty columns over fifty minutes: one column is one minute.
  const std::vector<std::int32_t> columns = CueDensity(ends, 50 * kMinute, 50);
  for (std::size_t minute = 0; minute < columns.size(); ++minute) {
    const bool silent = minute >= 10 && minute < 40;
    EXPECT_EQ(columns[minute], silent ? 0 : 6) << minute;
  }
}

// The height is the root of the count over the largest count, from 0 to 1: one cue of at most four
// gives 0.5, not 0.25, so that small counts stay visible. A largest count of zero gives 0 and no
// division.
TEST(CueDensity, HeightsGrowByTheSquareRoot) {
  EXPECT_DOUBLE_EQ(DensityHeight(0, 5), 0);
  EXPECT_DOUBLE_EQ(DensityHeight(5, 5), 1);
  EXPECT_DOUBLE_EQ(DensityHeight(1, 4), 0.5);
  EXPECT_DOUBLE_EQ(DensityHeight(3, 0), 0);
}

struct ShortCase {
  std::string name;
  Milliseconds length;
  std::int64_t minutes;
  bool isShort;
};

class ShortBlock : public ::testing::TestWithParam<ShortCase> {};

// For ten minutes the limit is 60000 ms, and a block of exactly that length is not short.
TEST_P(ShortBlock, IsUnderATenthOfTheMinutes) {
  const ShortCase& c = GetParam();
  // Starts away from zero, so a check that looked at the end time instead of the length would
  // fail.
  const TimelineBlock block{.number = 1, .start = 7000, .end = 7000 + c.length};
  EXPECT_EQ(IsShortBlock(block, c.minutes), c.isShort);
}

INSTANTIATE_TEST_SUITE_P(Timeline, ShortBlock,
                         ::testing::Values(ShortCase{"OneCue", 3000, 10, true},
                                           ShortCase{"JustUnder", 59999, 10, true},
                                           ShortCase{"ATenth", 60000, 10, false},
                                           ShortCase{"Whole", 10 * kMinute, 10, false},
                                           ShortCase{"ByOneMinute", 5999, 1, true},
                                           ShortCase{"TenSecondsByOne", 6000, 1, false},
                                           ShortCase{"Empty", 0, 1, true}),
                         testing::CaseName());

// Block 2 begins five seconds after block 1 ends. Block 3 holds one cue of three seconds at 33:20,
// about thirteen minutes after block 2, and is thus both short and very narrow.
std::vector<TimelineBlock> TwoBlocksASilenceAndOneCue() {
  return {{.number = 1, .start = 0, .end = 10 * kMinute, .cues = 120},
          {.number = 2, .start = 10 * kMinute + 5000, .end = 20 * kMinute + 5000, .cues = 130},
          {.number = 3, .start = 2000000, .end = 2003000, .cues = 1}};
}

// Forty minutes on 400 pixels make 10 pixels a minute. Block 1 therefore runs from 10 to 110, and
// block 2 starts five seconds later at 110.833. Shades alternate by position in the list, starting
// with 0.
TEST(BlockBands, LieWhereTheirBlocksLieInTurnsOfTwoColours) {
  const TimeScale scale{40 * kMinute, 10, 400};
  const std::vector<BlockBand> bands = BlockBands(TwoBlocksASilenceAndOneCue(), scale, 10);
  ASSERT_EQ(bands.size(), 3u);
  EXPECT_DOUBLE_EQ(bands[0].x0, 10);
  EXPECT_DOUBLE_EQ(bands[0].x1, 110);
  EXPECT_NEAR(bands[1].x0, 110.833, 0.001);
  EXPECT_NEAR(bands[1].x1, 210.833, 0.001);
  // Three seconds are half a pixel here: drawn the narrowest a band gets.
  EXPECT_NEAR(bands[2].x0, 343.333, 0.001);
  EXPECT_DOUBLE_EQ(bands[2].x1, bands[2].x0 + kMinimumBandWidth);
  EXPECT_EQ((std::vector<int>{bands[0].shade, bands[1].shade, bands[2].shade}),
            (std::vector<int>{0, 1, 0}));
  EXPECT_EQ((std::vector<bool>{bands[0].isShort, bands[1].isShort, bands[2].isShort}),
            (std::vector<bool>{false, false, true}));
  // A band refers to its block by index, not by the block's number, which starts at 1.
  for (std::size_t i = 0; i < bands.size(); ++i) EXPECT_EQ(bands[i].block, i);
}

// The last argument is how many pixels the pointer may miss by. Band 2 starts at 343.333, so 341
// still finds it at a distance of 2.333. The first band starts at 10: 8 is near enough and 5 is
// not.
TEST(BlockBands, AreFoundUnderThePointerOrNearIt) {
  const std::vector<BlockBand> bands =
      BlockBands(TwoBlocksASilenceAndOneCue(), TimeScale{40 * kMinute, 10, 400}, 10);
  EXPECT_EQ(BandAt(bands, 50, 3), 0u);
  EXPECT_EQ(BandAt(bands, 150, 3), 1u);
  EXPECT_EQ(BandAt(bands, 344, 3), 2u);
  EXPECT_EQ(BandAt(bands, 341, 3), 2u);  // a narrow band is easy to miss
  EXPECT_EQ(BandAt(bands, 300, 3), std::nullopt);
  EXPECT_EQ(BandAt(bands, 8, 3), 0u);
  EXPECT_EQ(BandAt(bands, 5, 3), std::nullopt);
  EXPECT_EQ(BandAt({}, 5, 3), std::nullopt);
}

// The last second starts at about 409.8 pixels, where the axis ends at 410. Widening to the right
// would leave the axis, so the band keeps its right edge there and grows to the left.
TEST(BlockBands, KeepTheNarrowestWidthWithinTheAxis) {
  const std::vector<TimelineBlock> blocks = {
      {.number = 1, .start = 0, .end = 39 * kMinute, .cues = 400},
      {.number = 2, .start = 40 * kMinute - 1000, .end = 40 * kMinute, .cues = 1}};
  const std::vector<BlockBand> bands = BlockBands(blocks, TimeScale{40 * kMinute, 10, 400}, 10);
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_DOUBLE_EQ(bands[1].x1, 410);
  EXPECT_DOUBLE_EQ(bands[1].x0, 410 - kMinimumBandWidth);
  EXPECT_TRUE(bands[1].isShort);
}

// A one-cue block just after a long one overlaps it once widened: drawn on
// top, it is the one the pointer finds there.
TEST(BlockBands, AShortBandOnALongOneIsFoundFirst) {
  const std::vector<TimelineBlock> blocks = {
      {.number = 1, .start = 60000, .end = 30 * kMinute, .cues = 300},
      {.number = 2, .start = 30 * kMinute - 2000, .end = 30 * kMinute - 1000, .cues = 1},
      {.number = 3, .start = 30 * kMinute, .end = 40 * kMinute, .cues = 100}};
  // At 10 pixels a minute, block 1 ends at 300, block 2 starts at 299.667 and block 3 starts at
  // 300.
  const std::vector<BlockBand> bands = BlockBands(blocks, TimeScale{40 * kMinute, 0, 400}, 10);
  // Makes sure that the bands do overlap; without this the lookups below would show nothing.
  ASSERT_GT(bands[0].x1, bands[1].x0);
  // This point is at 300.667, inside block 3's band as well, so a lookup that took the last band
  // found would give 2.
  EXPECT_EQ(BandAt(bands, bands[1].x0 + 1, 3), 1u);
  EXPECT_EQ(BandAt(bands, bands[1].x1 - 0.5, 3), 1u);  // over block 3's start too
  EXPECT_EQ(BandAt(bands, 100, 3), 0u);
  EXPECT_EQ(BandAt(bands, 350, 3), 2u);
}

struct SilenceCase {
  std::string name;
  std::vector<Milliseconds> cueEnds;
  std::int64_t minutes;
  // The start and end of each expected silence, in order of time.
  std::vector<std::pair<Milliseconds, Milliseconds>> silences;
};

class LongSilence : public ::testing::TestWithParam<SilenceCase> {};

// The comparison is strict, and the stretch before the first cue counts as well, measured from
// zero.
TEST_P(LongSilence, IsAStretchOfMoreThanTheMinutesWithoutACueEnding) {
  const SilenceCase& c = GetParam();
  Timeline timeline;
  timeline.thresholdMinutes = c.minutes;
  timeline.cueEnds.assign(c.cueEnds.begin(), c.cueEnds.end());
  std::vector<std::pair<Milliseconds, Milliseconds>> found;
  for (const Silence& silence : LongSilences(timeline))
    found.emplace_back(silence.start, silence.end);
  EXPECT_EQ(found, c.silences);
}

// In OutOfOrderCues the end at 90000 comes after one at 30 minutes and is ignored, since gaps are
// measured from the latest end so far; otherwise a second silence would open at 90000.
// MinutesBeyondAnyTimeLine has a threshold that does not fit into milliseconds, which must give no
// silence instead of an overflow. In CuesBeforeZero the silence starts at 0, not at -5000.
INSTANTIATE_TEST_SUITE_P(
    Timeline, LongSilence,
    ::testing::Values(
        SilenceCase{"None", {}, 10, {}},
        SilenceCase{
            "OneInTheMiddle",
            {60000, 120000, 120000 + 10 * kMinute + 1, 130 * 60000},
            10,
            {{120000, 120000 + 10 * kMinute + 1}, {120000 + 10 * kMinute + 1, 130 * 60000}}},
        SilenceCase{"ExactlyTheMinutesIsNone", {60000, 60000 + 10 * kMinute}, 10, {}},
        SilenceCase{
            "ALateStartIsSilentFromZero", {25 * kMinute, 26 * kMinute}, 10, {{0, 25 * kMinute}}},
        // A cue read late that ends early neither opens a silence nor ends one.
        SilenceCase{"OutOfOrderCues",
                    {60000, 30 * kMinute, 90000, 31 * kMinute},
                    10,
                    {{60000, 30 * kMinute}}},
        SilenceCase{"ByOneMinute", {60000, 120000, 180001}, 1, {{120000, 180001}}},
        SilenceCase{"MinutesBeyondAnyTimeLine", {0, 100 * 60 * kMinute}, INT64_MAX, {}},
        SilenceCase{"CuesBeforeZero", {-5000, 5 * kMinute}, 1, {{0, 5 * kMinute}}}),
    testing::CaseName());

// 2103000 - 543000 = 1560000 ms, which is 26 minutes. The label rounds down, so one millisecond
// short of eleven minutes is still "10 min".
TEST(LongSilence, IsLabelledWithItsWholeMinutes) {
  const Silence silence{.start = 543000, .end = 2103000};
  EXPECT_EQ(SilenceLabel(silence), "26 min");
  EXPECT_EQ(SilenceSummary(silence), "Silence: 00:09:03 - 00:35:03, 26 min");
  EXPECT_EQ(SilenceLabel({.start = 0, .end = 10 * kMinute + 59999}), "10 min");
}

struct LegendCase {
  std::string name;
  Milliseconds end;
  // The number of bars across the picture; the end divided by it is the time that one bar covers.
  int columns;
  // The largest count in a column, which the tallest bar stands for.
  std::int32_t most;
  std::string legend;
};

class CueBarLegend : public ::testing::TestWithParam<LegendCase> {};

TEST_P(CueBarLegend, SaysWhatABarsHeightCounts) {
  const LegendCase& c = GetParam();
  EXPECT_EQ(CueLegend(c.end, c.columns, c.most), c.legend);
}

// Two hours over 936 columns are 7692 ms a bar, shown as 7.7 s, while a whole 10 s is written
// without a decimal. A clip of one second has about 1.1 ms a bar and is raised to 0.1 s. The case
// of no columns checks that nothing is divided by zero.
INSTANTIATE_TEST_SUITE_P(
    Timeline, CueBarLegend,
    ::testing::Values(
        LegendCase{"AFilm", 2 * 60 * kMinute, 936, 12, "Cue bars: cues per 7.7 s, tallest 12"},
        LegendCase{"TenSecondsAreWhole", 9360000, 936, 3, "Cue bars: cues per 10 s, tallest 3"},
        LegendCase{"ALongOne", 10 * 60 * kMinute, 900, 40, "Cue bars: cues per 40 s, tallest 40"},
        LegendCase{"AShortClipGetsATenthAtLeast", 1000, 900, 1,
                   "Cue bars: cues per 0.1 s, tallest 1"},
        LegendCase{"Nothing", 0, 0, 0, "Cue bars: cues per 0.1 s, tallest 0"}),
    testing::CaseName());

// The latest cue end is not the last in the list here, so the whole list has to be searched.
// Blocks count too: one that ends at 95000 moves the end past the cues.
TEST(TimelineEnd, IsTheLatestEnd) {
  Timeline timeline;
  EXPECT_EQ(TimelineEnd(timeline), 0);
  timeline.cueEnds = {5000, 90000, 3000};
  EXPECT_EQ(TimelineEnd(timeline), 90000);
  timeline.blocks = {{.number = 1, .start = 0, .end = 95000}};
  EXPECT_EQ(TimelineEnd(timeline), 95000);
}

TEST(BlockCounts, CountWordsAndUtf16Units) {
  // The double blank adds no word, but both of its blanks count as characters.
  const std::vector<std::string_view> texts = {"Hello  there", "\xC3\xA9 \xF0\x9F\x98\x80"};
  EXPECT_EQ(WordCount(texts), 4);
  // 12 + the blank that joins them + é, a blank and an emoji's two units.
  EXPECT_EQ(CharacterCount(texts), 17);
  EXPECT_EQ(WordCount({}), 0);
  EXPECT_EQ(CharacterCount({}), 0);
}

// Clock times drop the milliseconds instead of rounding, so 3723999 stays at 01:02:03. Hours may
// grow to three digits, and a negative time is shown as zero. A count of one takes the singular,
// "1 cue".
TEST(BlockSummary, TellsTimesAndCounts) {
  EXPECT_EQ(ClockOf(0), "00:00:00");
  EXPECT_EQ(ClockOf(3723999), "01:02:03");
  EXPECT_EQ(ClockOf(360000000), "100:00:00");
  EXPECT_EQ(ClockOf(-5), "00:00:00");
  EXPECT_EQ(BlockSummary({.number = 3,
                          .start = 20 * kMinute,
                          .end = 30 * kMinute + 500,
                          .cues = 1,
                          .words = 2,
                          .characters = 11}),
            "Block 3: 00:20:00 - 00:30:00\n1 cue, 2 words, 11 characters");
}

// The rows must keep their order at any of these heights, including 40, which is too low to hold
// them.
TEST(TimelineLayout, StacksTitleCuesBlocksAndAxis) {
  for (double height : {200.0, 330.0, 40.0, 1000.0}) {
    const TimelineRows rows = LayoutTimeline(1000, height, 60000);
    EXPECT_DOUBLE_EQ(rows.scale.left, kTimelineMargin);
    EXPECT_DOUBLE_EQ(rows.scale.left + rows.scale.width, 1000 - kTimelineMargin);
    EXPECT_LT(rows.titleBaseline, rows.cuesTop);
    // The cue bars keep at least 24 pixels even when the picture is too low, and the rows then run
    // past its bottom edge.
    EXPECT_GE(rows.cuesBottom - rows.cuesTop, 24);
    EXPECT_LT(rows.cuesBottom, rows.bandsTop);
    EXPECT_LT(rows.bandsTop, rows.bandsBottom);
    EXPECT_LT(rows.bandsBottom, rows.tickBottom);
    EXPECT_LT(rows.tickBottom, rows.labelBaseline);
    // Only from this height on must the whole stack fit inside the picture.
    if (height >= 200) {
      EXPECT_LE(rows.labelBaseline, height);
      // Beyond 19 pixels for the title and 6 below the labels, the room left at the top and at the
      // bottom must be equal to within half a pixel, which centres the stack.
      EXPECT_NEAR(rows.titleBaseline - 19, height - rows.labelBaseline - 6, 0.5);
    }
  }
}

// The first title has one cue and one block, in the singular; a second cue then brings the plural.
// An empty film name drops its colon as well, and the note on silences is added only when the flag
// is set.
TEST(TimelineLayout, TitlesTheFilmAndItsMerge) {
  Timeline timeline;
  timeline.thresholdMinutes = 5;
  timeline.cueEnds = {1000};
  timeline.blocks = {{.number = 1}};
  EXPECT_EQ(TimelineTitle("film", timeline), "film: 1 cue, 1 block of 5 minutes");
  timeline.cueEnds.push_back(2000);
  timeline.skipSilences = true;
  EXPECT_EQ(TimelineTitle("", timeline), "2 cues, 1 block of 5 minutes, silences skipped");
}

}  // namespace
}  // namespace kestrum
