// Checks that a statement throws a given error type with an exact message,
// and catches an error to look at the rest of what it carries.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#define EXPECT_THROW_MSG(statement, ErrorType, expected)                     \
  do {                                                                       \
    std::string kestrum_caught_;                                             \
    bool kestrum_thrown_ = false;                                            \
    try {                                                                    \
      statement;                                                             \
    } catch (const ErrorType& error) {                                       \
      kestrum_thrown_ = true;                                                \
      kestrum_caught_ = error.what();                                        \
    }                                                                        \
    EXPECT_TRUE(kestrum_thrown_) << #statement " did not throw " #ErrorType; \
    if (kestrum_thrown_) {                                                   \
      EXPECT_EQ(kestrum_caught_, std::string(expected));                     \
    }                                                                        \
  } while (false)

namespace kestrum::testing {

/// The error of type `ErrorType` that `body` throws, or nothing when it
/// throws none.
template <typename ErrorType, typename Body>
std::optional<ErrorType> CaughtError(Body&& body) {
  try {
    body();
  } catch (const ErrorType& error) {
    return error;
  }
  return std::nullopt;
}

}  // namespace kestrum::testing
