// EXPECT_THROW_MSG reports every way a statement can miss the error it must
// throw as a failure of the test, and the test goes on.
#include "support/expect_error.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>

#include "support/case_names.h"

namespace kestrum {
namespace {

class Wanted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

TEST(ExpectThrowMsg, PassesOnTheTypeWithTheExactMessage) {
  EXPECT_THROW_MSG(throw Wanted("exact"), Wanted, "exact");
}

// As the program's own errors do, it keeps the whole message apart from
// what(), which ends at a NUL.
class WithMessage : public std::runtime_error {
 public:
  explicit WithMessage(std::string message)
      : std::runtime_error(message), message_(std::move(message)) {}
  const std::string& Message() const { return message_; }

 private:
  std::string message_;
};

TEST(ExpectThrowMsg, ComparesTheWholeMessagePastANul) {
  using namespace std::string_literals;
  EXPECT_THROW_MSG(throw WithMessage("'0\0' is bad"s), WithMessage, "'0\0' is bad"s);
  EXPECT_NONFATAL_FAILURE(
      EXPECT_THROW_MSG(throw WithMessage("'0\0' is bad"s), WithMessage, "'0\0' is good"s),
      "not \"'0");
}

struct MissCase {
  const char* name;
  void (*statement)();
  const char* failure;  // part of the failure's message
};

class ExpectThrowMsgMiss : public ::testing::TestWithParam<MissCase> {};

TEST_P(ExpectThrowMsgMiss, FailsAndNamesWhatHappened) {
  EXPECT_NONFATAL_FAILURE(EXPECT_THROW_MSG(GetParam().statement(), Wanted, "exact"),
                          GetParam().failure);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ExpectThrowMsgMiss,
    ::testing::Values(MissCase{"AnotherMessage", [] { throw Wanted("other"); },
                               "threw Wanted \"other\", not \"exact\""},
                      MissCase{"AnotherException", [] { throw std::out_of_range("index 7"); },
                               "\"index 7\", not Wanted"},
                      MissCase{"NotAStandardException", [] { throw 42; },
                               "threw something other than Wanted"},
                      MissCase{"NothingThrown", [] {}, "did not throw Wanted"}),
    testing::CaseName());

}  // namespace
}  // namespace kestrum
