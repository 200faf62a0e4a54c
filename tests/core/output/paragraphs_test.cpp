// A block's talk split into paragraphs: at pauses, and at a sentence's end
// once a paragraph has grown long.
#include "core/output/paragraphs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_names.h"

namespace kestrum {
namespace {

// A cue of one text.
struct Said {
  Milliseconds start;
  Milliseconds end;
  // Sentence builds the longer texts, and its words are what the length rule counts.
  std::string text;  // empty: a cue without text
};

struct ParagraphCase {
  const char* name;
  std::vector<Said> cues;
  // The shortest silence that splits, in milliseconds; zero turns splitting at pauses off.
  Milliseconds pause;
  std::vector<std::vector<std::string>> paragraphs;  // the texts of each
};

// `count` words, the last ending a sentence.
std::string Sentence(int count) {
  // The full stop is joined to the last word, so it adds none: Sentence(3) is "w w w.".
  std::string text;
  for (int i = 0; i < count; ++i) text += (i == 0 ? "w" : " w");
  return text + ".";
}

class Paragraphs : public ::testing::TestWithParam<ParagraphCase> {};

TEST_P(Paragraphs, StartAtPausesAndLongTalksSentenceEnds) {
  const ParagraphCase& row = GetParam();
  std::vector<std::string_view> texts;
  std::vector<CueMark> cues;
  for (const Said& said : row.cues) {
    // The views point into the case's own strings, which is why the loop takes each cue by
    // reference; views of a copy would dangle after its turn.
    if (!said.text.empty()) texts.push_back(said.text);
    // A mark holds the number of texts up to and including its cue, so a cue without text repeats
    // the count before it: "a", "", "b" give 1, 1, 2.
    cues.push_back({said.start, said.end, static_cast<std::uint32_t>(texts.size())});
  }
  std::vector<ParagraphSpan> spans;
  SplitParagraphs(texts, cues, row.pause, 0, spans);
  std::vector<std::vector<std::string>> got;
  for (const ParagraphSpan& span : spans) {
    // A span is a half-open range of indexes into the texts, its end one past the last.
    got.emplace_back(texts.begin() + static_cast<std::ptrdiff_t>(span.textsBegin),
                     texts.begin() + static_cast<std::ptrdiff_t>(span.textsEnd));
  }
  EXPECT_EQ(got, row.paragraphs);
}

// A silence is measured from the latest end so far: "c" at 8000 follows "a", which shows until
// 9000, not "b", which ended at 2000. A cue without text does not count, so 1000 to 3500 is a
// pause of 2500 and splits. In the word cases the cues touch, leaving length as the only reason to
// split: 80 words are enough, but a longer paragraph runs on until a text ends a sentence.
INSTANTIATE_TEST_SUITE_P(
    Cases, Paragraphs,
    ::testing::Values(
        ParagraphCase{"PauseJustShort", {{0, 1000, "a"}, {2999, 4000, "b"}}, 2000, {{"a", "b"}}},
        ParagraphCase{
            "PauseAtTheThreshold", {{0, 1000, "a"}, {3000, 4000, "b"}}, 2000, {{"a"}, {"b"}}},
        ParagraphCase{"NoPauseAsked", {{0, 1000, "a"}, {9000, 9500, "b"}}, 0, {{"a", "b"}}},
        // The talk goes on while an earlier cue still shows.
        ParagraphCase{"OverlappingCues",
                      {{0, 9000, "a"}, {1000, 2000, "b"}, {8000, 9500, "c"}},
                      2000,
                      {{"a", "b", "c"}}},
        ParagraphCase{"ACueWithoutTextIsNoTalk",
                      {{0, 1000, "a"}, {1500, 3000, ""}, {3500, 4000, "b"}},
                      2000,
                      {{"a"}, {"b"}}},
        ParagraphCase{"SentenceEndAtWord79",
                      {{0, 100, Sentence(79)}, {100, 200, "b"}},
                      2000,
                      {{Sentence(79), "b"}}},
        ParagraphCase{"SentenceEndAtWord80",
                      {{0, 100, Sentence(80)}, {100, 200, "b"}},
                      2000,
                      {{Sentence(80)}, {"b"}}},
        ParagraphCase{"SentenceEndAtWord81",
                      {{0, 100, Sentence(81)}, {100, 200, "b"}},
                      2000,
                      {{Sentence(81)}, {"b"}}},
        ParagraphCase{"LongTalkWaitsForASentenceEnd",
                      {{0, 100, Sentence(90) + " and"}, {100, 200, "so."}, {200, 300, "c"}},
                      2000,
                      {{Sentence(90) + " and", "so."}, {"c"}}},
        ParagraphCase{"NoTexts", {{0, 100, ""}}, 2000, {}}),
    testing::CaseName());

}  // namespace
}  // namespace kestrum
