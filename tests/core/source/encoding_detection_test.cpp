// Deciding a file's encoding from its bytes: the order of the steps, and the
// check that corrects a detector's guess, shown with guesses given here.
#include "core/source/encoding_detection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/errors.h"
#include "core/source/line_list.h"
#include "support/case_names.h"
#include "support/encode.h"
#include "support/expect_error.h"
#include "support/expected_text.h"
#include "support/line_lists.h"
#include "support/temp_dir.h"

namespace kestrum {
namespace {

using namespace std::literals;
using testing::CaughtError;
using testing::kMappingError;

// A detector that always guesses the same, to show what the check makes
// of a guess.
class FixedGuess : public CharsetDetector {
 public:
  explicit FixedGuess(std::string guess) : guess_(std::move(guess)) {}
  // The bytes are ignored, so a test's outcome depends only on what DecodeDetected and
  // LikeliestEncodings make of the fixed name.
  std::string Guess(std::string_view) override { return guess_; }

 private:
  std::string guess_;
};

// Three short cues: the shortest files are where detectors misfire.
std::string ShortFile(std::string_view first, std::string_view second, std::string_view third) {
  std::string srt;
  int cue = 0;
  // Each round writes a whole cue: number, time line, text and an empty line, all ended by CRLF.
  // The first one starts "1", then "00:00:01,000 --> 00:00:01,900". The number is glued to a
  // written-out zero, so the times keep two digits only while there are fewer than ten cues.
  for (std::string_view text : {first, second, third}) {
    ++cue;
    srt += std::to_string(cue) + "\r\n00:00:0" + std::to_string(cue) + ",000 --> 00:00:0" +
           std::to_string(cue) + ",900\r\n" + std::string(text) + "\r\n\r\n";
  }
  return srt;
}

// FindEncoding's result is dereferenced unchecked, so the name must be one it knows. A text that
// cannot be encoded comes back as an empty string. ShortFile never returns one, so a caller can
// tell a failed conversion by emptiness.
std::string Encoded(std::string_view utf8, const char* encoding) {
  auto bytes = testing::EncodeUtf8As(utf8, *FindEncoding(encoding));
  return bytes.value_or(std::string());
}

struct GuessCase {
  const char* name;
  std::string text;      // the file in UTF-8
  // Spelled as Encoding::name spells it: FindEncoding ignores case, but the test compares the name
  // found with this one exactly.
  const char* encoding;  // what it is saved in, and read as
  const char* guess;     // what the detector says
};

class CorrectedGuess : public ::testing::TestWithParam<GuessCase> {};

TEST_P(CorrectedGuess, ReadsTheFileInItsOwnEncoding) {
  const GuessCase& row = GetParam();
  // Asked before anything is encoded, so that a system without the converter skips the row instead
  // of reporting a wrong detection.
  if (!CanRead(*FindEncoding(row.encoding))) GTEST_SKIP() << row.encoding << " is not available";
  std::string bytes = Encoded(row.text, row.encoding);
  ASSERT_FALSE(bytes.empty());
  FixedGuess detector(row.guess);
  Detection found = DecodeDetected(bytes, detector);
  // Both checks are needed. Two encodings can give the same text for the same bytes, so a right
  // text does not prove that the right encoding was chosen.
  EXPECT_EQ(found.encoding->name, row.encoding);
  EXPECT_EQ(found.text.view(), row.text);
}

// Outside ASCII this has only quotes, a dash and an ellipsis: bytes 92, 93, 94, 96 and 85 in
// windows-1252. windows-1250 and windows-1255 read those bytes as the same characters, so for
// those guesses the text comes out right either way and only the encoding's name decides the row.
const std::string kQuotesOnly = ShortFile("I’m here.", "“Go on…”", "Now – quick.");
// windows-1251 and KOI8-R both read most of the other's letters as Cyrillic, but with other
// letters and the case turned over: CF is "П" in the first and "о" in the second. A check for
// Cyrillic letters alone would accept either.
const std::string kRussian = ShortFile("Привет, как дела?", "Всё хорошо.", "Пойдём домой.");
// The letters і, ґ, ї and є are what separates KOI8-U from KOI8-R, which has box-drawing
// characters at their bytes. Without them both encodings would give the same text.
const std::string kUkrainian =
    ShortFile("Привіт, як справи?", "Усе гаразд, ґаздо.", "Їдьмо додому, є час.");
const std::string kCzech = ShortFile("Příliš žluťoučký kůň.", "„Úpěl ďábelské ódy.“", "Ne…");
// In windows-1250 "ś" and "ź" are 9C and 9F, which are control characters in ISO-8859-2.
const std::string kPolish = ShortFile("Zażółć gęślą jaźń.", "„Świetnie”, powiedział.", "Dobrze…");
const std::string kFrench = ShortFile("Très bien, ça va.", "« Où est-il ? »", "Voilà… c’est tout.");
// ISO-8859-9 has the same Turkish letters at the same bytes. Only the quotes and the ellipsis,
// which fall on control characters there, show that the file is windows-1254.
const std::string kTurkish = ShortFile("Işık çok güzel.", "“Gidiyor muyuz?”", "Şimdi değil…");
const std::string kLithuanian = ShortFile("Ačiū, labai gražu.", "„Kur eini?“", "Žiūrėk…");
const std::string kGreek = ShortFile("Άντε, πάμε.", "«Πού είσαι;»", "Ναι… εντάξει.");
const std::string kHebrew = ShortFile("שלום, מה שלומך?", "“בוא נלך”", "כן… בסדר.");
const std::string kThai = ShortFile("สวัสดีครับ", "“ไปกันเถอะ”", "ได้… ตกลง");
// Every two-byte Big5 character also has the form of a GB18030 pair, so the wrong guess need not
// fail to decode; it can give unrelated characters instead.
const std::string kChinese = ShortFile("你好，我們走吧。", "「你在哪裡？」", "好的……沒問題。");

INSTANTIATE_TEST_SUITE_P(
    Guesses, CorrectedGuess,
    ::testing::Values(
        GuessCase{"QuotesGuessedHebrew", kQuotesOnly, "windows-1252", "WINDOWS-1255"},
        GuessCase{"QuotesGuessedCyrillic", kQuotesOnly, "windows-1252", "MAC-CYRILLIC"},
        GuessCase{"QuotesGuessedCentralEuropean", kQuotesOnly, "windows-1252", "WINDOWS-1250"},
        GuessCase{"QuotesGuessedLatin1", kQuotesOnly, "windows-1252", "ISO-8859-1"},
        GuessCase{"QuotesWithoutAGuess", kQuotesOnly, "windows-1252", ""},
        GuessCase{"FrenchGuessedCentralEuropean", kFrench, "windows-1252", "WINDOWS-1250"},
        GuessCase{"Koi8RGuessedWindows1251", kRussian, "KOI8-R", "WINDOWS-1251"},
        GuessCase{"Windows1251GuessedKoi8R", kRussian, "windows-1251", "KOI8-R"},
        GuessCase{"Windows1251GuessedIbm866", kRussian, "windows-1251", "IBM866"},
        GuessCase{"Koi8UGuessedKoi8R", kUkrainian, "KOI8-U", "KOI8-R"},
        GuessCase{"CzechGuessedWestern", kCzech, "windows-1250", "WINDOWS-1252"},
        GuessCase{"PolishGuessedIso8859_2", kPolish, "windows-1250", "ISO-8859-2"},
        GuessCase{"PolishWithoutAGuess", kPolish, "windows-1250", ""},
        GuessCase{"TurkishGuessedIso8859_9", kTurkish, "windows-1254", "ISO-8859-9"},
        GuessCase{"TurkishGuessedWestern", kTurkish, "windows-1254", "WINDOWS-1252"},
        GuessCase{"LithuanianGuessedIso8859_13", kLithuanian, "windows-1257", "ISO-8859-13"},
        GuessCase{"GreekGuessedIso8859_7", kGreek, "windows-1253", "ISO-8859-7"},
        GuessCase{"HebrewGuessedIso8859_8", kHebrew, "windows-1255", "ISO-8859-8"},
        GuessCase{"ThaiGuessedTis620", kThai, "windows-874", "TIS-620"},
        GuessCase{"Big5GuessedGb18030", kChinese, "Big5", "GB18030"}),
    testing::CaseName());

TEST(DecodeDetected, ValidUtf8IsUtf8WhateverTheGuess) {
  FixedGuess detector("WINDOWS-1252");
  // The literal with the mark is split because "Caf" consists of hex digits and would otherwise be
  // taken into the escape \xBF.
  for (const std::string& bytes : {"Caf\xC3\xA9"s,
                                   "\xEF\xBB\xBF"
                                   "Caf\xC3\xA9"s,
                                   "plain"s}) {
    Detection found = DecodeDetected(bytes, detector);
    // Compared by address: the result must be the very object Utf8Encoding() returns. The guess
    // could read C3 A9 too, as two characters, so being valid UTF-8 has to outrank it.
    EXPECT_EQ(found.encoding, &Utf8Encoding());
    // The file with the mark EF BB BF expects the same text as the one without it, so the mark
    // must not reach the text.
    EXPECT_EQ(found.text.view(), bytes.ends_with("plain") ? "plain" : "Caf\xC3\xA9");
  }
}

struct MarkCase {
  const char* name;
  std::string bytes;
  const char* encoding;
};

class ByMark : public ::testing::TestWithParam<MarkCase> {};

TEST_P(ByMark, IsReadInTheEncodingItsMarkNames) {
  FixedGuess detector("WINDOWS-1252");
  if (!CanRead(*FindEncoding(GetParam().encoding))) GTEST_SKIP();
  Detection found = DecodeDetected(GetParam().bytes, detector);
  EXPECT_EQ(found.encoding->name, GetParam().encoding);
  // One text for all rows: whatever the mark's length, two bytes or four, none of it may be left
  // in front of the "1".
  EXPECT_EQ(found.text.view(), "1\nA\xC3\xA9");
}

// The UTF-32LE mark FF FE 00 00 begins with the UTF-16LE mark FF FE, so the longer one has to be
// tried first; otherwise that file would be taken for UTF-16LE. The s suffix keeps the zero bytes,
// at which a plain literal would end.
INSTANTIATE_TEST_SUITE_P(
    Marks, ByMark,
    ::testing::Values(
        MarkCase{"Utf16Le", "\xFF\xFE" + testing::EncodeUnits("1\nA\xC3\xA9", 2, false),
                 "UTF-16LE"},
        MarkCase{"Utf16Be", "\xFE\xFF" + testing::EncodeUnits("1\nA\xC3\xA9", 2, true), "UTF-16BE"},
        MarkCase{"Utf32Le", "\xFF\xFE\0\0"s + testing::EncodeUnits("1\nA\xC3\xA9", 4, false),
                 "UTF-32LE"},
        MarkCase{"Utf32Be", "\0\0\xFE\xFF"s + testing::EncodeUnits("1\nA\xC3\xA9", 4, true),
                 "UTF-32BE"},
        MarkCase{"Gb18030",
                 "\x84\x31\x95\x33"
                 "1\nA\xA8\xA6"s,
                 "GB18030"}),
    testing::CaseName());

TEST(DecodeDetected, Utf16WithoutAMarkIsToldByItsZeroBytes) {
  FixedGuess detector("WINDOWS-1252");
  // The ASCII characters have a zero high byte: "1" is 31 00 in little-endian order and 00 31 in
  // big-endian. The Cyrillic line has none (1F 04 40 04 38 04), so the zeros must be recognised
  // although not every unit has one.
  const std::string text = ShortFile("Hello", "\xD0\x9F\xD1\x80\xD0\xB8", "x");
  for (bool bigEndian : {false, true}) {
    Detection found = DecodeDetected(testing::EncodeUnits(text, 2, bigEndian), detector);
    EXPECT_EQ(found.encoding->name, bigEndian ? "UTF-16BE" : "UTF-16LE");
    EXPECT_EQ(found.text.view(), text);
  }
}

TEST(DecodeDetected, NoPlausibleReadingIsTheMappingErrorNamingTheLikeliest) {
  FixedGuess detector("");
  const std::string bytes =
      "1\r\n00:00:01,000 --> 00:00:02,000\r\nx\x81\x8D\x8F\x90\x9D\xFF\xFE\x81\x8Dq\r\n";
  auto error = CaughtError<EncodingError>([&] { DecodeDetected(bytes, detector); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Message(), kMappingError);
  EXPECT_EQ(error->Line(), 3);
  // The expected names are taken from LikeliestEncodings with the same bytes and detector. The
  // test thus ties the message to that ranking without fixing which two encodings lead it. The
  // size is asserted first because both entries are indexed below.
  std::vector<const Encoding*> likeliest = LikeliestEncodings(bytes, detector, 2);
  ASSERT_EQ(likeliest.size(), 2u);
  EXPECT_EQ(error->Explanation(),
            "Byte 81 at column 2 is not UTF-8 (a continuation byte where a character should "
            "start), and no other encoding reads it as plausible text; it looks most like " +
                std::string(likeliest[0]->name) + " or " + std::string(likeliest[1]->name) + ".");
  EXPECT_EQ(error->Remedy(), EncodingRemedy::kNameALikelyOne);
}

TEST(LikeliestEncodings, PutsTheFilesOwnFirstAndNamesNoneForUtf8) {
  FixedGuess detector("");
  std::vector<const Encoding*> likeliest =
      LikeliestEncodings(Encoded(kCzech, "windows-1250"), detector, 3);
  ASSERT_FALSE(likeliest.empty());
  EXPECT_EQ(likeliest[0]->name, "windows-1250");
  // Valid UTF-8 gives an empty list even though up to three names were asked for.
  EXPECT_TRUE(LikeliestEncodings("Caf\xC3\xA9", detector, 3).empty());
}

// A UTF-16 file read as UTF-8 fails on its first bytes; the code pages read
// it as nonsense, which is no advice to give.
TEST(LikeliestEncodings, NamesTheUnicodeEncodingAMarkOrZeroBytesTell) {
  // The guess suits the cue's Cyrillic text, yet it must not appear in the result: the mark or the
  // zero bytes decide alone.
  FixedGuess detector("WINDOWS-1251");
  const std::string cue = "1\r\n00:00:01,000 --> 00:00:02,000\r\n\xD0\x94\xD0\xB0\r\n";
  const struct {
    std::string bytes;
    std::string_view encoding;
  } rows[] = {
      {"\xFF\xFE" + testing::EncodeUnits(cue, 2, false), "UTF-16LE"},
      {"\xFE\xFF" + testing::EncodeUnits(cue, 2, true), "UTF-16BE"},
      {testing::EncodeUnits(cue, 2, false), "UTF-16LE"},
      {std::string("\xFF\xFE\0\0", 4) + testing::EncodeUnits(cue, 4, false), "UTF-32LE"},
  };
  for (const auto& row : rows) {
    const std::vector<const Encoding*> likeliest = LikeliestEncodings(row.bytes, detector, 2);
    // Two names are allowed but exactly one is expected, so no code page may fill the second
    // place.
    ASSERT_EQ(likeliest.size(), 1U) << row.encoding;
    EXPECT_EQ(likeliest[0]->name, row.encoding);
  }
}

TEST(LoadFromFileDetecting, KeepsTheListWhenNothingReadsTheFile) {
  testing::TempDir dir;
  FixedGuess detector("");
  // The list starts with a line of its own. Loading must therefore finish decoding before it
  // replaces anything, or the throw would leave the list emptied or half filled.
  LineList list = testing::Loaded("kept");
  std::string file = dir.Write("film.srt", "x\x81\x8D\x8F\x90\x9D\xFF\xFE\x81\x8Dq");
  EXPECT_THROW(list.LoadFromFileDetecting(file, detector), EncodingError);
  EXPECT_EQ(testing::LinesOf(list), std::vector<std::string>{"kept"});
}

}  // namespace
}  // namespace kestrum
