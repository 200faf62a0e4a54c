// Skipping silences: each block counts its minutes from the multiple before
// its own first cue instead of from 00:00:00, and where no block starts past
// the boundary the count from 00:00:00 gives it, the blocks stay the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "core/base/errors.h"
#include "core/srt/srt_reader.h"
#include "core/text/srt_time.h"
#include "support/case_names.h"
#include "support/merged.h"

namespace kestrum {
namespace {

using testing::Condense;
using testing::Merged;
using Lines = std::vector<std::string>;

MergeSettings ByTheClock(std::int64_t threshold) { return {.threshold = threshold}; }
MergeSettings SkippingSilences(std::int64_t threshold) {
  return {.threshold = threshold, .skipSilences = true};
}

// A cue at 9:00, then nothing until 34:00.
constexpr std::string_view kLongSilence =
    "1\n00:08:00,000 --> 00:09:00,000\nA\n\n"
    "2\n00:34:00,000 --> 00:35:00,000\nB\n\n"
    "3\n00:35:30,000 --> 00:36:00,000\nC\n\n"
    "4\n00:36:30,000 --> 00:37:00,000\nD\n\n"
    "5\n00:38:00,000 --> 00:39:00,000\nE\n\n"
    "6\n00:39:30,000 --> 00:40:00,500\nF\n\n"
    "7\n00:41:00,000 --> 00:42:00,000\nG\n\n";

struct SkipCase {
  const char* name;
  std::string source;
  std::int64_t threshold;
  Lines byTheClock;  // the default blocks
  Lines skipping;    // with silences skipped
};

class SkipSilences : public ::testing::TestWithParam<SkipCase> {};

TEST_P(SkipSilences, CountsEachBlockFromItsOwnStart) {
  const SkipCase& row = GetParam();
  const Merged clock = Condense(row.source, ByTheClock(row.threshold));
  const Merged skipping = Condense(row.source, SkippingSilences(row.threshold));
  EXPECT_EQ(clock.lines, row.byTheClock);
  EXPECT_EQ(skipping.lines, row.skipping);
  EXPECT_EQ(skipping.cues, clock.cues);
  EXPECT_EQ(skipping.blocks, static_cast<std::int32_t>(row.skipping.size() / 4));
}

INSTANTIATE_TEST_SUITE_P(Cases, SkipSilences,
                         ::testing::Values(
                             // Subtitles from 01:00:00: six boundaries lie behind the first cue.
                             SkipCase{"LateStart",
                                      "1\n01:00:00,000 --> 01:00:02,000\nA\n\n"
                                      "2\n01:04:00,000 --> 01:04:02,000\nB\n\n"
                                      "3\n01:08:00,000 --> 01:08:02,000\nC\n\n"
                                      "4\n01:12:00,000 --> 01:12:02,000\nD\n\n"
                                      "5\n01:15:00,000 --> 01:15:02,000\nE\n\n",
                                      10,
                                      {"1", "01:00:00,000 --> 01:00:02,000", "A", "",  //
                                       "2", "01:04:00,000 --> 01:04:02,000", "B", "",  //
                                       "3", "01:08:00,000 --> 01:08:02,000", "C", "",  //
                                       "4", "01:12:00,000 --> 01:12:02,000", "D", "",  //
                                       "5", "01:15:00,000 --> 01:15:02,000", "E", ""},
                                      {"1", "01:00:00,000 --> 01:12:02,000", "A B C D", "",  //
                                       "2", "01:15:00,000 --> 01:15:02,000", "E", ""}},
                             // The block holding the silence ends with the cue after it, as by the
                             // clock; the next one runs to the multiple after its own start.
                             SkipCase{"LongSilence",
                                      std::string(kLongSilence),
                                      10,
                                      {"1", "00:08:00,000 --> 00:35:00,000", "A B", "",  //
                                       "2", "00:35:30,000 --> 00:36:00,000", "C",   "",  //
                                       "3", "00:36:30,000 --> 00:37:00,000", "D",   "",  //
                                       "4", "00:38:00,000 --> 00:40:00,500", "E F", "",  //
                                       "5", "00:41:00,000 --> 00:42:00,000", "G",   ""},
                                      {"1", "00:08:00,000 --> 00:35:00,000", "A B", "",      //
                                       "2", "00:35:30,000 --> 00:40:00,500", "C D E F", "",  //
                                       "3", "00:41:00,000 --> 00:42:00,000", "G", ""}},
                             // A block whose first cue starts on a multiple runs to the next one,
                             // and a cue ending on that one does not close it.
                             SkipCase{"StartOnAMultiple",
                                      "1\n00:00:01,000 --> 00:09:00,000\nA\n\n"
                                      "2\n00:09:30,000 --> 00:10:00,500\nB\n\n"
                                      "3\n00:20:00,000 --> 00:20:05,000\nC\n\n"
                                      "4\n00:25:00,000 --> 00:29:59,000\nD\n\n"
                                      "5\n00:29:59,000 --> 00:30:00,000\nE\n\n"
                                      "6\n00:30:00,000 --> 00:30:00,001\nF\n\n",
                                      10,
                                      {"1", "00:00:01,000 --> 00:10:00,500", "A B", "",  //
                                       "2", "00:20:00,000 --> 00:20:05,000", "C", "",    //
                                       "3", "00:25:00,000 --> 00:30:00,001", "D E F", ""},
                                      {"1", "00:00:01,000 --> 00:10:00,500", "A B", "",  //
                                       "2", "00:20:00,000 --> 00:30:00,001", "C D E F", ""}},
                             // A cue that starts before the block before it ended opens a block
                             // that runs to the next boundary, not one that closes at once.
                             SkipCase{"OverlappingCueAfterABoundary",
                                      "1\n00:00:01,000 --> 00:09:58,000\nA\n\n"
                                      "2\n00:09:58,000 --> 00:10:01,000\nB\n\n"
                                      "3\n00:09:59,000 --> 00:10:03,000\nC\n\n"
                                      "4\n00:15:00,000 --> 00:20:00,500\nD\n\n"
                                      "5\n00:21:00,000 --> 00:21:02,000\nE\n\n",
                                      10,
                                      {"1", "00:00:01,000 --> 00:10:01,000", "A B", "",  //
                                       "2", "00:09:59,000 --> 00:20:00,500", "C D", "",  //
                                       "3", "00:21:00,000 --> 00:21:02,000", "E", ""},
                                      {"1", "00:00:01,000 --> 00:10:01,000", "A B", "",  //
                                       "2", "00:09:59,000 --> 00:20:00,500", "C D", "",  //
                                       "3", "00:21:00,000 --> 00:21:02,000", "E", ""}},
                             // No silence: the default blocks, in one-minute blocks as well.
                             SkipCase{"NoSilence",
                                      "1\n00:00:00,000 --> 00:00:40,000\none\n\n"
                                      "2\n00:00:40,000 --> 00:01:20,000\ntwo\n\n"
                                      "3\n00:01:20,000 --> 00:02:00,000\nthree\n\n"
                                      "4\n00:02:00,000 --> 00:02:40,000\nfour\n\n"
                                      "5\n00:02:40,000 --> 00:03:20,000\nfive\n\n",
                                      1,
                                      {"1", "00:00:00,000 --> 00:01:20,000", "one two", "",     //
                                       "2", "00:01:20,000 --> 00:02:40,000", "three four", "",  //
                                       "3", "00:02:40,000 --> 00:03:20,000", "five", ""},
                                      {"1", "00:00:00,000 --> 00:01:20,000", "one two", "",     //
                                       "2", "00:01:20,000 --> 00:02:40,000", "three four", "",  //
                                       "3", "00:02:40,000 --> 00:03:20,000", "five", ""}}),
                         testing::CaseName());

// Thresholds whose unit is no positive number of milliseconds have no
// multiples to skip to; huge ones put the whole film in one block.
TEST(SkipSilences, AbsurdThresholdsMergeAsByTheClock) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  for (std::int64_t threshold : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{-100},
                                 std::numeric_limits<std::int64_t>::min(), kMax,
                                 kMax / kMsPerMinute, std::int64_t{1} << 40}) {
    const Merged clock = Condense(kLongSilence, ByTheClock(threshold));
    const Merged skipping = Condense(kLongSilence, SkippingSilences(threshold));
    EXPECT_EQ(skipping.lines, clock.lines) << threshold;
    EXPECT_EQ(skipping.blocks, clock.blocks) << threshold;
  }
}

