// The strict check of UTF-8: which problem lies where, found sixteen bytes
// at a time or one character at a time with the same verdict.
#include "core/text/utf8.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/bad_utf8.h"
#include "support/case_names.h"

namespace kestrum {
namespace {

class ValidateUtf8Finds : public ::testing::TestWithParam<BadUtf8Case> {};

// The checker looks at sixteen bytes at a time: a bad sequence must be found,
// and placed exactly, wherever it falls against those blocks and whatever
// valid text comes before or after it.
TEST_P(ValidateUtf8Finds, EachProblemAtEveryAlignment) {
  const std::vector<std::string> pieces = {
      "ab", "\r\n", "\xC3\xA9", "\xE4\xBD\xA0", "\n", "\xF0\x9F\x99\x82", "c", "\r"};
  for (std::size_t length = 0; length < 40; ++length) {
    std::string prefix;
    for (std::size_t i = 0; prefix.size() < length; ++i)
      prefix += pieces[(i + length) % pieces.size()];
    for (const std::string suffix : {"", "tail\r\n", "\xC3\xA9 and more text than a block\n"}) {
      Utf8Check check = ValidateUtf8(prefix + GetParam().bytes + suffix);
      ASSERT_EQ(check.problem, GetParam().problem)
          << "prefix " << prefix.size() << " suffix " << suffix;
      ASSERT_EQ(check.offset, prefix.size() + GetParam().offset) << "prefix " << prefix.size();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Utf8, ValidateUtf8Finds, ::testing::ValuesIn(kBadUtf8),
                         testing::CaseName());

// Text is checked sixteen bytes at a time where the processor allows, one
// character at a time elsewhere: both must agree on what is valid and how
// many lines it holds, wherever bad bytes fall.
TEST(Utf8, BlockAndCharacterChecksAgree) {
  const std::vector<std::string> good = {
      "a", "\r", "\n", "\r\n", "\xC3\xA9", "\xE4\xBD\xA0", "\xF0\x9F\x99\x82"};
  const std::vector<std::string> bad = {"\x80",         "\xED\xA0\x80", "\xF4\x90\x80\x80",
                                        "\xE2\x82",     "\xC0\xAF",     "\xF0\x8F\xBF\xBF",
                                        "\xE0\x9F\xBF", "\xFF",         "\xF0\x9F\x99"};
  std::mt19937 random(5);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    std::size_t length = random() % 80;
    while (text.size() < length) {
      text += random() % 40 == 0 ? bad[random() % bad.size()] : good[random() % good.size()];
    }
    TextScan blocks = ScanText(text);
    TextScan characters = ScanTextByCharacter(text);
    ASSERT_EQ(blocks.check.problem, characters.check.problem) << "round " << round;
    ASSERT_EQ(blocks.check.offset, characters.check.offset) << "round " << round;
    ASSERT_EQ(blocks.lines, characters.lines) << "round " << round;
  }
}

}  // namespace
}  // namespace kestrum
