// Whole files of the kinds users have lying around, through loading and
// merging: wrong encodings, control characters, huge lines, blank files and
// time pieces that only the integer conversion's quirks make readable.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/errors.h"
#include "core/source/line_list.h"
#include "core/srt/srt_reader.h"
#include "support/case_names.h"
#include "support/expect_error.h"
#include "support/expected_text.h"
#include "support/line_lists.h"
#include "support/merged.h"
#include "support/temp_dir.h"

namespace kestrum {
namespace {

using namespace std::literals;
using testing::Condense;
using testing::kMappingError;
using testing::LinesOf;
using testing::Loaded;
using testing::Merged;
using testing::ReadBytes;
using testing::TempDir;
using Lines = std::vector<std::string>;

// Puts damaged or odd subtitle text through loading and merging and pins the exact error or the
// exact lines that come out. Input goes through a file on disk where decoding or saving is under
// test, and mostly straight from a string through Loaded and Condense elsewhere. Three suites take
// their rows from tables. The tests share no state: each builds its own lists and, where needed,
// its own TempDir.
struct EncodedFile {
  const char* name;
  std::string bytes;
};

class WrongEncoding : public ::testing::TestWithParam<EncodedFile> {};

TEST_P(WrongEncoding, FileIsRefusedAndTheListKept) {
  TempDir dir;
  std::string file = dir.Write("film.srt", GetParam().bytes);
  // The list starts with a line of its own, so a load that emptied it before the decoding failed
  // would be noticed below.
  LineList list = Loaded("kept");
  EXPECT_THROW_MSG(list.LoadFromFile(file), EncodingError, kMappingError);
  EXPECT_EQ(LinesOf(list), Lines{"kept"});
}

// The rows break UTF-8 in different ways. In Latin1, E9 announces three bytes but is followed by
// 'j'; 93 is a continuation byte without a lead; FF never occurs in UTF-8. The UTF-16 row without
// a mark needs its E9, since ASCII mixed with NULs would be valid UTF-8. The literals are split
// because "\xFE" joined to "1" would form one longer hex escape, and "\0" joined to "1" one octal
// escape.
INSTANTIATE_TEST_SUITE_P(
    Subtitles, WrongEncoding,
    ::testing::Values(
        EncodedFile{"Latin1",
                    "1\r\n00:00:01,000 --> 00:00:02,000\r\nD\xE9j\xE0 vu, gar\xE7on\r\n\r\n"},
        EncodedFile{"Latin1AtTheVeryEnd", "1\r\n00:00:01,000 --> 00:00:02,000\r\nCaf\xE9"},
        EncodedFile{"Windows1252Quotes",
                    "1\r\n00:00:01,000 --> 00:00:02,000\r\n\x93Hi\x94 \x96 there\r\n\r\n"},
        EncodedFile{"Utf16LeWithMark",
                    "\xFF\xFE"
                    "1\0\r\0\n\0\xE9\0\r\0\n\0"s},
        EncodedFile{"Utf16BeWithoutMarkNonAscii",
                    "\0"
                    "1\0\n\0\xE9\0\n"s}),
    testing::CaseName());

TEST(BadInput, NulInsideALineLoadsMergesAndIsSaved) {
  // A line of a NUL alone counts as empty and closes the cue.
  const std::string source = "1\n00:00:01,000 --> 00:00:02,000\na\0b\n\0\n"s;
  Merged merged = Condense(source, 10);
  // The line with a NUL between letters is kept whole, while the NUL-only line comes out as the
  // plain empty line that ends a block.
  EXPECT_EQ(merged.lines, (Lines{"1", "00:00:01,000 --> 00:00:02,000", "a\0b"s, ""}));
  TempDir dir;
  std::string file = dir.File("out.srt");
  LineList result;
  CondenseLines(Loaded(source), result, 10);
  result.SaveToFile(file);
  // Saving puts a UTF-8 byte order mark first and ends the lines with CR LF, although the source
  // used LF alone.
  EXPECT_EQ(ReadBytes(file),
            "\xEF\xBB\xBF"
            "1\r\n00:00:01,000 --> 00:00:02,000\r\na\0b\r\n\r\n"s);
}

// Seconds are the two characters after the second colon, here '0' and a NUL. Both literals need
// the s suffix, or they would stop at that NUL.
TEST(BadInput, NulInATimePieceIsAConversionError) {
  // The message holds the NUL and goes on after it.
  EXPECT_THROW_MSG(Condense("1\n00:00:0\0,000 --> 00:00:02,000\na\n\n"s, 10), ConvertError,
                   "'0\0' is not a valid integer value"s);
}

class HugeLine : public ::testing::Test {
 protected:
  static constexpr std::size_t kSize = 50 << 20;
};

TEST_F(HugeLine, AloneItIsNoCueAndGivesNothing) {
  TempDir dir;
  std::string file = dir.Write("huge.srt", std::string(kSize, 'x'));
  LineList source;
  source.LoadFromFile(file);
  ASSERT_EQ(source.Count(), 1);
  EXPECT_EQ(source[0].size(), kSize);
  LineList result;
  CondenseCounts counts = CondenseLines(source, result, 10);
  EXPECT_EQ(result.Count(), 0);
  EXPECT_EQ(counts.cues, 0);
}

TEST_F(HugeLine, AfterANumberItIsReadAsATimeLine) {
  // Without an arrow the start time is empty.
  std::string text = "1\n" + std::string(kSize, '7');
  EXPECT_THROW_MSG(Condense(text, 10), ConvertError, "'' is not a valid integer value");
  // A number padded to 50 MB with blanks is still a number, with no line after it.
  EXPECT_THROW_MSG(Condense("1" + std::string(kSize, ' '), 10), ListIndexError,
                   "List index out of bounds (1).  TStringList range is 0..0");
}

TEST_F(HugeLine, AsCueTextItIsMergedAndSaved) {
  const std::string text(kSize, 'y');
  LineList result;
  CondenseLines(Loaded("1\n00:00:01,000 --> 00:00:02,000\n" + text + "\n\n"), result, 10);
  ASSERT_EQ(result.Count(), 4);
  // Compared inside EXPECT_TRUE so that a mismatch prints a short false instead of two 50 MB
  // strings.
  EXPECT_TRUE(result[2] == text);
  TempDir dir;
  std::string file = dir.File("out.srt");
  result.SaveToFile(file);
  EXPECT_TRUE(ReadBytes(file) ==
              "\xEF\xBB\xBF"
              "1\r\n00:00:01,000 --> 00:00:02,000\r\n" +
                  text + "\r\n\r\n");
}

TEST(BadInput, OnlyBlankLinesGiveAnEmptyResult) {
  for (std::string_view text : {"\r\n"sv, "\r\n\r\n\n\r"sv, " \n\t\n\x0B\n\0\n"sv}) {
    LineList source = Loaded(text);
    EXPECT_GT(source.Count(), 0);
    LineList result;
    // A line left from earlier use must be gone afterwards: the merge replaces the content of
    // result even with nothing to write.
    result.Add("stale");
    CondenseCounts counts = CondenseLines(source, result, 10);
    EXPECT_EQ(result.Count(), 0) << text;
    EXPECT_EQ(counts.cues, 0);
    EXPECT_EQ(counts.blocks, 0);
  }
}

// A first cue ending at `end`, then one ending well past every boundary:
// the first closes a block of its own exactly when `end` lies past one unit.
struct QuirkCase {
  const char* name;
  const char* end;
  // In minutes: 1 gives a unit of 60,000 ms and 100 one of 6,000,000 ms.
  std::int64_t threshold;
  int blocks;       // 2 when `end` closed the first block, 1 when not
  const char* bad;  // the piece quoted by the error, or nullptr
};

class TimePieceQuirk : public ::testing::TestWithParam<QuirkCase> {};

TEST_P(TimePieceQuirk, DecidesTheBoundaryOrNamesThePiece) {
  const QuirkCase& row = GetParam();
  std::string source = "1\n00:00:00,000 --> " + std::string(row.end) +
                       "\nA\n\n2\n99:00:00,000 --> 99:00:00,000\nB\n\n";
  // Error rows end here, so the 0 in their blocks field is never compared.
  if (row.bad != nullptr) {
    EXPECT_THROW_MSG(Condense(source, row.threshold), ConvertError,
                     std::string("'") + row.bad + "' is not a valid integer value");
    return;
  }
  Merged merged = Condense(source, row.threshold);
  EXPECT_EQ(merged.cues, 2);
  EXPECT_EQ(merged.blocks, row.blocks);
  // With two blocks the first holds cue A alone, and its end time is copied as written, so
  // "00:10:x1,000" stays in that form. With one block the time line would end with B's time.
  if (row.blocks == 2) {
    EXPECT_EQ(merged.lines[1], "00:00:00,000 --> " + std::string(row.end));
  }
}

// The pieces are added up in milliseconds, and the first block closes when the sum is greater than
// the unit: "00:10:x1,000" gives 601,000 and closes it, "00:10:00,-01" gives 599,999 and does not.
// A short milliseconds piece is filled with zeros on its right to three characters before
// conversion, so "$1" becomes "$10", which is 16 ms, and "x-" becomes "x-0", which fails. Minutes
// and seconds may pass 59: 99 minutes and 60 seconds make exactly 6,000,000 ms.
INSTANTIATE_TEST_SUITE_P(
    ParseIntQuirks, TimePieceQuirk,
    ::testing::Values(
        // One unit is 600,000 ms at threshold 10.
        QuirkCase{"BlankBeforeASecondsDigit", "00:10: 1,000", 10, 2, nullptr},
        QuirkCase{"PlusInSeconds", "00:10:+1,000", 10, 2, nullptr},
        QuirkCase{"HexSecondsAfterX", "00:10:x1,000", 10, 2, nullptr},
        QuirkCase{"MinusZeroSeconds", "00:10:-0,000", 10, 1, nullptr},
        QuirkCase{"HexMinutesAfterDollar", "00:$A:00,001", 10, 2, nullptr},
        QuirkCase{"HexDigitWithoutPrefix", "00:0A:00,001", 10, 0, "0A"},
        QuirkCase{"ZeroXWithoutDigits", "00:0x:00,001", 10, 0, "0x"},
        QuirkCase{"BlankAfterASecondsDigit", "00:10:0 ,000", 10, 0, "0 "},
        QuirkCase{"BlankThenMinusInSeconds", "00:10: -,000", 10, 0, " -"},
        QuirkCase{"TwoDollarsInSeconds", "00:10:$$,000", 10, 0, "$$"},
        QuirkCase{"NegativeMs", "00:10:00,-01", 10, 1, nullptr},    // -1 ms
        QuirkCase{"BlankBeforeMs", "00:10:00, 1", 10, 2, nullptr},  // " 10": 10 ms
        QuirkCase{"HexMsPadded", "00:10:00,$F", 10, 2, nullptr},    // "$F0": 240 ms
        // A lone sign or prefix becomes a number once padded: "x00" is 0.
        QuirkCase{"XAloneInMs", "00:10:00,x", 10, 1, nullptr},
        QuirkCase{"MinusAloneInMs", "00:10:00,-", 10, 1, nullptr},
        QuirkCase{"PlusAloneInMs", "00:10:00,+", 10, 1, nullptr},
        QuirkCase{"DollarAloneInMs", "00:10:00,$", 10, 1, nullptr},
        QuirkCase{"DollarOneInMs", "00:10:00,$1", 10, 2, nullptr},
        QuirkCase{"MinusAfterXInMs", "00:10:00,x-", 10, 0, "x-0"},
        // The edges two- and three-character pieces can reach.
        QuirkCase{"NegativeEveryPiece", "-9:-9:-9,-99", 10, 1, nullptr},
        QuirkCase{"HexHours", "$F:00:00,000", 100, 2, nullptr},
        QuirkCase{"NinesEveryPiece", "99:99:99,999", 100, 2, nullptr},
        QuirkCase{"JustBeforeTheBoundary", "00:09:59,999", 10, 1, nullptr},
        QuirkCase{"LargestHexMs", "00:00:00,$FF", 1, 1, nullptr},
        // The thresholds' own edges: a cue ending on the boundary leaves it open.
        QuirkCase{"OnTheBoundaryAt1", "00:01:00,000", 1, 1, nullptr},
        QuirkCase{"PastTheBoundaryAt1", "00:01:00,001", 1, 2, nullptr},
        QuirkCase{"OnTheBoundaryAt100", "01:40:00,000", 100, 1, nullptr},
        QuirkCase{"PastTheBoundaryAt100", "01:40:00,001", 100, 2, nullptr},
        QuirkCase{"OnTheBoundaryInMinutesAt100", "00:99:60,000", 100, 1, nullptr},
        QuirkCase{"PastTheBoundaryInMinutesAt100", "00:99:60,001", 100, 2, nullptr}),
    testing::CaseName());

struct NumberLineCase {
  const char* name;
  const char* number;
  int cues;
};

class FirstNumberLine : public ::testing::TestWithParam<NumberLineCase> {};

// A number outside the range raises no error; its line opens no cue, and as neither the time line
// nor A is a number, the result stays empty.
TEST_P(FirstNumberLine, CountsOnlyWithinThirtyTwoBits) {
  Merged merged =
      Condense(std::string(GetParam().number) + "\n00:00:01,000 --> 00:00:02,000\nA\n\n", 10);
  EXPECT_EQ(merged.cues, GetParam().cues);
  EXPECT_EQ(merged.lines.size(), 4u * GetParam().cues);
}

// Hex numbers are measured by their bits: $FFFFFFFF fills 32 and counts, although the same digits'
// decimal value, 4294967295, is above the largest accepted 2147483647. $100000000 needs a 33rd bit
// and is passed over.
INSTANTIATE_TEST_SUITE_P(Edges, FirstNumberLine,
                         ::testing::Values(NumberLineCase{"Int32Max", "2147483647", 1},
                                           NumberLineCase{"Int32Min", "-2147483648", 1},
                                           NumberLineCase{"HexAllOnes", "$FFFFFFFF", 1},
                                           NumberLineCase{"HexInt32Max", "0x7FFFFFFF", 1},
                                           NumberLineCase{"AboveInt32Max", "2147483648", 0},
                                           NumberLineCase{"BelowInt32Min", "-2147483649", 0},
                                           NumberLineCase{"NineHexDigits", "$100000000", 0}),
                         testing::CaseName());

}  // namespace
}  // namespace kestrum
