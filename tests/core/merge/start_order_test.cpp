// Cues out of order: found where the first comes late, sorted stably by
// start, and warned of once among a reader's other warnings in line order.
#include "core/merge/start_order.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/case_names.h"

namespace kestrum {
namespace {

// Checks how cues that start too early are noticed, sorted and reported. Starts are noted one by
// one in file order, each with its line; after that the first late line can be asked for and the
// cues sorted. That line is also what WarnSorted takes to place its warning, with 0 meaning that
// nothing came late.
struct TimedLine {
  Milliseconds start;
  std::int64_t line;
};

TEST(StartOrder, SortsStablyFromTheFirstCueThatStartsBeforeTheOneBeforeIt) {
  std::vector<TimedLine> cues = {{1000, 2}, {3000, 5}, {2000, 9}, {3000, 12}, {0, 15}, {2000, 20}};
  StartOrder order;
  std::vector<bool> late;
  for (const TimedLine& cue : cues) late.push_back(order.Note(cue.start, cue.line));
  // A start is compared with the one just before it, not with the latest so far: the final 2000
  // follows 0 and is not late, although 3000 came earlier.
  EXPECT_EQ(late, (std::vector<bool>{false, false, true, false, true, false}));
  EXPECT_EQ(order.FirstLate(), 9);
  // The start noted last, not the largest, which is 3000.
  EXPECT_EQ(order.Last(), 2000);
  order.Sort(cues, &TimedLine::start);
  std::vector<std::int64_t> lines;
  for (const TimedLine& cue : cues) lines.push_back(cue.line);
  // Cues with equal starts keep their file order: 9 before 20 at 2000, and 5 before 12 at 3000.
  EXPECT_EQ(lines, (std::vector<std::int64_t>{15, 2, 9, 20, 5, 12}));
}

TEST(StartOrder, LeavesCuesInOrderAsTheyCame) {
  std::vector<TimedLine> cues = {{0, 1}, {0, 4}, {5000, 7}};
  StartOrder order;
  for (const TimedLine& cue : cues) EXPECT_FALSE(order.Note(cue.start, cue.line));
  // Two cues both starting at 0 are in order, so no line is recorded.
  EXPECT_EQ(order.FirstLate(), 0);
}

struct SortedWarningCase {
  const char* name;
  std::int64_t firstLate;
  std::vector<std::int64_t> lines;  // the warnings' lines before, in order
  std::vector<std::int64_t> after;  // and after; -1 marks the new warning
};

class SortedWarnings : public ::testing::TestWithParam<SortedWarningCase> {};

TEST_P(SortedWarnings, GoInLineOrderAfterThoseOnTheSameLine) {
  std::vector<ReadWarning> warnings;
  for (std::int64_t line : GetParam().lines) warnings.push_back({line, "other"});
  WarnSorted(GetParam().firstLate, "events", warnings);
  std::vector<std::int64_t> after;
  for (const ReadWarning& warning : warnings) {
    const bool sorted = warning.text != "other";
    if (sorted) {
      EXPECT_EQ(warning.line, GetParam().firstLate);
      EXPECT_EQ(warning.text, "events out of order: all events were sorted by their start times");
    }
    after.push_back(sorted ? -1 : warning.line);
  }
  EXPECT_EQ(after, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Cases, SortedWarnings,
                         ::testing::Values(SortedWarningCase{"Alone", 4, {}, {-1}},
                                           SortedWarningCase{
                                               "Between", 4, {0, 3, 4, 9}, {0, 3, 4, -1, 9}},
                                           SortedWarningCase{"Last", 12, {0, 3}, {0, 3, -1}},
                                           SortedWarningCase{"NoneInOrder", 0, {0, 3}, {0, 3}}),
                         testing::CaseName());

}  // namespace
}  // namespace kestrum
