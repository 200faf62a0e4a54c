// Where a time lies across a picture of a given width, and back.
#pragma once

#include <algorithm>

#include "core/text/srt_time.h"

namespace kestrum {

/// Maps 0 .. `end` onto `left` .. `left` + `width`. An empty axis (end 0)
/// counts as one millisecond long, so nothing divides by zero.
struct TimeScale {
  Milliseconds end = 0;
  double left = 0;
  double width = 0;

  double XOf(Milliseconds ms) const {
    const double clamped = static_cast<double>(std::clamp<Milliseconds>(ms, 0, Length()));
    return left + clamped / static_cast<double>(Length()) * width;
  }
  Milliseconds Length() const { return std::max<Milliseconds>(end, 1); }
};

}  // namespace kestrum
