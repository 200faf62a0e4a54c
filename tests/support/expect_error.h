// Checks that a statement throws a given error type with an exact message,
// and catches an error to look at the rest of what it carries.
#pragma once

#include <gtest/gtest.h>

#include <exception>
#include <optional>
#include <string>
#include <typeinfo>

namespace kestrum::testing {

/// The whole message of `error`: Message() for the program's own errors,
/// since what() ends at a NUL that a quoted piece of a file may hold.
template <typename Error>
std::string WholeMessage(const Error& error) {
  if constexpr (requires { error.Message(); }) {
    return error.Message();
  } else {
    return error.what();
  }
}

/// Runs `statement` and tells whether it threw an `Error` whose whole
/// message is `expected`. Any other outcome, another exception included, is
/// a failure that names what happened instead, so the test goes on to its
/// next check.
template <typename Error, typename Statement>
::testing::AssertionResult ThrowsWithMessage(Statement&& statement, const char* code,
                                             const char* errorName, const std::string& expected) {
  try {
    statement();
  } catch (const Error& error) {
    const std::string message = WholeMessage(error);
    if (message == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << code << " threw " << errorName << " \"" << message
                                         << "\", not \"" << expected << "\"";
  } catch (const std::exception& other) {
    return ::testing::AssertionFailure() << code << " threw " << typeid(other).name() << " \""
                                         << other.what() << "\", not " << errorName;
  } catch (...) {
    return ::testing::AssertionFailure() << code << " threw something other than " << errorName;
  }
  return ::testing::AssertionFailure() << code << " did not throw " << errorName;
}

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

#define EXPECT_THROW_MSG(statement, ErrorType, expected)                                       \
  EXPECT_TRUE(::kestrum::testing::ThrowsWithMessage<ErrorType>([&] { statement; }, #statement, \
                                                               #ErrorType, std::string(expected)))
