// Lines gathered in pieces as markup lays text out: blanks collapsed, and a
// lasting piece that needs no change taken as a view of itself, not a copy.
#include "core/text/collapsed_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_names.h"

namespace kestrum {
namespace {

// One call on the line under test: its text, and which of the two ways of adding takes it.
struct Piece {
  std::string text;
  // Picks AddLasting, which may keep a view of the text, so the text has to outlive the line that
  // is taken.
  bool lasting;
};

struct LineCase {
  const char* name;
  std::vector<Piece> pieces;
  std::string line;
  // Whether the taken line must point into the first piece's own bytes instead of into a buffer of
  // the line.
  bool viewOfFirstPiece;
};

class CollapsedLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(CollapsedLines, CollapseBlanksAndKeepLastingTextsInPlace) {
  // The pieces live in the case for the whole test: lasting enough.
  const std::vector<Piece>& pieces = GetParam().pieces;
  CollapsedLine line;
  for (const Piece& piece : pieces) {
    if (piece.lasting) {
      line.AddLasting(piece.text);
    } else {
      line.Add(piece.text);
    }
  }
  const std::string_view taken = line.Take();
  EXPECT_EQ(taken, GetParam().line);
  const std::string& first = pieces.front().text;
  // Equal text cannot tell a view from a copy, so the start address is compared with the first
  // piece's range. For a line of blanks alone the expected answer is false, so the empty result
  // may not point into the piece either.
  const bool inFirst = taken.data() >= first.data() && taken.data() < first.data() + first.size();
  EXPECT_EQ(inFirst, GetParam().viewOfFirstPiece);
  EXPECT_EQ(line.Take(), "") << "the next line starts empty";
}

// A run of blanks may span pieces: "Hello\n", "\n  " and "there" give a single blank. A blank is
// owed until more text arrives, and so a trailing one never shows and leaves a view intact, as in
// LineEndAfterAViewStaysAView. Text that follows a view forces a copy, even when that text is
// lasting itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, CollapsedLines,
    ::testing::Values(
        LineCase{"CleanLastingTextIsAView", {{"Hello there.", true}}, "Hello there.", true},
        LineCase{
            "TrimmedLastingTextIsAView", {{" \t Hello there.\r\n", true}}, "Hello there.", true},
        LineCase{"DoubleBlankInsideIsCollapsedInACopy",
                 {{"Hello  there.", true}},
                 "Hello there.",
                 false},
        LineCase{"TabInsideIsABlankInACopy", {{"Hello\tthere.", true}}, "Hello there.", false},
        LineCase{"CopiedTextIsNeverAView", {{"Hello there.", false}}, "Hello there.", false},
        LineCase{"BlanksOnlyGiveAnEmptyLine", {{" \n ", true}, {" ", false}}, "", false},
        LineCase{"LineEndAfterAViewStaysAView", {{"Hello", true}, {" ", false}}, "Hello", true},
        LineCase{"TextAfterAViewMakesACopy",
                 {{"Hello ", true}, {"there", true}, {"&", false}},
                 "Hello there&",
                 false},
        LineCase{"PiecesWithoutBlanksJoin", {{"Hel", false}, {"lo", true}}, "Hello", false},
        LineCase{"BlankOwedAcrossPieces",
                 {{"Hello\n", true}, {"\n  ", false}, {"there", false}},
                 "Hello there",
                 false}),
    testing::CaseName());

}  // namespace
}  // namespace kestrum
