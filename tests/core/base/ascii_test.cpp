// The ASCII classes at the edges of each range, and bytes beyond ASCII,
// which a signed char would put below every bound.
#include "core/base/ascii.h"

#include <gtest/gtest.h>

namespace kestrum {
namespace {

// Checks the character tests, digit values and case folding on bytes chosen at the borders of the
// ASCII ranges. A single table drives five functions per byte, with -1 standing for no digit, and
// direct calls cover hex output, comparison and blank lines.
struct ByteCase {
  char c;
  bool blank;
  int digit;
  int hexDigit;
  char lower;
};

constexpr ByteCase kBytes[] = {
    {'\0', true, -1, -1, '\0'},      {'\t', true, -1, -1, '\t'},
    {' ', true, -1, -1, ' '},        {'!', false, -1, -1, '!'},
    {'/', false, -1, -1, '/'},       {'0', false, 0, 0, '0'},
    {'9', false, 9, 9, '9'},         {':', false, -1, -1, ':'},
    {'@', false, -1, -1, '@'},       {'A', false, -1, 10, 'a'},
    {'F', false, -1, 15, 'f'},       {'G', false, -1, -1, 'g'},
    {'Z', false, -1, -1, 'z'},       {'[', false, -1, -1, '['},
    {'`', false, -1, -1, '`'},       {'a', false, -1, 10, 'a'},
    {'f', false, -1, 15, 'f'},       {'g', false, -1, -1, 'g'},
    {'\x7F', false, -1, -1, '\x7F'}, {'\x80', false, -1, -1, '\x80'},
    {'\xC3', false, -1, -1, '\xC3'}, {'\xFF', false, -1, -1, '\xFF'},
};

TEST(Ascii, ClassifiesEachByteAtTheEdgesOfItsRange) {
  for (const ByteCase& row : kBytes) {
    // Printed as a number from 0 to 255; a signed char would show FF as -1.
    const int code = static_cast<unsigned char>(row.c);
    EXPECT_EQ(IsBlank(row.c), row.blank) << code;
    EXPECT_EQ(IsDigit(row.c), row.digit >= 0) << code;
    EXPECT_EQ(DigitValue(row.c), row.digit) << code;
    EXPECT_EQ(HexDigitValue(row.c), row.hexDigit) << code;
    EXPECT_EQ(AsciiLower(row.c), row.lower) << code;
  }
}

TEST(Ascii, HexDigitsAreUpperCaseAndReadBack) {
  for (unsigned value = 0; value < 16; ++value) {
    EXPECT_EQ(HexDigitValue(HexDigit(value)), static_cast<int>(value));
  }
  // The round trip above cannot tell 'A' from 'a', as HexDigitValue reads both as 10; this settles
  // the case.
  EXPECT_EQ(HexDigit(0x0A), 'A');
}

TEST(Ascii, CaseIsIgnoredForAsciiLettersOnly) {
  EXPECT_TRUE(SameIgnoringAsciiCase("Shift_JIS", "SHIFT_jis"));
  EXPECT_FALSE(SameIgnoringAsciiCase("utf8", "utf-8"));
  // The last bytes, 89 and A9, differ by 0x20 just as 'A' and 'a' do, and so do '@' and '`' below;
  // a comparison that merely ignored that bit would match them.
  EXPECT_FALSE(SameIgnoringAsciiCase("\xC3\x89", "\xC3\xA9"));  // É and é
  EXPECT_FALSE(SameIgnoringAsciiCase("@", "`"));
  EXPECT_EQ(AsciiLowered("MD Ünï"), "md \xC3\x9Cn\xC3\xAF");
  EXPECT_TRUE(IsBlankLine(" \t\r"));
  EXPECT_TRUE(IsBlankLine(""));
  EXPECT_FALSE(IsBlankLine(" \xC2\xA0"));
}

}  // namespace
}  // namespace kestrum
