// Where the parts of a timeline picture go, from top to bottom: the title,
// the cues, the blocks, the axis and its labels. The window and the picture
// file lay it out alike.
#pragma once

#include <string>
#include <string_view>

#include "core/timeline/time_scale.h"
#include "core/timeline/timeline.h"

namespace kestrum {

struct TimelineRows {
  /// The axis runs from `scale.left` to `scale.left` + `scale.width`.
  TimeScale scale;
  double titleBaseline = 0;
  double cuesTop = 0;
  double cuesBottom = 0;
  double bandsTop = 0;
  double bandsBottom = 0;
  double tickBottom = 0;
  double labelBaseline = 0;
};

/// Room left of and right of the axis: half a label, so the first and the
/// last label stay whole.
inline constexpr double kTimelineMargin = 32;

/// The rows of a picture `width` by `height` of a timeline ending at `end`.
/// The cues take what the others leave, neither a sliver nor more than a
/// few bands' height; what is left over lies evenly above and below.
TimelineRows LayoutTimeline(double width, double height, Milliseconds end);

/// The line above the axis: the film's name (when there is one), its cues,
/// its blocks and their minutes.
std::string TimelineTitle(std::string_view filmName, const Timeline& timeline);

}  // namespace kestrum
