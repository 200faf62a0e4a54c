#include "ui/rounding.h"

#include <cmath>

namespace kestrum {

double RoundHalfEven(double value) {
  const double rounded = std::round(value);  // halves away from zero
  if (std::abs(value - std::trunc(value)) == 0.5) return 2.0 * std::round(value / 2.0);
  return rounded;
}

}  // namespace kestrum
