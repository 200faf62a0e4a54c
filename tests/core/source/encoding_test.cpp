// Sources in encodings other than UTF-8, read through the system's converter
// (8-bit and multi-byte encodings) or decoded here (UTF-16, UTF-32).
#include "core/source/encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/errors.h"
#include "core/source/line_list.h"
#include "support/case_names.h"
#include "support/expect_error.h"
#include "support/expected_text.h"
#include "support/line_lists.h"
#include "support/temp_dir.h"

namespace kestrum {
namespace {

using namespace std::literals;
using testing::CaughtError;
using testing::kMappingError;
using testing::LinesOf;
using testing::TempDir;
using Lines = std::vector<std::string>;

// Ends with a line break, so whatever follows it starts the file's third line.
constexpr std::string_view kHead = "1\r\n00:00:01,000 --> 00:00:02,000\r\n";

// `text` in UTF-16 or UTF-32 of either byte order.
std::string Units(std::u32string_view text, std::size_t unitSize, bool bigEndian) {
  std::string bytes;
  auto put = [&](std::uint32_t unit) {
    for (std::size_t k = 0; k < unitSize; ++k) {
      // The shift picks which byte of the unit goes out next. With four-byte units the first byte
      // is shifted by 24 in big-endian order and by 0 in little-endian; D83D in UTF-16LE thus
      // becomes 3D D8.
      std::size_t shift = 8 * (bigEndian ? unitSize - 1 - k : k);
      bytes += static_cast<char>((unit >> shift) & 0xFF);
    }
  };
  for (char32_t c : text) {
    // UTF-16 needs two units beyond U+FFFF. For U+1F600 the rest after subtracting 10000 is F600:
    // its upper bits 3D give D83D and its lower ten bits 200 give DE00. UTF-32 holds the value in
    // one unit and takes the other branch.
    if (unitSize == 2 && c >= 0x10000) {
      put(0xD800 + ((c - 0x10000) >> 10));
      put(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      put(c);
    }
  }
  return bytes;
}

std::string Utf16Le(std::u32string_view text) { return Units(text, 2, false); }

struct EncodedCase {
  const char* name;
  const char* encoding;
  std::string bytes;  // the whole file
  std::string text;   // its cue's text in UTF-8
};

class SourceEncoding : public ::testing::TestWithParam<EncodedCase> {};

TEST_P(SourceEncoding, IsReadAsItsCharacters) {
  const EncodedCase& row = GetParam();
  const Encoding* encoding = FindEncoding(row.encoding);
  // Stops the test at an unknown name, since the pointer is dereferenced from here on.
  ASSERT_NE(encoding, nullptr);
  // Wine, unlike Windows, has no GB18030 code page.
  if (!CanRead(*encoding)) GTEST_SKIP() << row.encoding << " has no converter on this system";
  TempDir dir;
  LineList list;
  list.LoadFromFile(dir.Write("film.srt", row.bytes), *encoding);
  // The file ends with two line breaks. The first ends the cue's text and the second ends an empty
  // line, so there are four lines and no fifth after the last break.
  EXPECT_EQ(LinesOf(list), (Lines{"1", "00:00:01,000 --> 00:00:02,000", row.text, ""}));
}

// The text must already be in the row's encoding. The head is joined on as ASCII, which works
// because the encodings used with it have the same bytes for those characters.
std::string EightBit(std::string_view text) {
  return std::string(kHead) + std::string(text) + "\r\n\r\n";
}

// Writes no mark; a row that wants one puts it in front. The view is copied into a string because
// the two cannot be joined with + directly.
std::string InUnits(std::u32string_view text, std::size_t unitSize, bool bigEndian) {
  return Units(U"1\r\n00:00:01,000 --> 00:00:02,000\r\n" + std::u32string(text) + U"\r\n\r\n",
               unitSize, bigEndian);
}

// The euro sign is 80 in windows-1252 but A4 in ISO-8859-15. In the windows-1258 row EA CC becomes
// one character, while "x" with an acute has no single form and stays "x" followed by CC 81.
// Literals are split where the next letter is a hex digit, as in DF before "e". The last row has a
// zero character inside its text, which must not end the line or the file.
INSTANTIATE_TEST_SUITE_P(
    Encodings, SourceEncoding,
    ::testing::Values(
        EncodedCase{"Windows1252", "windows-1252", EightBit("D\xE9j\xE0 vu \x96 \x93Hi\x94 \x80"),
                    "D\xC3\xA9j\xC3\xA0 vu \xE2\x80\x93 \xE2\x80\x9CHi\xE2\x80\x9D \xE2\x82\xAC"},
        EncodedCase{"Windows1251", "Windows-1251",
                    EightBit("\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0"),
                    "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80"},
        EncodedCase{"Windows1255", "windows-1255", EightBit("\xF9\xEC\xE5\xED"),
                    "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D"},
        EncodedCase{"Iso8859_15", "ISO-8859-15",
                    EightBit("Gr\xFC\xDF"
                             "e \xA4"),
                    "Gr\xC3\xBC\xC3\x9F"
                    "e \xE2\x82\xAC"},
        // A tone mark joins its letter where Unicode has the two as one.
        EncodedCase{"Windows1258", "windows-1258", EightBit("th\xEA\xCC Vi\xEA\xF2t x\xEC"),
                    "th\xE1\xBB\x81 Vi\xE1\xBB\x87t x\xCC\x81"},
        EncodedCase{"Koi8R", "koi8-r", EightBit("\xF0\xD2\xC9\xD7\xC5\xD4"),
                    "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
        // Two-byte characters and a four-byte one.
        EncodedCase{"Gb18030", "GB18030",
                    EightBit("\xC4\xE3\xBA\xC3, \xCA\xC0\xBD\xE7 \x94\x39\xFC\x36"),
                    "\xE4\xBD\xA0\xE5\xA5\xBD, \xE4\xB8\x96\xE7\x95\x8C \xF0\x9F\x98\x80"},
        EncodedCase{"Gb18030WithItsMark", "GB18030", "\x84\x31\x95\x33" + EightBit("\xC4\xE3"),
                    "\xE4\xBD\xA0"},
        EncodedCase{"ShiftJis", "Shift_JIS", EightBit("\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD"),
                    "\xE3\x81\x93\xE3\x82\x93\xE3\x81\xAB\xE3\x81\xA1\xE3\x81\xAF"},
        EncodedCase{"Utf16LeWithMark", "UTF-16LE",
                    "\xFF\xFE" + InUnits(U"H\u00E9 \U0001F600", 2, false),
                    "H\xC3\xA9 \xF0\x9F\x98\x80"},
        EncodedCase{"Utf16BeWithoutMark", "utf-16be", InUnits(U"H\u00E9 \U0001F600", 2, true),
                    "H\xC3\xA9 \xF0\x9F\x98\x80"},
        EncodedCase{"Utf32LeWithMark", "UTF-32LE",
                    "\xFF\xFE\0\0"s + InUnits(U"H\u00E9 \U0001F600", 4, false),
                    "H\xC3\xA9 \xF0\x9F\x98\x80"},
        EncodedCase{"Utf32Be", "UTF-32BE", InUnits(U"\u00E9\0x"sv, 4, true), "\xC3\xA9\0x"s}),
    testing::CaseName());

TEST(SourceEncoding, OnlyOneMarkIsDropped) {
  TempDir dir;
  LineList list;
  // The first FF FE is the mark. The second is an ordinary U+FEFF and stays in the first line as
  // EF BB BF.
  list.LoadFromFile(dir.Write("film.srt", "\xFF\xFE\xFF\xFE" + Utf16Le(U"1\nA")),
                    *FindEncoding("UTF-16LE"));
  EXPECT_EQ(LinesOf(list), (Lines{"\xEF\xBB\xBF"
                                  "1",
                                  "A"}));
}

#ifdef _WIN32
// The names are still found, as the dereference requires; only reading fails. Knowing an encoding
// and being able to read it are separate questions, which is why other tests ask CanRead before
// they load.
TEST(SourceEncoding, IsoPartsWithoutAWindowsCodePageCannotBeRead) {
  for (const char* name : {"ISO-8859-10", "ISO-8859-11", "ISO-8859-14"}) {
    EXPECT_FALSE(CanRead(*FindEncoding(name))) << name;
  }
}
#else
// While this holds, the tests that skip when CanRead is false skip nothing on these systems.
TEST(SourceEncoding, EveryOneCanBeReadWithIconv) {
  for (const Encoding& encoding : Encodings()) EXPECT_TRUE(CanRead(encoding)) << encoding.name;
}
#endif

TEST(SourceEncoding, NamesAreFoundWithCaseIgnored) {
  ASSERT_NE(FindEncoding("SHIFT_jis"), nullptr);
  // The name is in the table's own spelling, not in the caller's.
  EXPECT_EQ(FindEncoding("SHIFT_jis")->name, "Shift_JIS");
  EXPECT_EQ(FindEncoding("utf-8"), &Utf8Encoding());
  // An alias is not resolved and a trailing space is not trimmed: both give nullptr, so callers
  // have to check.
  EXPECT_EQ(FindEncoding("latin-1"), nullptr);
  EXPECT_EQ(FindEncoding("windows-1252 "), nullptr);
}

struct InvalidCase {
  const char* name;
  const char* encoding;
  std::string bytes;
  std::int64_t line;
  std::string explanation;
};

class InvalidInEncoding : public ::testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidInEncoding, IsRefusedWithItsLineAndTheListKept) {
  const InvalidCase& row = GetParam();
  TempDir dir;
  std::string file = dir.Write("film.srt", row.bytes);
  LineList list = testing::Loaded("kept");
  auto error =
      CaughtError<EncodingError>([&] { list.LoadFromFile(file, *FindEncoding(row.encoding)); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Message(), kMappingError);
  EXPECT_EQ(error->Line(), row.line);
  EXPECT_EQ(error->Explanation(), row.explanation);
  // Here the caller named the encoding, so the advice is to name another one. A failed detection
  // gives kNameALikelyOne instead.
  EXPECT_EQ(error->Remedy(), EncodingRemedy::kNameAnother);
  EXPECT_EQ(LinesOf(list), Lines{"kept"});
}

// `what` brings its own verb, "is not" or "are not", so that one byte and several both read
// correctly.
std::string NotValidIn(std::string_view what, std::string_view encoding) {
  return std::string(what) + " valid " + std::string(encoding) +
         ": the file is not saved in that encoding.";
}

// Columns count bytes, not characters. In the first row "ab" takes four bytes, so the surrogate
// D83D, which "c" follows instead of its second half, is at column 5. In the third, "b" takes four
// bytes and the next unit is 110000, one past the last Unicode character. The other two files end
// inside a character: one byte of a two-byte unit, and a Shift_JIS lead byte without its second
// byte.
INSTANTIATE_TEST_SUITE_P(
    Bytes, InvalidInEncoding,
    ::testing::Values(
        InvalidCase{"LoneSurrogate", "UTF-16LE",
                    "\xFF\xFE" + Utf16Le(U"1\r\n2\r\nab") + "\x3D\xD8" + Utf16Le(U"c\r\n"), 3,
                    NotValidIn("Bytes 3D D8 at column 5 are not", "UTF-16LE")},
        InvalidCase{"HalfAUnitAtTheEnd", "UTF-16BE", Units(U"1\n", 2, true) + "\0"s, 2,
                    NotValidIn("Byte 00 at column 1 is not", "UTF-16BE")},
        InvalidCase{"BeyondUnicode", "UTF-32BE", Units(U"a\rb", 4, true) + "\0\x11\0\0"s, 2,
                    NotValidIn("Bytes 00 11 00 00 at column 5 are not", "UTF-32BE")},
        InvalidCase{"ShiftJisCutOffByTheEnd", "Shift_JIS", "1\r\nA\r\nok \x82", 3,
                    NotValidIn("Byte 82 at column 4 is not", "Shift_JIS")}),
    testing::CaseName());

}  // namespace
}  // namespace kestrum
