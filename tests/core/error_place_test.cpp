// Errors in a source say on which line of the file they lie and what the
// message means there; the messages themselves are the usual ones.
#include <gtest/gtest.h>

#include <string>

#include "core/base/errors.h"
#include "core/source/line_list.h"
#include "core/srt/srt_reader.h"
#include "core/text/text_place.h"
#include "support/case_names.h"
#include "support/expect_error.h"
#include "support/expected_text.h"
#include "support/line_lists.h"
#include "support/merged.h"
#include "support/temp_dir.h"

namespace kestrum {
namespace {

using namespace std::literals;
using testing::CaughtError;
using testing::Condense;
using testing::kMappingError;
using testing::Loaded;

struct PlaceCase {
  const char* name;
  std::string bytes;
  std::size_t unitSize;
  std::size_t offset;
  TextPlace place;
};

class BytePlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(BytePlace, CountsLinesAsTheLoaderDoes) {
  const PlaceCase& row = GetParam();
  TextPlace place = PlaceOfByte(row.bytes, row.offset, row.unitSize, false);
  EXPECT_EQ(place.line, row.place.line);
  EXPECT_EQ(place.column, row.place.column);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, BytePlace,
                         ::testing::Values(PlaceCase{"FirstByte", "abc", 1, 0, {1, 1}},
                                           PlaceCase{"CrLfIsOneEnd", "a\r\nbc", 1, 4, {2, 2}},
                                           PlaceCase{"LoneCrAndLoneLf", "a\rb\nc", 1, 4, {3, 1}},
                                           PlaceCase{"LfCrIsTwoEnds", "a\n\rb", 1, 3, {3, 1}},
                                           PlaceCase{
                                               "Utf16Units", "a\0\r\0\n\0b\0c\0"s, 2, 8, {2, 3}},
                                           PlaceCase{"Utf16LfCr", "a\0\n\0\r\0b\0"s, 2, 6, {3, 1}}),
                         testing::CaseName());

// `where` and `kind` are only pieces of the expected explanation; the test joins them with the
// fixed words between them.
struct NotUtf8Case {
  const char* name;
  std::string bytes;
  std::int64_t line;
  const char* where;  // how the explanation begins
  const char* kind;   // which kind of bad UTF-8 it names
};

class NotUtf8 : public ::testing::TestWithParam<NotUtf8Case> {};

TEST_P(NotUtf8, NamesTheLineColumnByteAndKind) {
  auto error = CaughtError<EncodingError>([&] { Loaded(GetParam().bytes); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Message(), kMappingError);
  EXPECT_EQ(error->Line(), GetParam().line);
  // Only the start is compared, up to the colon; NotUtf8File below checks a whole explanation. The
  // s suffix makes the middle piece a std::string, since two plain character pointers cannot be
  // added.
  EXPECT_TRUE(error->Explanation().starts_with(GetParam().where + " is not UTF-8 ("s +
                                               GetParam().kind + "): "))
      << error->Explanation();
}

std::string ManyLinesThen(std::string_view last) {
  std::string text;
  for (int i = 1; i <= 1000; ++i) text += "line " + std::to_string(i) + "\r\n";
  return text.append(last);
}

// The literal in ColumnsStartAfterTheMark is split because "\xBF" followed by "ab" would be read
// as one longer hex escape. The byte order mark takes no columns, so FF after "ab" is at column 3.
// E9 announces a character of three bytes, but in Latin1 a CR follows, so it counts as cut short.
// ED A0 80 would be U+D800, a surrogate, and F4 90 80 80 would be U+110000, just past the largest
// character.
INSTANTIATE_TEST_SUITE_P(
    Files, NotUtf8,
    ::testing::Values(NotUtf8Case{"Latin1", "1\r\n00:00:01,000 --> 00:00:02,000\r\nCaf\xE9\r\n\r\n",
                                  3, "Byte E9 at column 4", "a character cut short"},
                      NotUtf8Case{"ColumnsStartAfterTheMark",
                                  "\xEF\xBB\xBF"
                                  "ab\xFF",
                                  1, "Byte FF at column 3", "a byte that UTF-8 never uses"},
                      NotUtf8Case{"CrOnlyLines", "a\rb\rc\x80", 3, "Byte 80 at column 2",
                                  "a continuation byte where a character should start"},
                      NotUtf8Case{"LfCrIsTwoLineEnds", "a\n\r\xC0\xAF", 3, "Byte C0 at column 1",
                                  "a character in more bytes than it needs"},
                      NotUtf8Case{"Surrogate", "a\r\nb\r\n\r\nxy\xED\xA0\x80", 4,
                                  "Byte ED at column 3", "half of a UTF-16 surrogate pair"},
                      NotUtf8Case{"CutOffByTheEnd", "ok\n\xE2\x82", 2, "Byte E2 at column 1",
                                  "a character cut short"},
                      NotUtf8Case{"AboveTheLargestCharacter", "ok\n\xF4\x90\x80\x80", 2,
                                  "Byte F4 at column 1", "a character above U+10FFFF"},
                      NotUtf8Case{"FarIntoTheFile", ManyLinesThen("caf\xE9"), 1001,
                                  "Byte E9 at column 4", "a character cut short"}),
    testing::CaseName());

TEST(NotUtf8File, ExplainsWhatIsWrongAndLeavesTheRemedyToTheProgram) {
  testing::TempDir dir;
  // Large enough to be checked piece by piece as it is read.
  std::string file = dir.Write("film.srt", ManyLinesThen(std::string(300000, 'x') + "\n\x96 \n"));
  LineList list;
  auto error = CaughtError<EncodingError>([&] { list.LoadFromFile(file); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Line(), 1002);
  EXPECT_EQ(error->Explanation(),
            "Byte 96 at column 1 is not UTF-8 (a continuation byte where a character should "
            "start): the file is not saved as UTF-8.");
  // The remedy comes as a value and not as part of the explanation, so each program can word it in
  // terms of its own options.
  EXPECT_EQ(error->Remedy(), EncodingRemedy::kNameItsEncoding);
  // Null is an ordinary result here, so callers have to test it before use.
  EXPECT_EQ(error->LooksLike(), nullptr);
}

struct BadTimeCase {
  const char* name;
  std::string source;
  std::string message;
  std::int64_t line;  // of the line read as a time line
  std::string explanation;
};

class BadTimeLine : public ::testing::TestWithParam<BadTimeCase> {};

// The message quotes the piece that could not be turned into a number, while the line and the
// explanation place it in the file. what() is a C string, but comparing it with a std::string
// compares the text.
TEST_P(BadTimeLine, NamesTheLineAndWhatItLooksLike) {
  auto error = CaughtError<ConvertError>([&] { Condense(GetParam().source); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Message(), GetParam().message);
  EXPECT_EQ(error->what(), GetParam().message);
  EXPECT_EQ(error->Line(), GetParam().line);
  EXPECT_EQ(error->Explanation(), GetParam().explanation);
}

// For a line whose fields have the right lengths but hold something other than a digit, such as
// the minutes in "00:0x:04,000".
const std::string kDigitsInPlace =
    ". A time line looks like 00:01:02,345 --> 00:01:04,000: two digits each for hours, "
    "minutes and seconds, in these places.";
// For a field with too few digits. It shifts what follows, so a separator lands where a digit is
// expected.
const std::string kFieldLengths =
    ". Its times do not have two digits each for hours, minutes and seconds and three for "
    "milliseconds, as in 00:01:02,345, and times are read at those places.";
const std::string kBlankOnLine4 =
    "A blank line inside a cue's text, on line 4, ends the cue too early: the text after it is "
    "read as the next cue's number, and the line after that as its time line.";
// For a line that holds two times without the arrow, which tells it apart from the cue text that
// kLooksLikeText describes.
const std::string kArrowBetween =
    ". A time line looks like 00:01:02,345 --> 00:01:04,000: the arrow --> with a blank on each "
    "side stands between the two times.";
const std::string kLooksLikeText =
    ". That looks like cue text, not like a time line such as 00:01:02,345 --> 00:01:04,000: a "
    "blank line inside a cue's text, or a missing empty line between two cues, shifts the "
    "layout so that text is read where a time line should be.";
// An empty line has nothing to quote, so this is a whole explanation and not an ending to join to
// a quoted line, as the strings starting with a full stop are.
const std::string kEmptyTimeLine =
    "Read as a time line: an empty line, so the line before it was read as a cue's number. A "
    "blank line inside a cue's text, or a missing empty line between two cues, shifts the "
    "layout this way. A time line looks like 00:01:02,345 --> 00:01:04,000.";

INSTANTIATE_TEST_SUITE_P(
    Layouts, BadTimeLine,
    ::testing::Values(
        BadTimeCase{"OneDigitHour", "1\r\n0:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n",
                    "'0:' is not a valid integer value", 2,
                    "Read as a time line: \"0:00:01,000 --> 00:00:02,000\"" + kFieldLengths},
        BadTimeCase{"OneBadTimeOnTheLastLine",
                    "1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:03,000 --> 00:00:04,000\nB\n"
                    "\n3\n00:00:05,000 --> 00:00:2,500",
                    "'2,' is not a valid integer value", 10,
                    "Read as a time line: \"00:00:05,000 --> 00:00:2,500\"" + kFieldLengths},
        BadTimeCase{"NoArrow", "1\n00:00:01,000 00:00:02,000\nA\n\n",
                    "'' is not a valid integer value", 2,
                    "Read as a time line: \"00:00:01,000 00:00:02,000\"" + kArrowBetween},
        BadTimeCase{"BlankLineInsideText",
                    "1\n00:00:01,000 --> 00:00:02,000\nHello\n\nworld\n\n"
                    "2\n00:00:03,000 --> 00:00:04,000\nB\n\n",
                    "'' is not a valid integer value", 6, kBlankOnLine4},
        BadTimeCase{"BlankLineInsideTwoLinesOfText",
                    "1\n00:00:01,000 --> 00:00:02,000\nHello\n\nworld\nagain\n\n",
                    "'n' is not a valid integer value", 6, kBlankOnLine4},
        // A cue without a time line, not a blank line inside a text.
        BadTimeCase{"TextWhereTheTimeLineBelongs",
                    "1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\nagain\n\n",
                    "'n' is not a valid integer value", 6,
                    "The cue that starts on line 5 has no time line: the line after its number is "
                    "read as one."},
        BadTimeCase{"WordsWhereTheTimeLineBelongs",
                    "1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\nagain and again\n\n",
                    "'n ' is not a valid integer value", 6,
                    "The cue that starts on line 5 has no time line: the line after its number is "
                    "read as one."},
        BadTimeCase{"TextRightAfterTheFirstNumber", "1\nHello there\nA\n\n",
                    "'' is not a valid integer value", 2,
                    "Read as a time line: \"Hello there\"" + kLooksLikeText},
        BadTimeCase{"EmptyTimeLine", "1\n\n00:00:01,000 --> 00:00:02,000\nA\n\n",
                    "'' is not a valid integer value", 2, kEmptyTimeLine},
        // Lone CR and LF CR end lines as the loader counts them.
        BadTimeCase{"CrOnlyAndLfCrLineEnds",
                    "1\r00:00:01,000 --> 00:00:02,000\rA\n\r\r2\r00:00:03,000 --> 00:0x:04,000\r",
                    "'0x' is not a valid integer value", 7,
                    "Read as a time line: \"00:00:03,000 --> 00:0x:04,000\"" + kDigitsInPlace},
        BadTimeCase{"LongLineIsCutAtACharacter",
                    "1\n00:00:01,000 00:00:02,000 " + std::string(53, 'x') + "\xC3\xA9" +
                        std::string(30, 'y') + "\n",
                    "'' is not a valid integer value", 2,
                    "Read as a time line: \"00:00:01,000 00:00:02,000 " + std::string(53, 'x') +
                        "\xE2\x80\xA6\"" + kArrowBetween}),
    testing::CaseName());

// The s suffix keeps the NUL inside the source, where it stands as the second digit of the
// seconds.
TEST(BadTimeLine, NulInAPieceStaysInTheWholeMessage) {
  auto error =
      CaughtError<ConvertError>([] { Condense("1\n00:00:0\0,000 --> 00:00:02,000\na\n\n"s); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Message(), "'0\0' is not a valid integer value"s);
  // A C string ends at its first NUL, so what() shows only the part before it. Code that needs the
  // whole text has to use Message().
  EXPECT_STREQ(error->what(), "'0");
  EXPECT_EQ(error->Line(), 2);
}

const std::string kEndsInsideTheCue =
    "The file ends inside the cue that starts on this line: its time line and text are "
    "missing. A stray line after the last cue is read as the start of a cue too.";

// Rows that leave out the last field get the general explanation; only the row with a blank line
// inside the text gives its own.
struct CutOffCase {
  const char* name;
  std::string source;
  std::string message;
  std::int64_t line;  // where the cut-off cue starts
  std::string explanation = kEndsInsideTheCue;
};

class FileEndsInACue : public ::testing::TestWithParam<CutOffCase> {};

// The reader asks for a line past the end of the list, which raises ListIndexError. The message
// gives that index, while Line() names the line where the unfinished cue begins.
TEST_P(FileEndsInACue, NamesTheLineWhereTheCueStarts) {
  auto error = CaughtError<ListIndexError>([&] { Condense(GetParam().source); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Message(), GetParam().message);
  EXPECT_EQ(error->Line(), GetParam().line);
  EXPECT_EQ(error->Explanation(), GetParam().explanation);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, FileEndsInACue,
    ::testing::Values(CutOffCase{"AfterTheNumber",
                                 "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n2\r\n",
                                 "List index out of bounds (5).  TStringList range is 0..4", 5},
                      CutOffCase{"StrayLineAfterTheLastCue",
                                 "1\n00:00:01,000 --> 00:00:02,000\nA\n\n\n\njunk\n",
                                 "List index out of bounds (7).  TStringList range is 0..6", 7,
                                 "A blank line inside the last cue's text, on line 4, ends it "
                                 "too early: the text after it is read as the number of a cue "
                                 "that the file ends inside."},
                      CutOffCase{"OnlyANumber", "  1  ",
                                 "List index out of bounds (1).  TStringList range is 0..0", 1}),
    testing::CaseName());

// Neither error comes from the content of a source, so there is no line to name: Line() is 0 and
// callers should not show it as a place.
TEST(ErrorPlace, ErrorsOfFilesAndListsHaveNone) {
  LineList list;
  // The list is empty, so index 3 is out of range; the cast to void marks the result as unused on
  // purpose.
  auto error = CaughtError<ListIndexError>([&] { (void)list[3]; });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Line(), 0);
  EXPECT_EQ(error->Explanation(), "");
  testing::TempDir dir;
  auto open = CaughtError<FileOpenError>([&] { list.LoadFromFile(dir.File("none.srt")); });
  ASSERT_TRUE(open);
  EXPECT_EQ(open->Line(), 0);
  EXPECT_EQ(open->Message(), open->what());
}

}  // namespace
}  // namespace kestrum
