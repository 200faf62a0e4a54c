// Rounding to whole numbers, as the window does it wherever it rounds.
#pragma once

namespace kestrum {

/// `value` rounded to a whole number, halves to the even neighbour (0.5
/// gives 0, 1.5 and 2.5 give 2).
double RoundHalfEven(double value);

}  // namespace kestrum
