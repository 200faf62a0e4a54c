/*
 * Runs RoundHalfEven over a table of values, one test per row, and expects ties to go to the even
 * neighbour on both sides of zero and other values to the nearest whole number.
 */
#include "ui/rounding.h"

#include <gtest/gtest.h>

#include "support/case_names.h"

namespace kestrum {
namespace {

struct RoundCase {
  const char* name;
  double value;
  double rounded;
};

class RoundHalfEvenOf : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundHalfEvenOf, GivesTheNearestWholeNumber) {
  // Exact comparison is right here, since doubles hold these small whole numbers without error.
  EXPECT_EQ(RoundHalfEven(GetParam().value), GetParam().rounded);
}

// Rounding halves away from zero would pass 1.5 and -1.5 but give 1, 3 and -3 for 0.5, 2.5 and
// -2.5.
INSTANTIATE_TEST_SUITE_P(Values, RoundHalfEvenOf,
                         ::testing::Values(RoundCase{"HalfDownToZero", 0.5, 0.0},
                                           RoundCase{"HalfUpToTwo", 1.5, 2.0},
                                           RoundCase{"HalfDownToTwo", 2.5, 2.0},
                                           RoundCase{"NegativeHalfDownToMinusTwo", -1.5, -2.0},
                                           RoundCase{"NegativeHalfUpToMinusTwo", -2.5, -2.0},
                                           RoundCase{"BelowHalf", 2.4, 2.0},
                                           RoundCase{"AboveHalf", 2.6, 3.0},
                                           RoundCase{"WholeStays", 756.0, 756.0}),
                         testing::CaseName());

}  // namespace
}  // namespace kestrum
