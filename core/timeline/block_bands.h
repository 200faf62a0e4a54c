// The blocks as bands along the time axis: where each lies, which of the two
// colours it takes, and whether it is so short that it should stand out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/timeline/time_scale.h"
#include "core/timeline/timeline.h"

namespace kestrum {

struct BlockBand {
  std::size_t block = 0;  // its index in the timeline's blocks
  double x0 = 0;
  double x1 = 0;
  /// 0 or 1, taken in turn, so two neighbours never share a colour.
  int shade = 0;
  bool isShort = false;
};

/// The narrowest a band is drawn, so that a block of one short cue shows
/// and the pointer finds it.
inline constexpr double kMinimumBandWidth = 6;

/// Whether `block` lasts less than a tenth of the merge's `minutes`: the
/// one-cue blocks that follow a silence or a late start.
bool IsShortBlock(const TimelineBlock& block, std::int64_t minutes);

/// A band per block, in order, on `scale`; one widened to the narrowest
/// width stays within the axis.
std::vector<BlockBand> BlockBands(std::span<const TimelineBlock> blocks, const TimeScale& scale,
                                  std::int64_t minutes);

/// The band under `x`, or, where none is, the nearest within `reach`; of
/// overlapping bands the one on top: a short band, drawn after the others,
/// else the last.
std::optional<std::size_t> BandAt(std::span<const BlockBand> bands, double x, double reach);

}  // namespace kestrum
