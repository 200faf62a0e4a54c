// The conversions between code points, UTF-8 and UTF-16 at the edges of
// each form, and the validator's verdict on the same bytes.
#include "core/base/unicode.h"

#include <gtest/gtest.h>

#include <string>

#include "core/text/utf8.h"
#include "support/case_names.h"

namespace kestrum {
namespace {

using namespace std::string_literals;

// Runs code points and malformed byte strings through the UTF-8 and UTF-16 conversions and the
// validator. One table feeds four tests, so a row's code point is encoded, decoded, split into
// units and judged against the same expected values. A second table holds forms that the decoder
// reads and the validator refuses, and records both answers. Direct tests cover the helpers below
// them: sequence length, continuation bytes, byte order and the display of NULs.
struct CodePointCase {
  const char* name;
  char32_t code;
  std::string utf8;
  std::u16string utf16;
  Utf8Problem verdict;  // what the validator says of `utf8`
};

class CodePoint : public ::testing::TestWithParam<CodePointCase> {};

TEST_P(CodePoint, EncodesToItsUtf8Bytes) {
  // Four bytes is the longest form. Nothing ends the buffer with a NUL, so the length that
  // EncodeUtf8 returns decides how much is compared.
  char bytes[4];
  EXPECT_EQ(std::string(bytes, EncodeUtf8(GetParam().code, bytes)), GetParam().utf8);
  // Starting from "x" shows that text already there is kept.
  std::string appended = "x";
  AppendUtf8(appended, GetParam().code);
  EXPECT_EQ(appended, "x" + GetParam().utf8);
}

TEST_P(CodePoint, DecodesFromItsUtf8Bytes) {
  const std::string& utf8 = GetParam().utf8;
  // The cast keeps a lead such as C2 from turning negative where char is signed.
  ASSERT_EQ(Utf8SequenceLength(static_cast<unsigned char>(utf8[0])), utf8.size());
  EXPECT_EQ(DecodeUtf8(utf8.data(), utf8.size()), GetParam().code);
}

TEST_P(CodePoint, SplitsIntoItsUtf16Units) {
  const std::u16string& units = GetParam().utf16;
  if (units.size() == 1) {
    // A single unit has nothing to split. What remains is that the test on the code point and the
    // tests on the unit agree: D800 is a surrogate for both, E000 for neither.
    EXPECT_EQ(IsSurrogate(GetParam().code), IsHighSurrogate(units[0]) || IsLowSurrogate(units[0]));
    return;
  }
  // For 0x1F642, taking away 0x10000 leaves 0xF642. Its upper bits, 0x3D, are added to D800 and
  // its lower ten, 0x242, to DC00, which gives D83D and DE42.
  SurrogatePair pair = SplitSurrogates(GetParam().code);
  EXPECT_EQ(pair.high, units[0]);
  EXPECT_EQ(pair.low, units[1]);
  EXPECT_TRUE(IsHighSurrogate(pair.high));
  EXPECT_TRUE(IsLowSurrogate(pair.low));
  EXPECT_EQ(JoinSurrogates(pair.high, pair.low), GetParam().code);
}

TEST_P(CodePoint, IsJudgedByTheValidator) {
  EXPECT_EQ(ValidateUtf8(GetParam().utf8).problem, GetParam().verdict);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, CodePoint,
    ::testing::Values(
        CodePointCase{"Nul", 0x0, "\0"s, u"\0"s, Utf8Problem::kNone},
        CodePointCase{"LastAscii", 0x7F, "\x7F", u"\x7F", Utf8Problem::kNone},
        CodePointCase{"FirstOfTwoBytes", 0x80, "\xC2\x80", u"\x80", Utf8Problem::kNone},
        CodePointCase{"LastOfTwoBytes", 0x7FF, "\xDF\xBF", u"\x7FF", Utf8Problem::kNone},
        CodePointCase{"FirstOfThreeBytes", 0x800, "\xE0\xA0\x80", u"\x800", Utf8Problem::kNone},
        CodePointCase{"BeforeTheSurrogates", 0xD7FF, "\xED\x9F\xBF", u"\xD7FF", Utf8Problem::kNone},
        // Kept in their three-byte form, which strict UTF-8 refuses.
        CodePointCase{"LoneHighSurrogate", 0xD800, "\xED\xA0\x80", u"\xD800",
                      Utf8Problem::kSurrogate},
        CodePointCase{"LoneLowSurrogate", 0xDFFF, "\xED\xBF\xBF", u"\xDFFF",
                      Utf8Problem::kSurrogate},
        CodePointCase{"AfterTheSurrogates", 0xE000, "\xEE\x80\x80", u"\xE000", Utf8Problem::kNone},
        CodePointCase{"LastOfThreeBytes", 0xFFFF, "\xEF\xBF\xBF", u"\xFFFF", Utf8Problem::kNone},
        CodePointCase{"FirstOfFourBytes", 0x10000, "\xF0\x90\x80\x80", u"\xD800\xDC00",
                      Utf8Problem::kNone},
        CodePointCase{"Emoji", 0x1F642, "\xF0\x9F\x99\x82", u"\xD83D\xDE42", Utf8Problem::kNone},
        CodePointCase{"Largest", kMaxCodePoint, "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF",
                      Utf8Problem::kNone}),
    testing::CaseName());

// Forms the decoder reads without complaint, as it trusts its input, and
// the validator refuses before any of them gets that far. The encoder
// writes an overlong form's character in its shortest form.
struct MalformedCase {
  const char* name;
  std::string utf8;
  char32_t read;        // what the decoder makes of it
  std::string written;  // what the encoder writes for that
  Utf8Problem verdict;
};

class Malformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(Malformed, IsReadAsTheDecoderSaysAndRefusedByTheValidator) {
  const std::string& utf8 = GetParam().utf8;
  ASSERT_EQ(Utf8SequenceLength(static_cast<unsigned char>(utf8[0])), utf8.size());
  // E0 9F BF reads as 0x1F << 6 | 0x3F, which is 0x7FF; the encoder below then writes DF BF, two
  // bytes instead of three.
  EXPECT_EQ(DecodeUtf8(utf8.data(), utf8.size()), GetParam().read);
  char bytes[4];
  EXPECT_EQ(std::string(bytes, EncodeUtf8(GetParam().read, bytes)), GetParam().written);
  EXPECT_EQ(ValidateUtf8(utf8).problem, GetParam().verdict);
}

// F4 90 80 80 reads as 0x100000 + 0x10000, one past kMaxCodePoint, and comes back from EncodeUtf8
// unchanged, as that does not refuse it.
INSTANTIATE_TEST_SUITE_P(
    Forms, Malformed,
    ::testing::Values(MalformedCase{"OverlongNul", "\xC0\x80", 0x0, "\0"s, Utf8Problem::kOverlong},
                      MalformedCase{"OverlongAsciiInTwoBytes", "\xC1\xBF", 0x7F, "\x7F",
                                    Utf8Problem::kOverlong},
                      MalformedCase{"OverlongTwoByteInThree", "\xE0\x9F\xBF", 0x7FF, "\xDF\xBF",
                                    Utf8Problem::kOverlong},
                      MalformedCase{"OverlongThreeByteInFour", "\xF0\x8F\xBF\xBF", 0xFFFF,
                                    "\xEF\xBF\xBF", Utf8Problem::kOverlong},
                      // The decoders check against kMaxCodePoint before they encode.
                      MalformedCase{"AboveTheLargest", "\xF4\x90\x80\x80", kMaxCodePoint + 1,
                                    "\xF4\x90\x80\x80", Utf8Problem::kTooLarge}),
    testing::CaseName());

TEST(Utf8SequenceLength, CountsFromTheLeadOnly) {
  EXPECT_EQ(Utf8SequenceLength(0x00), 1u);
  EXPECT_EQ(Utf8SequenceLength(0xC2), 2u);
  EXPECT_EQ(Utf8SequenceLength(0xDF), 2u);
  EXPECT_EQ(Utf8SequenceLength(0xE0), 3u);
  EXPECT_EQ(Utf8SequenceLength(0xEF), 3u);
  EXPECT_EQ(Utf8SequenceLength(0xF0), 4u);
  EXPECT_EQ(Utf8SequenceLength(0xF4), 4u);
}

TEST(IsUtf8Continuation, IsTrueFrom0x80To0xBFOnly) {
  EXPECT_FALSE(IsUtf8Continuation(0x7F));
  EXPECT_TRUE(IsUtf8Continuation(0x80));
  EXPECT_TRUE(IsUtf8Continuation(0xBF));
  EXPECT_FALSE(IsUtf8Continuation(0xC0));
  EXPECT_FALSE(IsUtf8Continuation(0xFF));
}

TEST(DecodeUtf8, ReadsASequenceCutShortByWhatIsThere) {
  // A lead alone is its own byte; with one continuation, a two-byte form.
  EXPECT_EQ(DecodeUtf8("\xE4", 1), 0xE4u);
  // E4 & 0x1F is 4 and BD & 0x3F is 0x3D, so the result is 4 << 6 | 0x3D, or 0x13D.
  EXPECT_EQ(DecodeUtf8("\xE4\xBD", 2), 0x13Du);
}

TEST(IsAscii, IsTrueOnlyWithoutBytesFrom0x80) {
  EXPECT_TRUE(IsAscii(""));
  // 7F is the last ASCII value, and the NUL after it counts as ASCII too.
  EXPECT_TRUE(IsAscii("00:00:01,000\x7F\0"s));
  EXPECT_FALSE(IsAscii("00:00:01,00\x80"));
  EXPECT_FALSE(IsAscii("\xC3\xA9"));
}

struct UnitCase {
  const char* name;
  std::size_t unitSize;
  bool bigEndian;
  std::uint32_t unit;
};

class UnitAtBytes : public ::testing::TestWithParam<UnitCase> {};

TEST_P(UnitAtBytes, ReadsTheUnitInItsByteOrder) {
  // Four different bytes make a wrong order visible: the first two give 0x0201 or 0x0102. FF
  // becomes the top byte of the four-byte little-endian unit, so the highest bit is covered as
  // well.
  const unsigned char bytes[] = {0x01, 0x02, 0x03, 0xFF};
  EXPECT_EQ(UnitAt(bytes, GetParam().unitSize, GetParam().bigEndian), GetParam().unit);
}

INSTANTIATE_TEST_SUITE_P(Sizes, UnitAtBytes,
                         ::testing::Values(UnitCase{"Byte", 1, false, 0x01},
                                           UnitCase{"Utf16Le", 2, false, 0x0201},
                                           UnitCase{"Utf16Be", 2, true, 0x0102},
                                           UnitCase{"Utf32Le", 4, false, 0xFF030201},
                                           UnitCase{"Utf32Be", 4, true, 0x010203FF}),
                         testing::CaseName());

TEST(NulsShown, ShowsEachNulAsItsSymbolAndKeepsTheRest) {
  EXPECT_EQ(NulsShown("'0\0' is not a valid integer value"s),
            "'0\xE2\x90\x80' is not a valid integer value");
  // E2 90 80 is U+2400, so each NUL grows from one byte to three.
  EXPECT_EQ(NulsShown("\0\0"s), "\xE2\x90\x80\xE2\x90\x80");
  EXPECT_EQ(NulsShown("caf\xC3\xA9"), "caf\xC3\xA9");
  EXPECT_EQ(NulsShown(""), "");
}

}  // namespace
}  // namespace kestrum
