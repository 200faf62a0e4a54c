// Merges for reading: lines a cue repeats from the cue before dropped, and
// blocks closed by their words as well as by the minutes.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/condense/condense_source.h"
#include "core/srt/srt_reader.h"
#include "support/case_names.h"
#include "support/line_lists.h"
#include "support/merged.h"

namespace kestrum {
namespace {

using testing::Condense;
using testing::Loaded;
using Texts = std::vector<std::string>;

// Runs short hand-written subtitle sources through the merge and compares the text line of each
// resulting block, together with the counts the merge returns. The settings built here keep
// ten-minute blocks throughout, so a row varies just the word limit or the dropping of repeated
// lines. The table rows are SRT text merged by CondenseLines; the ASS and WebVTT tests go through
// CondenseSource and a sink instead.
MergeSettings Reading(std::int64_t maxWords, bool removeRepeats) {
  return {
      .threshold = 10, .skipSilences = false, .maxWords = maxWords, .removeRepeats = removeRepeats};
}

// An SRT cue from `second` to `second` + 1 at the start of the film.
std::string Cue(int number, int second, std::string_view text) {
  // Seconds below 10 get a leading zero, so 7 gives 00:00:07. `second` has to stay below 60,
  // because nothing is carried into the minutes.
  const std::string at = "00:00:" + std::string(second < 10 ? "0" : "") + std::to_string(second);
  // The cue ends at ,900 of its own second, and the closing blank line lets several calls be
  // joined into one source.
  return std::to_string(number) + "\n" + at + ",000 --> " + at + ",900\n" + std::string(text) +
         "\n\n";
}

// The text line of every block of a merged list.
Texts BlockTexts(const std::vector<std::string>& lines) {
  Texts texts;
  // A merged block takes four lines: number, times, text, blank. The texts therefore stand at 2,
  // 6, 10 and so on, which holds because a block's text is joined into a single line.
  for (std::size_t i = 2; i < lines.size(); i += 4) texts.push_back(lines[i]);
  return texts;
}

struct RepeatCase {
  const char* name;
  std::string source;
  Texts blocks;
  // Counts lines, not cues: a two-line cue repeated whole adds 2.
  std::int64_t removed;
};

class Repeats : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(Repeats, AreDroppedFromTheCueThatBeginsWithThem) {
  const RepeatCase& row = GetParam();
  LineList result;
  // A word limit of 0 is no limit: the ten words of RollingCaptions stay in one block.
  const CondenseCounts counts = CondenseLines(Loaded(row.source), result, Reading(0, true));
  EXPECT_EQ(BlockTexts(testing::LinesOf(result)), row.blocks);
  EXPECT_EQ(counts.repeatsRemoved, row.removed);
  // Without the choice every line stays.
  const CondenseCounts kept = CondenseLines(Loaded(row.source), result, Reading(0, false));
  EXPECT_EQ(kept.repeatsRemoved, 0);
  // A cue whose whole text is dropped still counts as a cue, so both merges report the same
  // number.
  EXPECT_EQ(kept.cues, counts.cues);
}

// Whole lines are compared, and just the end of one cue with the start of the next: "No." is no
// repeat of "No. No.", and after "A\nB" a cue "A" stays because B was the last line. A cue without
// text does not break the comparison, nor does a block's end: the cue ending at 10:00,500 closes
// its block, yet "last words" is still dropped from the cue that opens the next.
INSTANTIATE_TEST_SUITE_P(
    Cases, Repeats,
    ::testing::Values(
        RepeatCase{"RollingCaptions",
                   Cue(1, 1, "we went down") + Cue(2, 2, "we went down\nto the river") +
                       Cue(3, 3, "to the river\nand then") + Cue(4, 4, "and then\nit rained"),
                   {"we went down to the river and then it rained"},
                   3},
        RepeatCase{"ExactRepeat", Cue(1, 1, "Hello.") + Cue(2, 2, "Hello."), {"Hello."}, 1},
        RepeatCase{"WholeTwoLineCueAgain",
                   Cue(1, 1, "one\ntwo") + Cue(2, 2, "one\ntwo") + Cue(3, 3, "three"),
                   {"one two three"},
                   2},
        RepeatCase{"RepeatedSpeechInsideALineStays",
                   Cue(1, 1, "No. No.") + Cue(2, 2, "No."),
                   {"No. No. No."},
                   0},
        RepeatCase{"TwoSpeakersInOneCueStay", Cue(1, 1, "- No.\n- No."), {"- No. - No."}, 0},
        RepeatCase{"NotTheLineJustBefore", Cue(1, 1, "A\nB") + Cue(2, 2, "A"), {"A B A"}, 0},
        RepeatCase{"PastAnEmptyCue",
                   Cue(1, 1, "A") + "2\n00:00:02,000 --> 00:00:02,500\n\n" + Cue(3, 3, "A"),
                   {"A"},
                   1},
        RepeatCase{"AcrossABlocksEnd",
                   "1\n00:09:59,000 --> 00:10:00,500\nlast words\n\n"
                   "2\n00:10:01,000 --> 00:10:02,000\nlast words\nfirst words\n\n",
                   {"last words", "first words"},
                   1}),
    testing::CaseName());

// ASS events break lines with \N; rolled ones repeat them as SRT's do, and
// lose their override tags before they are compared.
TEST(Repeats, AreDroppedFromRollingAssEvents) {
  constexpr std::string_view kAss =
      "[Script Info]\nScriptType: v4.00+\n\n[Events]\n"
      "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
      "Dialogue: 0,0:00:01.00,0:00:03.00,Default,,0,0,0,,we went down\n"
      "Dialogue: 0,0:00:03.00,0:00:05.00,Default,,0,0,0,,we went down\\Nto the river\n"
      "Dialogue: 0,0:00:05.00,0:00:07.00,Default,,0,0,0,,to the river\\N{\\i1}and then\n";
  LineList result;
  LineListSink sink(result, Loaded(kAss));
  const SourceMerge merge =
      CondenseSource(Loaded(kAss), sink, Reading(0, true), {.name = "film.ass"});
  // The second and third events lose their first line, which makes 2. The italic tag before "and
  // then" must be gone from the block's text too.
  EXPECT_EQ(merge.counts.repeatsRemoved, 2);
  EXPECT_EQ(BlockTexts(testing::LinesOf(result)), Texts{"we went down to the river and then"});
}

struct WordsCase {
  const char* name;
  std::string source;
  std::int64_t maxWords;
  Texts blocks;
  std::int64_t largest;
};

class BlocksByWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(BlocksByWords, CloseBeforeTheCueThatWouldPassTheLimit) {
  const WordsCase& row = GetParam();
  LineList result;
  const CondenseCounts counts =
      CondenseLines(Loaded(row.source), result, Reading(row.maxWords, false));
  EXPECT_EQ(BlockTexts(testing::LinesOf(result)), row.blocks);
  EXPECT_EQ(counts.largestBlockWords, row.largest);
  EXPECT_EQ(counts.blocks, static_cast<std::int32_t>(row.blocks.size()));
}

// The sentence rows count on exactly twelve words here: with the six of the second cue they reach
// 18 of 20, where the last tenth of the limit begins.
const std::string kTwelveWords = "one two three four five six seven eight nine ten eleven twelve";

// With a limit of 5, 3 + 3 words would pass it, so the second cue opens a new block. A cue is not
// split: five words under a limit of 3 stand alone, and the largest block then exceeds the limit.
// At 18 of 20 words "z." closes the block, while "z" lets "more" in for 19. In the last row "d e"
// and "f" would fit in 3 words, so it is the cue ending past 10:00 that closes that block.
INSTANTIATE_TEST_SUITE_P(
    Cases, BlocksByWords,
    ::testing::Values(
        WordsCase{"BeforeTheCueThatPassesIt",
                  Cue(1, 1, "a b c") + Cue(2, 2, "d e f"),
                  5,
                  {"a b c", "d e f"},
                  3},
        WordsCase{
            "AtTheLimitAfterTheCue", Cue(1, 1, "a b c") + Cue(2, 2, "d"), 3, {"a b c", "d"}, 3},
        WordsCase{"ALongerCueIsABlockOfItsOwn",
                  Cue(1, 1, "a") + Cue(2, 2, "b c d e f") + Cue(3, 3, "g"),
                  3,
                  {"a", "b c d e f", "g"},
                  5},
        WordsCase{"ASentenceEndInTheLastTenth",
                  Cue(1, 1, kTwelveWords) + Cue(2, 2, "u v w x y z.") + Cue(3, 3, "more"),
                  20,
                  {kTwelveWords + " u v w x y z.", "more"},
                  18},
        WordsCase{"NoSentenceEndGoesOnToTheLimit",
                  Cue(1, 1, kTwelveWords) + Cue(2, 2, "u v w x y z") + Cue(3, 3, "more"),
                  20,
                  {kTwelveWords + " u v w x y z more"},
                  19},
        // A block closed by its words leaves the minutes' boundary at 10:00.
        WordsCase{"TheMinutesStillCloseBlocks",
                  Cue(1, 1, "a b c") + Cue(2, 2, "d") +
                      "3\n00:09:00,000 --> 00:10:00,500\ne\n\n"
                      "4\n00:10:01,000 --> 00:10:02,000\nf\n\n",
                  3,
                  {"a b c", "d e", "f"},
                  3}),
    testing::CaseName());

// The first block must end at 00:00:01,900, the end of its own last cue, although the merge had to
// see the next cue's words before closing it.
TEST(BlocksByWords, ABlockClosedBeforeACueEndsWithTheCueBefore) {
  LineList result;
  CondenseLines(Loaded(Cue(1, 1, "a b c") + Cue(2, 2, "d e f")), result, Reading(5, false));
  EXPECT_EQ(testing::LinesOf(result),
            (std::vector<std::string>{"1", "00:00:01,000 --> 00:00:01,900", "a b c", "", "2",
                                      "00:00:02,000 --> 00:00:02,900", "d e f", ""}));
}

// Readers that copy their texts hand a cue carried into the next block on
// whole, with its own start, as the SRT reading does.
TEST(BlocksByWords, CarryACueOverInEveryReader) {
  constexpr std::string_view kVtt =
      "WEBVTT\n\n00:00:01.000 --> 00:00:01.900\na\n\n00:00:02.000 --> 00:00:02.900\nb c d e f\n\n"
      "00:00:03.000 --> 00:00:03.900\ng\n\n";
  LineList result;
  LineListSink sink(result, Loaded(kVtt));
  CondenseSource(Loaded(kVtt), sink, Reading(3, false), {.name = "film.vtt"});
  EXPECT_EQ(testing::LinesOf(result),
            (std::vector<std::string>{"1", "00:00:01,000 --> 00:00:01,900", "a", "", "2",
                                      "00:00:02,000 --> 00:00:02,900", "b c d e f", "", "3",
                                      "00:00:03,000 --> 00:00:03,900", "g", ""}));
}

}  // namespace
}  // namespace kestrum