TEST(SkipSilences, TheMergeByAThresholdIsTheDefaultRule) {
  const Merged byThreshold = Condense(kLongSilence, 10);
  EXPECT_EQ(byThreshold.lines, Condense(kLongSilence, ByTheClock(10)).lines);
  EXPECT_NE(byThreshold.lines, Condense(kLongSilence, SkippingSilences(10)).lines);
}

// "hh:mm:ss,mmm".
std::string Time(std::int64_t ms) {
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld,%03lld",
                static_cast<long long>(ms / 3600000), static_cast<long long>(ms / 60000 % 60),
                static_cast<long long>(ms / 1000 % 60), static_cast<long long>(ms % 1000));
  return text;
}

// Two hours of dialogue without a pause longer than a few seconds: cues of
// uneven lengths, some overlapping the one before.
std::string TalkativeFilm() {
  std::string srt;
  std::int64_t start = 1500;
  for (std::int64_t cue = 1; start < std::int64_t{2} * 3600000; ++cue) {
    const std::int64_t length = 900 + cue * 7919 % 4200;
    srt += std::to_string(cue) + "\n" + Time(start) + " --> " + Time(start + length) + "\nline " +
           std::to_string(cue) + "\n\n";
    start += cue % 9 == 0 ? length / 2 : length + cue * 104729 % 2500;
  }
  return srt;
}

