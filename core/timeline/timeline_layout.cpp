#include "core/timeline/timeline_layout.h"

#include <algorithm>

namespace kestrum {
namespace {

constexpr double kTitleHeight = 28;
constexpr double kTitleBaseline = 19;
constexpr double kRowGap = 6;
constexpr double kMinimumCuesHeight = 24;
constexpr double kBandsHeight = 36;
constexpr double kTickLength = 6;
constexpr double kLabelHeight = 20;

}  // namespace

TimelineRows LayoutTimeline(double width, double height, Milliseconds end) {
  TimelineRows rows;
  rows.scale = {end, kTimelineMargin, std::max(width - 2 * kTimelineMargin, 1.0)};
  rows.titleBaseline = kTitleBaseline;
  rows.cuesTop = kTitleHeight;
  const double below = kRowGap + kBandsHeight + kTickLength + kLabelHeight;
  rows.cuesBottom = std::max(height - below, rows.cuesTop + kMinimumCuesHeight);
  rows.bandsTop = rows.cuesBottom + kRowGap;
  rows.bandsBottom = rows.bandsTop + kBandsHeight;
  rows.tickBottom = rows.bandsBottom + kTickLength;
  rows.labelBaseline = rows.tickBottom + kLabelHeight - 6;
  return rows;
}

std::string TimelineTitle(std::string_view filmName, const Timeline& timeline) {
  const auto counted = [](std::size_t count, std::string_view one) {
    return std::to_string(count) + " " + std::string(one) + (count == 1 ? "" : "s");
  };
  std::string title = filmName.empty() ? std::string() : std::string(filmName) + ": ";
  title += counted(timeline.cueEnds.size(), "cue") + ", " +
           counted(timeline.blocks.size(), "block") + " of " +
           std::to_string(timeline.thresholdMinutes) + " minutes";
  if (timeline.skipSilences) title += ", silences skipped";
  return title;
}

}  // namespace kestrum
