/*
 * Places the blocks along the axis as bands and finds the band at a pointer position. The search
 * relies on the bands' order and short flags to tell which lies on top.
 */
#include "core/timeline/block_bands.h"

#include <algorithm>

namespace kestrum {

bool IsShortBlock(const TimelineBlock& block, std::int64_t minutes) {
  // Multiplied rather than divided, so no remainder is lost: at 10 minutes, 59,999 ms is short and
  // 60,000 ms is not.
  return (block.end - block.start) * 10 < std::max<std::int64_t>(minutes, 1) * kMsPerMinute;
}

std::vector<BlockBand> BlockBands(std::span<const TimelineBlock> blocks, const TimeScale& scale,
                                  std::int64_t minutes) {
  std::vector<BlockBand> bands;
  bands.reserve(blocks.size());
  const double right = scale.left + scale.width;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    const TimelineBlock& block = blocks[i];
    // The right edge is widened, then capped at the axis end, and the left edge gives way: on an
    // axis ending at 100, a block from 98 to 99 becomes 94 to 100.
    const double x1 =
        std::min(std::max(scale.XOf(block.end), scale.XOf(block.start) + kMinimumBandWidth), right);
    const double x0 = std::min(scale.XOf(block.start), x1 - kMinimumBandWidth);
    bands.push_back({i, x0, x1, static_cast<int>(i % 2), IsShortBlock(block, minutes)});
  }
  return bands;
}

std::optional<std::size_t> BandAt(std::span<const BlockBand> bands, double x, double reach) {
  std::optional<std::size_t> under;
  std::optional<std::size_t> nearest;
  double nearestDistance = reach;
  for (std::size_t i = bands.size(); i-- > 0;) {
    const BlockBand& band = bands[i];
    if (x >= band.x0 && x <= band.x1) {
      // A short band wins at once; another is only remembered, as a short one earlier in the list
      // would lie above it.
      if (band.isShort) return i;
      if (!under) under = i;
      continue;
    }
    if (under) continue;
    const double distance = x < band.x0 ? band.x0 - x : x - band.x1;
    // Starting from `reach`, this accepts a band exactly that far away; on a tie the earlier band
    // wins.
    if (distance <= nearestDistance) {
      nearest = i;
      nearestDistance = distance;
    }
  }
  return under ? under : nearest;
}

}  // namespace kestrum