TEST(SkipSilences, AFilmWithoutSilencesKeepsItsBlocksAtEveryThreshold) {
  const std::string film = TalkativeFilm();
  for (std::int64_t threshold = kMinimumThreshold; threshold <= kMaximumThreshold; ++threshold) {
    const Merged clock = Condense(film, ByTheClock(threshold));
    const Merged skipping = Condense(film, SkippingSilences(threshold));
    ASSERT_EQ(skipping.lines, clock.lines) << threshold;
  }
}

// The merge of one source by one rule: its lines, or the error it ends in.
struct Outcome {
  Lines lines;
  std::int32_t blocks = -1;
  std::string error;
};

Outcome MergedBy(const LineList& source, const MergeSettings& settings) {
  Outcome outcome;
  LineList result;
  try {
    outcome.blocks = CondenseLines(source, result, settings).blocks;
  } catch (const Error& error) {
    outcome.error = error.Message();
  }
  outcome.lines = testing::LinesOf(result);
  return outcome;
}

// The SRT files the repository keeps for its tests (the fuzzer's seeds: a
// first byte that picks the fuzzer's threshold, then the file).
std::vector<std::filesystem::path> SrtFixtures() {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(KESTRUM_SRT_FIXTURES)) {
    if (entry.path().extension() == ".srt") files.push_back(entry.path());
  }
  std::ranges::sort(files);
  return files;
}

LineList LoadedFixture(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  return testing::Loaded(std::string_view(bytes).substr(1));
}

TEST(SkipSilences, EverySrtFixtureWithoutLongSilencesKeepsItsBlocks) {
  // The fixtures with a silence longer than a block at all but the largest
  // threshold: from 9:00 to 34:00, and before a first cue at 01:36:29.
  const std::set<std::string> kSilent = {"gap-past-boundaries.srt", "webvtt-srt-body.srt"};
  const std::vector<std::filesystem::path> files = SrtFixtures();
  ASSERT_GE(files.size(), 20U);
  int severalBlocks = 0;
  for (const std::filesystem::path& file : files) {
    LineList source;
    try {
      source = LoadedFixture(file);
    } catch (const EncodingError&) {
      continue;  // not UTF-8: never merged
    }
    for (std::int64_t threshold : {1, 10, 100}) {
      const std::string where = file.filename().string() + " at " + std::to_string(threshold);
      const Outcome clock = MergedBy(source, ByTheClock(threshold));
      const Outcome skipping = MergedBy(source, SkippingSilences(threshold));
      if (kSilent.contains(file.filename().string()) && threshold < 100) {
        EXPECT_LT(skipping.blocks, clock.blocks) << where;
        continue;
      }
      EXPECT_EQ(skipping.lines, clock.lines) << where;
      EXPECT_EQ(skipping.blocks, clock.blocks) << where;
      EXPECT_EQ(skipping.error, clock.error) << where;
      severalBlocks += clock.blocks > 1 ? 1 : 0;
    }
  }
  EXPECT_GE(severalBlocks, 4);  // enough of them hold several blocks to tell
}

}  // namespace
}  // namespace kestrum
