/*
 * Checks the small text functions: trimming blanks, reading 32-bit integers, and measuring or
 * cutting UTF-8 text by UTF-16 units. The two integer readers run on the same tables, so the
 * throwing one and the one that returns a flag must accept and refuse the same texts. The cutting
 * functions may split a surrogate pair, and the half that is left is then expected as a three-byte
 * sequence.
 */
#include "core/text/text_helpers.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/base/errors.h"
#include "support/case_names.h"
#include "support/expect_error.h"

namespace kestrum {
namespace {

using namespace std::string_literals;

TEST(TrimBlanks, RemovesEveryCodeUnitUpToSpaceFromBothEnds) {
  EXPECT_EQ(TrimBlanks("  a b  "), "a b");
  // The "s" suffix keeps the zero bytes in the string; as a plain literal it would end at the
  // first of them.
  EXPECT_EQ(TrimBlanks("\t\r\n\x01\0x\0 "s), "x");
  EXPECT_EQ(TrimBlanks(" \t "), "");
  EXPECT_EQ(TrimBlanks(""), "");
}

// A no-break space (C2 A0) and a byte order mark lie above the space in code, so they stay, and
// they also shield blanks on their inner side.
TEST(TrimBlanks, KeepsNoBreakSpaceAndByteOrderMark) {
  EXPECT_EQ(TrimBlanks("\xC2\xA0x\xC2\xA0 "), "\xC2\xA0x\xC2\xA0");
  // The literal is split because a hex escape takes in all the hex digits that follow it, and "1"
  // would become part of the last byte.
  EXPECT_EQ(TrimBlanks(" \xEF\xBB\xBF"
                       "1"),
            "\xEF\xBB\xBF"
            "1");
}

struct ParseCase {
  const char* name;
  const char* text;
  std::int32_t value;
};

class ParseIntAccepts : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseIntAccepts, ReturnsTheValue) {
  EXPECT_EQ(ParseInt(GetParam().text), GetParam().value);
  std::int32_t value = 0;
  EXPECT_TRUE(TryParseInt(GetParam().text, value));
  EXPECT_EQ(value, GetParam().value);
}

// Decimal numbers must fit the signed range, but hex fills all 32 bits: "$FFFFFFFF" is -1 and
// "$80000000" is INT32_MIN. Negating the latter wraps back to itself. A leading zero does not mean
// octal, so "08" is 8.
INSTANTIATE_TEST_SUITE_P(
    Syntax, ParseIntAccepts,
    ::testing::Values(ParseCase{"Zero", "0", 0}, ParseCase{"Decimal", "42", 42},
                      ParseCase{"LeadingBlanks", "   7", 7}, ParseCase{"Plus", "+1", 1},
                      ParseCase{"Minus", "-1", -1}, ParseCase{"LeadingZeros", "007", 7},
                      ParseCase{"LeadingZeroStaysDecimal", "08", 8},
                      ParseCase{"HexWithDollar", "$ff", 255}, ParseCase{"HexWithX", "x1A", 26},
                      ParseCase{"HexWithCapitalX", "X1a", 26}, ParseCase{"HexWith0x", "0x10", 16},
                      ParseCase{"HexWith0X", "0X10", 16}, ParseCase{"NegativeHex", "-$10", -16},
                      ParseCase{"BlankThenNegativeHex", " -x1", -1},
                      ParseCase{"Int32Max", "2147483647", INT32_MAX},
                      ParseCase{"Int32Min", "-2147483648", INT32_MIN},
                      ParseCase{"Int32MaxAfterManyZeros", "000000000002147483647", INT32_MAX},
                      ParseCase{"HexAllOnesIsMinusOne", "$FFFFFFFF", -1},
                      ParseCase{"HexInt32Max", "$7FFFFFFF", INT32_MAX},
                      ParseCase{"HexSignBitIsInt32Min", "$80000000", INT32_MIN},
                      ParseCase{"NegatedHexInt32MinWraps", "-$80000000", INT32_MIN},
                      ParseCase{"HexLeadingZerosAreNotCounted", "$000000001", 1}),
    testing::CaseName());

struct RejectCase {
  const char* name;
  std::string text;
};

class ParseIntRejects : public ::testing::TestWithParam<RejectCase> {};

// The message quotes the text exactly as given, blanks included.
TEST_P(ParseIntRejects, RaisesTheConversionErrorWithTheTextUntrimmed) {
  const std::string& text = GetParam().text;
  EXPECT_THROW_MSG(ParseInt(text), ConvertError, "'" + text + "' is not a valid integer value");
  std::int32_t value = 0;
  EXPECT_FALSE(TryParseInt(text, value));
}

// Leading spaces are skipped, but a leading tab or a trailing blank is refused, so callers with
// untrimmed text must trim it first. Hex is limited to eight digits after its leading zeros:
// "$100000000" has nine.
INSTANTIATE_TEST_SUITE_P(
    Syntax, ParseIntRejects,
    ::testing::Values(RejectCase{"Empty", ""}, RejectCase{"BlankOnly", " "},
                      RejectCase{"LeadingTab", "\t1"}, RejectCase{"TrailingBlank", "1 "},
                      RejectCase{"TrailingColon", "1:"}, RejectCase{"PlusAlone", "+"},
                      RejectCase{"MinusAlone", "-"}, RejectCase{"TwoSigns", "+-1"},
                      RejectCase{"DoubleMinus", "--1"}, RejectCase{"AboveInt32Max", "2147483648"},
                      RejectCase{"BelowInt32Min", "-2147483649"},
                      RejectCase{"FarTooLarge", "99999999999"}, RejectCase{"DollarAlone", "$"},
                      RejectCase{"XAlone", "x"}, RejectCase{"ZeroXAlone", "0x"},
                      RejectCase{"NineHexDigits", "$100000000"}, RejectCase{"NotAHexDigit", "$1G"},
                      RejectCase{"LetterAfterDigit", "1a"}, RejectCase{"DecimalPoint", "1.0"},
                      RejectCase{"FullwidthDigit", "\xEF\xBC\x91"},
                      RejectCase{"ByteOrderMarkBeforeDigit",
                                 "\xEF\xBB\xBF"
                                 "1"},
                      RejectCase{"BlankInsideThePrefix", "0 x1"}),
    testing::CaseName());

TEST(Utf16, LengthCountsCharactersOutsideTheBmpTwice) {
  EXPECT_EQ(Utf16Length(""), 0u);
  EXPECT_EQ(Utf16Length("abc"), 3u);
  EXPECT_EQ(Utf16Length("\xC3\xA9\xE4\xBD\xA0"), 2u);  // é 你
  EXPECT_EQ(Utf16Length("a\xF0\x9F\x99\x82"
                        "b"),
            4u);  // a 🙂 b
}

// Positions start at 1. A count that runs past the end gives what is there, and a start past the
// end gives an empty string.
TEST(Utf16, CopyCountsUnitsAndKeepsAHalfPairWhenCutThroughIt) {
  const std::string smile = "\xF0\x9F\x99\x82";  // U+1F642 = D83D DE42
  EXPECT_EQ(Utf16Copy("abcdef", 2, 3), "bcd");
  EXPECT_EQ(Utf16Copy("abc", 3, 5), "c");
  EXPECT_EQ(Utf16Copy("abc", 4, 1), "");
  EXPECT_EQ(Utf16Copy("\xC3\xA9x", 2, 1), "x");
  EXPECT_EQ(Utf16Copy(smile + "x", 1, 2), smile);
  EXPECT_EQ(Utf16Copy(smile + "x", 1, 1), "\xED\xA0\xBD");   // high half D83D
  EXPECT_EQ(Utf16Copy(smile + "x", 2, 2), "\xED\xB9\x82x");  // low half DE42
}

TEST(Utf16, DropLastRemovesUnitsFromTheEnd) {
  EXPECT_EQ(Utf16DropLast("movie.srt", 4), "movie");
  EXPECT_EQ(Utf16DropLast("abc", 4), "");
  // The text has 1 + 2 + 3 = 6 units. Dropping four takes "xyz" and the low half of the emoji,
  // leaving "a" and the high half.
  EXPECT_EQ(Utf16DropLast("a\xF0\x9F\x99\x82"
                          "xyz",
                          4),
            "a\xED\xA0\xBD");
}

}  // namespace
}  // namespace kestrum
