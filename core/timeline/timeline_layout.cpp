/*
 * Stacks the rows of the picture, each placed from the one above, and words its title. All rows
 * but the cues have a fixed height, so the cues' height is settled first and decides how far down
 * the whole stack starts.
 */
#include "core/timeline/timeline_layout.h"

#include <algorithm>

namespace kestrum {
namespace {

constexpr double kTitleHeight = 28;
constexpr double kTitleBaseline = 19;
constexpr double kRowGap = 6;
constexpr double kMinimumCuesHeight = 24;
constexpr double kMaximumCuesHeight = 160;
constexpr double kBandsHeight = 36;
constexpr double kTickLength = 6;
constexpr double kLabelHeight = 20;

}  // namespace

TimelineRows LayoutTimeline(double width, double height, Milliseconds end) {
  TimelineRows rows;
  // The axis keeps a width of at least 1 even where the margins take up the whole picture.
  rows.scale = {end, kTimelineMargin, std::max(width - 2 * kTimelineMargin, 1.0)};
  const double below = kRowGap + kBandsHeight + kTickLength + kLabelHeight;
  // The rows below take 68 and the title 28: a height of 200 leaves the cues 104, while 300 would
  // leave 204, cut to 160, and the spare 44 puts `top` at 22. Under 120 the cues stay at 24 and
  // `top` at 0.
  const double cuesHeight =
      std::clamp(height - kTitleHeight - below, kMinimumCuesHeight, kMaximumCuesHeight);
  // A tall picture keeps its parts together in the middle.
  const double top = std::max(0.0, (height - kTitleHeight - cuesHeight - below) / 2);
  rows.titleBaseline = top + kTitleBaseline;
  rows.cuesTop = top + kTitleHeight;
  rows.cuesBottom = rows.cuesTop + cuesHeight;
  rows.bandsTop = rows.cuesBottom + kRowGap;
  rows.bandsBottom = rows.bandsTop + kBandsHeight;
  rows.tickBottom = rows.bandsBottom + kTickLength;
  // The baseline sits 6 above the bottom of the label row, leaving room under the text.
  rows.labelBaseline = rows.tickBottom + kLabelHeight - 6;
  return rows;
}

std::string TimelineTitle(std::string_view filmName, const Timeline& timeline) {
  const auto counted = [](std::size_t count, std::string_view one) {
    return std::to_string(count) + " " + std::string(one) + (count == 1 ? "" : "s");
  };
  // Without a film name the title starts straight with the cue count, with no stray colon.
  std::string title = filmName.empty() ? std::string() : std::string(filmName) + ": ";
  title += counted(timeline.cueEnds.size(), "cue") + ", " +
           counted(timeline.blocks.size(), "block") + " of " +
           std::to_string(timeline.thresholdMinutes) + " minutes";
  if (timeline.skipSilences) title += ", silences skipped";
  return title;
}

}  // namespace kestrum
