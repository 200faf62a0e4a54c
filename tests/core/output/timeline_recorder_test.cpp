// The timeline a merge draws as it runs: every cue's end, each block's times
// and counts, and the one-cue blocks that a silence leaves flagged.
#include "core/output/timeline_recorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/srt/srt_reader.h"
#include "core/timeline/block_bands.h"
#include "support/line_lists.h"

namespace kestrum {
namespace {

using testing::Loaded;

std::string Stamp(Milliseconds ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld,%03lld",
                static_cast<long long>(ms / 3600000), static_cast<long long>(ms / 60000 % 60),
                static_cast<long long>(ms / 1000 % 60), static_cast<long long>(ms % 1000));
  return text;
}

// A cue of two words every 30 seconds from `from` up to `to`, numbered on
// from `number`.
std::string Cues(int& number, Milliseconds from, Milliseconds to) {
  std::string srt;
  for (Milliseconds at = from; at < to; at += 30000) {
    srt += std::to_string(number++) + "\n" + Stamp(at) + " --> " + Stamp(at + 3000) +
           "\nHello there\n\n";
  }
  return srt;
}

// Nine minutes of talk, silence until 35:00, then talk up to 50:00.
std::string FilmWithASilence() {
  int number = 1;
  return Cues(number, 5000, 9 * kMsPerMinute) +
         Cues(number, 35 * kMsPerMinute, 50 * kMsPerMinute - 10000);
}

TEST(TimelineRecorder, DrawsEveryCueAndBlockAndHandsThemOn) {
  LineList merged;
  LineListSink lines(merged, Loaded(FilmWithASilence()));
  TimelineRecorder recorder(&lines);
  const CondenseCounts counts =
      CondenseLines(Loaded(FilmWithASilence()), recorder, MergeSettings{.threshold = 10});
  const Timeline& timeline = recorder.Recorded();
  EXPECT_EQ(timeline.thresholdMinutes, 10);
  EXPECT_FALSE(timeline.skipSilences);
  ASSERT_EQ(timeline.cueEnds.size(), static_cast<std::size_t>(counts.cues));
  EXPECT_EQ(timeline.cueEnds.front(), 8000);
  EXPECT_EQ(timeline.cueEnds.back(), 49 * kMsPerMinute + 33000);
  ASSERT_EQ(timeline.blocks.size(), static_cast<std::size_t>(counts.blocks));
  EXPECT_EQ(merged.Count(), 4 * counts.blocks);  // the lines went on too

  // The clock runs on through the silence: blocks 2 and 3 are one cue each.
  std::vector<bool> flagged;
  std::int32_t cues = 0;
  for (const TimelineBlock& block : timeline.blocks) {
    flagged.push_back(IsShortBlock(block, timeline.thresholdMinutes));
    cues += block.cues;
    EXPECT_EQ(block.words, 2 * block.cues);
    EXPECT_EQ(block.characters, 12 * block.cues - 1);
  }
  EXPECT_EQ(flagged, (std::vector<bool>{false, true, true, false, false}));
  EXPECT_EQ(cues, counts.cues);
  EXPECT_EQ(timeline.blocks[0].start, 5000);
  EXPECT_EQ(timeline.blocks[0].end, 35 * kMsPerMinute + 3000);
  EXPECT_EQ(timeline.blocks[1].cues, 1);
  EXPECT_EQ(timeline.blocks[1].start, 35 * kMsPerMinute + 30000);
}

TEST(TimelineRecorder, SkippingSilencesLeavesNoShortBlock) {
  TimelineRecorder recorder;
  CondenseLines(Loaded(FilmWithASilence()), recorder,
                MergeSettings{.threshold = 10, .skipSilences = true});
  const Timeline& timeline = recorder.Recorded();
  EXPECT_TRUE(timeline.skipSilences);
  ASSERT_FALSE(timeline.blocks.empty());
  for (const TimelineBlock& block : timeline.blocks) {
    EXPECT_FALSE(IsShortBlock(block, 10)) << block.number;
  }
}

TEST(TimelineRecorder, PlacesATimeBeforeZeroAtZero) {
  TimelineRecorder recorder;
  CondenseLines(Loaded("1\n-0:00:04,567 --> 00:00:02,000\nA\n\n"), recorder, 10);
  ASSERT_EQ(recorder.Recorded().blocks.size(), 1u);
  EXPECT_EQ(recorder.Recorded().blocks[0].start, 0);
  EXPECT_EQ(recorder.Recorded().blocks[0].end, 2000);
}

}  // namespace
}  // namespace kestrum
