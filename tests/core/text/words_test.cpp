// Words counted and sentence ends found, as blocks by size and paragraphs
// measure them.
#include "core/text/words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_names.h"

namespace kestrum {
namespace {

struct CountCase {
  const char* name;
  // Counted separately and summed, so a word does not run on from one text into the next.
  std::vector<std::string> texts;
  std::int64_t words;
};

class Words : public ::testing::TestWithParam<CountCase> {};

TEST_P(Words, AreRunsOfBytesAboveTheBlank) {
  // The views point into the strings of the test parameter, which stays alive for the whole test.
  const std::vector<std::string_view> texts(GetParam().texts.begin(), GetParam().texts.end());
  EXPECT_EQ(WordCount(texts), GetParam().words);
}

// Bytes up to the space separate words, while 0x7F does not: "a", "b" and "c\x7Fd" make three.
// Bytes beyond ASCII are word characters, so text written without blanks counts as one word.
INSTANTIATE_TEST_SUITE_P(
    Texts, Words,
    ::testing::Values(
        CountCase{"None", {}, 0}, CountCase{"Blank", {" \t "}, 0},
        CountCase{"Short", {"one two"}, 2},
        // Words across the eight-byte steps, and a blank on a step's edge.
        CountCase{"Long", {"abcdefghij klmnop qrstuvw xyz0123 456789ab"}, 5},
        CountCase{"WordOnAStepsEdge", {"abcdefg hijklmno p"}, 3},
        CountCase{"ControlCharactersAreBlanks",
                  {"a\x01"
                   "b\x1F"
                   "c\x7F"
                   "d"},
                  3},
        CountCase{"BeyondAscii", {"\xE6\x9D\xB1\xE4\xBA\xAC caf\xC3\xA9 \xC3\xA9t\xC3\xA9"}, 3},
        CountCase{"EachTextApart", {"a", "b c", "defghijklmnop"}, 4}),
    testing::CaseName());

struct SentenceCase {
  const char* name;
  std::string text;
  bool ends;
};

class SentenceEnds : public ::testing::TestWithParam<SentenceCase> {};

// The last mark that matters may be followed by blanks, quotes or tags, and these are passed over
// before it is judged.
TEST_P(SentenceEnds, AreFoundPastClosingMarks) {
  EXPECT_EQ(EndsSentence(GetParam().text), GetParam().ends);
}

// "<i>Go away.</i>" ends a sentence because the closing tag is skipped and the full stop found
// before it. In "so >" no "<" opens a tag, so nothing marks an end. The ellipsis character and the
// ideographic full stop count as ends too.
INSTANTIATE_TEST_SUITE_P(
    Texts, SentenceEnds,
    ::testing::Values(SentenceCase{"FullStop", "We go.", true},
                      SentenceCase{"Question", "Where? ", true},
                      SentenceCase{"Comma", "Well,", false}, SentenceCase{"Empty", "", false},
                      SentenceCase{"Ellipsis", "And then\xE2\x80\xA6", true},
                      SentenceCase{"InQuotes", "He said \"stop!\"", true},
                      SentenceCase{"InATag", "<i>Go away.</i>", true},
                      SentenceCase{"CurlyQuote", "\xE2\x80\x9CNo.\xE2\x80\x9D", true},
                      SentenceCase{"FullWidth", "\xE3\x81\xAF\xE3\x80\x82", true},
                      SentenceCase{"TagWithoutEnd", "so >", false}),
    testing::CaseName());

}  // namespace
}  // namespace kestrum
