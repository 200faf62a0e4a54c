// Character references: the one decoder that the readers of references use,
// the subset of it that the plain writers read SRT text with, and the one
// rule by which a character that is text goes into SRT text.
#include "core/text/entities.h"

#include <gtest/gtest.h>

#include <string>

#include "support/case_names.h"

namespace kestrum {
namespace {

// Shared by the full decoder and the SRT subset, which lets the two tables be compared name by
// name.
struct ReferenceCase {
  const char* name;
  std::string text;
  // Counts the bytes from the ampersand through the semicolon.
  std::size_t length;  // 0: no reference
  char32_t code;
  // The second code point of the names that stand for two, and zero for a reference to a single
  // one.
  char32_t second = 0;
};

class CharacterReferences : public ::testing::TestWithParam<ReferenceCase> {};

// Code points are compared only when a reference was found; for refused text the length of zero is
// all that is required.
TEST_P(CharacterReferences, AreReadOnceFromTheStart) {
  const CharacterReference reference = ReadCharacterReference(GetParam().text);
  EXPECT_EQ(reference.length, GetParam().length);
  if (GetParam().length > 0) {
    EXPECT_EQ(reference.code, GetParam().code);
    EXPECT_EQ(reference.second, GetParam().second);
  }
}

// "&amp;amp;" gives length 5, so the remaining "amp;" stays text and is not decoded a second time.
// The semicolon is required even for names that HTML accepts without it. Numbers that name no
// valid character, such as zero, surrogates or values past 0x10FFFF, still count as references and
// yield U+FFFD, while a malformed one gives length 0. Line ends become a blank, so a reference
// cannot break a line.
INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterReferences,
    ::testing::Values(
        ReferenceCase{"Amp", "&amp;amp;", 5, U'&'}, ReferenceCase{"Lt", "&lt;i&gt;", 4, U'<'},
        ReferenceCase{"Gt", "&gt;", 4, U'>'}, ReferenceCase{"Quot", "&quot;x", 6, U'"'},
        ReferenceCase{"Apos", "&apos;", 6, U'\''}, ReferenceCase{"Nbsp", "&nbsp;", 6, 0xA0},
        ReferenceCase{"Lrm", "&lrm;", 5, 0x200E}, ReferenceCase{"Rlm", "&rlm;", 5, 0x200F},
        ReferenceCase{"Hellip", "&hellip;", 8, 0x2026},
        ReferenceCase{"Mdash", "&mdash;", 7, 0x2014}, ReferenceCase{"Ndash", "&ndash;", 7, 0x2013},
        ReferenceCase{"Shy", "&shy;", 5, 0xAD}, ReferenceCase{"Decimal", "&#233;", 6, 0xE9},
        ReferenceCase{"Hex", "&#x1F600;", 9, 0x1F600},
        ReferenceCase{"HexCapitalX", "&#X41;", 6, U'A'},
        ReferenceCase{"LeadingZeros", "&#00000065;", 11, U'A'},
        ReferenceCase{"LongestHex", "&#x0010FFFF;", 12, 0x10FFFF},
        ReferenceCase{"LineFeedIsABlank", "&#10;", 5, U' '},
        ReferenceCase{"CarriageReturnIsABlank", "&#xD;", 5, U' '},
        ReferenceCase{"NulIsReplaced", "&#0;", 4, 0xFFFD},
        ReferenceCase{"SurrogateIsReplaced", "&#xD800;", 8, 0xFFFD},
        ReferenceCase{"PastTheLastCodePointIsReplaced", "&#x110000;", 10, 0xFFFD},
        ReferenceCase{"HugeNumberIsReplaced", "&#999999999;", 12, 0xFFFD},
        // HTML's whole table: its first and last names, the longest, and
        // names of two code points.
        ReferenceCase{"Starf", "&starf;", 7, 0x2605}, ReferenceCase{"Copy", "&copy;", 6, 0xA9},
        ReferenceCase{"FirstName", "&AElig;", 7, 0xC6},
        ReferenceCase{"LastName", "&zwnj;", 6, 0x200C},
        ReferenceCase{"LongestName", "&CounterClockwiseContourIntegral;x", 33, 0x2233},
        ReferenceCase{"TwoCodePoints", "&NotEqualTilde;", 15, 0x2242, 0x338},
        ReferenceCase{"TwoCodePointsOfMarkup", "&nvlt;", 6, U'<', 0x20D2},
        ReferenceCase{"NamedLineEndIsABlank", "&NewLine;", 9, U' '},
        ReferenceCase{"NameInCapitals", "&AMP;", 5, U'&'},
        ReferenceCase{"UnknownName", "&nosuchname;", 0, 0},
        ReferenceCase{"NameInAnotherCase", "&Amp;", 0, 0},
        ReferenceCase{"LegacyNameWithoutSemicolon", "&copy 2020", 0, 0},
        ReferenceCase{"LegacyNameBeforeALetter", "&notice;", 0, 0},
        ReferenceCase{"LongerThanAnyName", "&CounterClockwiseContourIntegrals;", 0, 0},
        ReferenceCase{"NoSemicolon", "&amp and", 0, 0}, ReferenceCase{"NoDigits", "&#;", 0, 0},
        ReferenceCase{"NoHexDigits", "&#x;", 0, 0}, ReferenceCase{"BadDigit", "&#xZZ;", 0, 0},
        ReferenceCase{"Empty", "&;", 0, 0}, ReferenceCase{"AmpersandAlone", "&", 0, 0},
        ReferenceCase{"TooLong", "&#000000000065;", 0, 0},
        ReferenceCase{"NotAtTheStart", "x&amp;", 0, 0}),
    testing::CaseName());

// Every name of the table is found, as what it stands for: the table made
// for finding them loses none.
TEST(CharacterReferences, EveryNameOfHtmlsTableIsRead) {
  // Mirrors the rows of the included table. They are aggregates, so the order of these fields must
  // match the order of the values there.
  struct Row {
    std::string_view name;
    char32_t code;
    char32_t second;
  };
  constexpr Row kTable[] = {
#include "core/text/html_references.inc"
  };
  // Guards the loop below: a table that lost rows would otherwise pass with fewer names tried.
  ASSERT_EQ(std::size(kTable), 2125U);
  for (const Row& row : kTable) {
    // Built by appending: GCC 12 warns falsely of an overlap in "&" + std::string(...).
    std::string text = "&";
    // The table holds bare names, so the ampersand and the semicolon are put around each one
    // before it is read.
    text.append(row.name).push_back(';');
    const CharacterReference reference = ReadCharacterReference(text);
    // The whole text must be consumed. A shorter length would mean that a name was taken for
    // another one that begins it.
    ASSERT_EQ(reference.length, text.size()) << text;
    // The table keeps the line feed of "&NewLine;" as it is, but the reader hands out a blank for
    // it. Other codes must come back just as the table has them.
    const auto onOneLine = [](char32_t code) { return code == U'\n' ? U' ' : code; };
    EXPECT_EQ(reference.code, onOneLine(row.code)) << text;
    EXPECT_EQ(reference.second, row.second) << text;
  }
}

class SrtReferences : public ::testing::TestWithParam<ReferenceCase> {};

// The second code point is not compared, as no name in this subset stands for two.
TEST_P(SrtReferences, AreTheNamesSrtFilesCarryAndNumbers) {
  const CharacterReference reference = ReadSrtReference(GetParam().text);
  EXPECT_EQ(reference.length, GetParam().length);
  if (GetParam().length > 0) {
    EXPECT_EQ(reference.code, GetParam().code);
  }
}

// Numbers are read here too, so "&#x3C;" is a less-than sign. "&AMP;", "&copy;" and "&starf;" are
// read by the full decoder but give length 0 here, which leaves them in the text as written.
INSTANTIATE_TEST_SUITE_P(
    Cases, SrtReferences,
    ::testing::Values(
        ReferenceCase{"Amp", "&amp;", 5, U'&'}, ReferenceCase{"Lt", "&lt;i", 4, U'<'},
        ReferenceCase{"Gt", "&gt;", 4, U'>'}, ReferenceCase{"Quot", "&quot;", 6, U'"'},
        ReferenceCase{"Apos", "&apos;", 6, U'\''}, ReferenceCase{"Nbsp", "&nbsp;", 6, 0xA0},
        ReferenceCase{"Lrm", "&lrm;", 5, 0x200E}, ReferenceCase{"Rlm", "&rlm;", 5, 0x200F},
        ReferenceCase{"Hellip", "&hellip;", 8, 0x2026},
        ReferenceCase{"Mdash", "&mdash;", 7, 0x2014}, ReferenceCase{"Ndash", "&ndash;", 7, 0x2013},
        ReferenceCase{"Shy", "&shy;", 5, 0xAD}, ReferenceCase{"Decimal", "&#233;", 6, 0xE9},
        ReferenceCase{"Hex", "&#x3C;", 6, U'<'},
        // The rest of HTML's table stays as an SRT file writes it.
        ReferenceCase{"Copy", "&copy;", 0, 0}, ReferenceCase{"Starf", "&starf;", 0, 0},
        ReferenceCase{"NameInCapitals", "&AMP;", 0, 0},
        ReferenceCase{"NoSemicolon", "&amp and", 0, 0}),
    testing::CaseName());

// One row for any of the three ways text is put into SRT, so that their different escaping can be
// seen side by side.
struct SrtTextCase {
  const char* name;
  // The function under test. Its shape of source text and output string is why the reference case
  // goes through a small adapter.
  void (*append)(std::string_view, std::string&);
  std::string text;
  std::string srt;  // what SRT text carries
};

// A reference's characters, read from the start of `text`, as SRT text.
void ReferenceAsSrt(std::string_view text, std::string& out) {
  AppendReferenceAsSrt(ReadCharacterReference(text), out);
}

class TextInSrt : public ::testing::TestWithParam<SrtTextCase> {};

TEST_P(TextInSrt, NeverReadsAsMarkup) {
  // Starts non-empty to show that the functions append and leave what is already there alone.
  std::string out = "x";
  GetParam().append(GetParam().text, out);
  EXPECT_EQ(out, "x" + GetParam().srt);
}

// Decoded text has "<", ">" and "&" all escaped. Plain text is changed only where it would be
// misread: "<" becomes "&lt;", while ">" and a lone "&" stay. An ampersand there is escaped only
// if it opens a reference that SRT readers know, so "&lt;3" turns into "&amp;lt;3" but "&copy;" is
// kept. For "&nvlt;" the first code point is escaped and the second follows as UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextInSrt,
    ::testing::Values(
        SrtTextCase{"ReferenceToLessThan", ReferenceAsSrt, "&lt;", "&lt;"},
        SrtTextCase{"ReferenceToGreaterThan", ReferenceAsSrt, "&#62;", "&gt;"},
        SrtTextCase{"ReferenceToAmpersand", ReferenceAsSrt, "&AMP;", "&amp;"},
        SrtTextCase{"ReferenceOfTwoWithMarkup", ReferenceAsSrt, "&nvlt;", "&lt;\xE2\x83\x92"},
        SrtTextCase{"ReferenceToText", ReferenceAsSrt, "&starf;", "\xE2\x98\x85"},
        SrtTextCase{"DecodedText", AppendDecodedTextAsSrt, "<LAUGHING & WHOOPS!> <i>x",
                    "&lt;LAUGHING &amp; WHOOPS!&gt; &lt;i&gt;x"},
        SrtTextCase{"DecodedPlainText", AppendDecodedTextAsSrt, "caf\xC3\xA9", "caf\xC3\xA9"},
        SrtTextCase{"PlainText", AppendPlainTextAsSrt, "<i>x</i> >> Tom & Jerry",
                    "&lt;i>x&lt;/i> >> Tom & Jerry"},
        SrtTextCase{"PlainTextThatReadsAsAReference", AppendPlainTextAsSrt,
                    "AT&amp;T &lt;3 &#233; &copy;", "AT&amp;amp;T &amp;lt;3 &amp;#233; &copy;"}),
    testing::CaseName());

TEST(TextInSrt, HoldsMarkupCharactersFindsEachOfThem) {
  // The long text has its only markup character in the very last byte, which catches a search that
  // leaves out the tail.
  for (const char* text : {"a & b", "a < b", "a > b", "a long line of text to the last byte &"}) {
    EXPECT_TRUE(HoldsMarkupCharacters(text)) << text;
  }
  // Braces, a semicolon, a percent sign and bytes beyond ASCII are not markup characters, and must
  // not cause needless escaping.
  EXPECT_FALSE(HoldsMarkupCharacters("plain text; 100% {\\an8} \xE2\x98\x85"));
}

}  // namespace
}  // namespace kestrum
