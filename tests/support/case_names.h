// Names for the cases of parameterised GoogleTest suites, so that each test
// is listed by what it checks (Syntax/ParseIntAccepts.ReturnsTheValue/
// HexWithDollar) and `ctest -R` can pick a single case.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace kestrum::testing {

/// The fourth argument of INSTANTIATE_TEST_SUITE_P for cases that carry a
/// `name`: letters, digits and underscores, unique within the suite.
struct CaseName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace kestrum::testing
