/*
 * Counts cue ends per column in one pass, without needing them sorted, and turns a count into a
 * relative bar height.
 */
#include "core/timeline/cue_density.h"

#include <algorithm>
#include <cmath>

namespace kestrum {

std::vector<std::int32_t> CueDensity(std::span<const Milliseconds> cueEnds, Milliseconds end,
                                     int columns) {
  std::vector<std::int32_t> counts(static_cast<std::size_t>(std::max(columns, 0)), 0);
  if (counts.empty()) return counts;
  const double perMs =
      static_cast<double>(columns) / static_cast<double>(std::max<Milliseconds>(end, 1));
  for (Milliseconds at : cueEnds) {
    const double column = static_cast<double>(std::max<Milliseconds>(at, 0)) * perMs;
    // Capped before the cast, so the index stays in range: with 10 columns over 1000 ms, time 1000
    // gives 10 and lands in column 9.
    ++counts[static_cast<std::size_t>(std::min(column, static_cast<double>(columns - 1)))];
  }
  return counts;
}

double DensityHeight(std::int32_t count, std::int32_t most) {
  if (count <= 0 || most <= 0) return 0;
  // One cue against 100 gives 0.1, not 0.01.
  return std::sqrt(static_cast<double>(count) / static_cast<double>(most));
}

}  // namespace kestrum
