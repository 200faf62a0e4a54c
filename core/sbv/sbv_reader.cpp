/*
 * Reads SBV captions by giving the shared timed-block merge the two functions it needs for them,
 * one that knows a time line and one that takes a text line.
 */
#include "core/sbv/sbv_reader.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/source/first_line.h"
#include "core/text/clock_time.h"
#include "core/text/text_helpers.h"
#include "core/timed_blocks/timed_blocks.h"

namespace kestrum {
namespace {

// An empty result tells the merge that the line is no time line.
std::optional<CueTimes> SbvTimes(std::string_view line) {
  const auto times = ParseClockTimePair(line);
  if (!times) return std::nullopt;
  return CueTimes{times->start.ms, times->end.ms};
}

void AddLine(std::string_view line, std::vector<std::string_view>& texts) { texts.push_back(line); }

constexpr std::string_view kTimeLineHint =
    "An SBV cue starts with a time line such as 0:00:01.000,0:00:03.500 and its text lines "
    "follow it up to an empty line.";

}  // namespace

bool ReadsAsSbv(const LineList& source) {
  LineList::Reader lines(source);
  const auto times = ParseClockTimePair(FirstLineNotBlank(lines));
  // Stricter than SbvTimes, which does not look at the digits: the format is claimed only with
  // three on both sides.
  return times && times->start.fractionDigits == 3 && times->end.fractionDigits == 3;
}

SourceMerge CondenseSbv(const LineList& source, BlockSink& sink, const MergeSettings& settings,
                        const ReadSettings&) {
  return CondenseTimedBlocks(source, sink, settings, {SbvTimes, AddLine, nullptr, kTimeLineHint});
}

}  // namespace kestrum
