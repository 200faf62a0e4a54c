// Checks that a statement throws a given error type with an exact message.
#pragma once

#include <gtest/gtest.h>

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
