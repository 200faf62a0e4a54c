/*
 * Lays ticks on the minute grid, choosing one round step for the ticks and a second, on top of it,
 * for their labels.
 */
#include "core/timeline/timeline_axis.h"

#include <algorithm>

namespace kestrum {

std::int64_t StepReaching(double gap, double wanted) {
  // Without this a gap of zero would never reach a positive `wanted`, and the loop has no other
  // way out.
  if (gap <= 0) return 1;
  for (std::int64_t decade = 1;; decade *= 10) {
    for (std::int64_t factor : {1, 2, 5}) {
      const std::int64_t step = decade * factor;
      if (gap * static_cast<double>(step) >= wanted) return step;
    }
  }
}

std::vector<AxisTick> AxisTicks(const TimeScale& scale, std::int64_t minutes, double minTickGap,
                                double labelWidth) {
  const Milliseconds unit = std::max<std::int64_t>(minutes, 1) * kMsPerMinute;
  const double gap = scale.width * static_cast<double>(unit) / static_cast<double>(scale.Length());
  // With a gap of 8, a minimum of 20 and labels 60 wide, ticks fall on every 5th line, 40 apart,
  // and labels on every 10th.
  const std::int64_t tickStep = StepReaching(gap, minTickGap);
  // Labels fall on drawn ticks only, so their step is a multiple of the ticks'.
  const std::int64_t labelStep =
      tickStep * StepReaching(gap * static_cast<double>(tickStep), labelWidth);
  std::vector<AxisTick> ticks;
  for (std::int64_t k = 0; k * unit <= scale.end; k += tickStep) {
    ticks.push_back({k * unit, scale.XOf(k * unit), k % labelStep == 0});
  }
  return ticks;
}

}  // namespace kestrum
