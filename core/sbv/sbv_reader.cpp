#include "core/sbv/sbv_reader.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/merge/cue_feed.h"
#include "core/merge/cue_merger.h"
#include "core/text/clock_time.h"
#include "core/text/text_helpers.h"

namespace kestrum {
namespace {

std::optional<CueTimes> SbvTimes(std::string_view line) {
  const auto times = ParseClockTimePair(line);
  if (!times) return std::nullopt;
  return CueTimes{times->start.ms, times->end.ms};
}

std::string SkipReason(std::string_view firstLine) {
  return "skipped a block that does not start with a time line: \"" + std::string(firstLine) + "\"";
}

constexpr std::string_view kTimeLineHint =
    "An SBV cue starts with a time line such as 0:00:01.000,0:00:03.500 and its text lines "
    "follow it up to an empty line.";

}  // namespace

bool ReadsAsSbv(const LineList& source) {
  for (LineList::Reader lines(source); !lines.AtEnd();) {
    const std::string_view line = TrimBlanks(lines.Next());
    if (line.empty()) continue;
    const auto times = ParseClockTimePair(line);
    return times && times->start.fractionDigits == 3 && times->end.fractionDigits == 3;
  }
  return false;
}

SourceMerge CondenseSbv(const LineList& source, BlockSink& sink, const MergeSettings& settings) {
  CueMerger merger(sink, settings, static_cast<std::size_t>(source.Count()));
  CueFeed feed(merger);
  SourceMerge merge;
  std::vector<std::string_view> texts;
  std::optional<CueTimes> cue;  // the cue being read
  const auto endCue = [&] {
    if (cue) feed.Cue(*cue, texts, true);
    cue.reset();
    texts.clear();
  };
  bool inSkipped = false;  // inside a block being skipped
  for (LineList::Reader lines(source); !lines.AtEnd();) {
    const std::string_view line = TrimBlanks(lines.Next());
    if (line.empty()) {
      endCue();
      inSkipped = false;
    } else if (const auto times = SbvTimes(line); times) {
      endCue();
      if (times->start > kLastSrtTime || times->end > kLastSrtTime) {
        merge.skipped.push_back(
            {lines.Index(), "skipped a cue timed past 99:59:59.999, the latest time SRT can hold"});
        inSkipped = true;
      } else {
        cue = times;
      }
    } else if (cue) {
      texts.push_back(line);
    } else if (!inSkipped) {
      merge.skipped.push_back({lines.Index(), SkipReason(line)});
      inSkipped = true;
    }
  }
  endCue();
  if (feed.Cues() == 0 && !merge.skipped.empty()) {
    ThrowNothingRead(merge.skipped.front(), merge.skipped.size(), "block",
                     std::string(kTimeLineHint));
  }
  merge.counts = feed.Finish();
  return merge;
}

}  // namespace kestrum
