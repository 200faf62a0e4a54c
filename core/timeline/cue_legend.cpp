/*
 * Words the legend of the cue bars, deriving the time one bar covers from the axis length and the
 * number of columns.
 */
#include "core/timeline/cue_legend.h"

#include <algorithm>
#include <cmath>

namespace kestrum {
namespace {

// Seconds with one decimal below ten, whole from there on.
std::string SecondsText(double seconds) {
  if (seconds >= 10) return std::to_string(std::llround(seconds)) + " s";
  // Rounded to whole tenths before splitting: 7.68 becomes 77, then "7.7 s". At least one tenth,
  // so a tiny stretch never reads "0.0 s".
  const long long tenths = std::max(1LL, std::llround(seconds * 10));
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

}  // namespace

std::string CueLegend(Milliseconds end, int columns, std::int32_t most) {
  const double seconds =
      static_cast<double>(std::max<Milliseconds>(end, 1)) / std::max(columns, 1) / 1000.0;
  return "Cue bars: cues per " + SecondsText(seconds) + ", tallest " + std::to_string(most);
}

}  // namespace kestrum
