// The time axis: a tick on every multiple of the merge's minutes, thinned
// and labelled so that neither crowds at any width.
#pragma once

#include <cstdint>
#include <vector>

#include "core/timeline/time_scale.h"

namespace kestrum {

struct AxisTick {
  Milliseconds at = 0;
  double x = 0;
  /// Whether its time is written under it.
  bool labelled = false;
};

/// Ticks on the grid of `minutes` from 00:00:00 up to the scale's end. Where
/// grid lines would lie closer than `minTickGap`, only every 2nd, 5th,
/// 10th, 20th, 50th ... is drawn; of those, labels go on every one that
/// leaves `labelWidth` between labels in the same way, always on 00:00:00.
std::vector<AxisTick> AxisTicks(const TimeScale& scale, std::int64_t minutes, double minTickGap,
                                double labelWidth);

/// The smallest of 1, 2, 5, 10, 20, 50, ... steps of `gap` that reach `wanted`.
std::int64_t StepReaching(double gap, double wanted);

}  // namespace kestrum
