/*
 * Checks how a LineList turns bytes or files into lines, refuses what it cannot read, and gives
 * the text back. Most tests load or add lines, then compare what LinesOf returns with a literal
 * list. Larger random texts are held against ReferenceLines, a plain byte-by-byte splitter, so the
 * loader is measured by a second way of working. Refusal tests load something valid first, since a
 * failed load must leave those lines in place. The later tests mix loaded and added lines, where
 * the two kinds of line boundary meet.
 */
#include "core/source/line_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/base/errors.h"
#include "core/base/platform.h"
#include "support/bad_utf8.h"
#include "support/case_names.h"
#include "support/expect_error.h"
#include "support/expected_text.h"
#include "support/line_lists.h"
#include "support/system_text.h"
#include "support/temp_dir.h"

namespace kestrum {
namespace {

using namespace std::string_literals;
using testing::kIsAFolder;
using testing::kMappingError;
using testing::kNoSuchFile;
using testing::LinesOf;
using testing::Loaded;
using testing::TempDir;

TEST(LineList, IndexErrorNamesIndexAndRange) {
  LineList list;
  EXPECT_THROW_MSG(list[0], ListIndexError, "List index out of bounds (0).  TStringList is empty");
  list.Add("a");
  list.Add("b");
  list.Add("c");
  EXPECT_THROW_MSG(list[3], ListIndexError,
                   "List index out of bounds (3).  TStringList range is 0..2");
  // The index reaches the message with its sign, so a negative one is reported as given and not as
  // a huge number.
  EXPECT_THROW_MSG(list[-1], ListIndexError,
                   "List index out of bounds (-1).  TStringList range is 0..2");
}

TEST(LineList, AddClearAndAddStrings) {
  LineList list;
  list.Add("one");
  list.Add("");
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"one", ""}));
  LineList other = Loaded("x\ny");  // last line without a line end
  other.AddStrings(list);
  other.Add("z");
  EXPECT_EQ(LinesOf(other), (std::vector<std::string>{"x", "y", "one", "", "z"}));
  // Appending a list to itself reads from what is growing. The five lines must be taken once,
  // giving ten, with the copy of "z" at index 9.
  other.AddStrings(other);
  EXPECT_EQ(other.Count(), 10);
  EXPECT_EQ(other[9], "z");
  other.Clear();
  EXPECT_EQ(other.Count(), 0);
  other.Add("again");
  EXPECT_EQ(LinesOf(other), (std::vector<std::string>{"again"}));
}

struct SplitCase {
  const char* name;
  // A std::string and not a char pointer, so that a case can hold NUL bytes. Such a literal needs
  // the s suffix, or it would end at its first NUL.
  std::string bytes;
  std::vector<std::string> lines;
};

class LoadSplits : public ::testing::TestWithParam<SplitCase> {};

TEST_P(LoadSplits, IntoLines) { EXPECT_EQ(LinesOf(Loaded(GetParam().bytes)), GetParam().lines); }

// Only CR followed by LF counts as one line end. In "a\n\rb" the LF ends "a" and the CR then ends
// an empty line, giving "a", "", "b". A line end at the very end opens no further line, so "a\r"
// is one line and the empty input none. One leading mark is dropped; a second stays as text. That
// literal is split before "1" because a hex escape would take the digit in.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, LoadSplits,
    ::testing::Values(SplitCase{"CueWithBlank",
                                "1\r\n00:00:01,000 --> 00:00:02,000\r\nHi\r\n\r\n",
                                {"1", "00:00:01,000 --> 00:00:02,000", "Hi", ""}},
                      SplitCase{"NoFinalLineEnd",
                                "1\r\n00:00:01,000 --> 00:00:02,000\r\nHi",
                                {"1", "00:00:01,000 --> 00:00:02,000", "Hi"}},
                      SplitCase{"LoneCr", "a\rb", {"a", "b"}},
                      SplitCase{"LfCr", "a\n\rb", {"a", "", "b"}},
                      SplitCase{"Lf", "a\nb\n", {"a", "b"}}, SplitCase{"CrAtEnd", "a\r", {"a"}},
                      SplitCase{"Empty", "", {}}, SplitCase{"MarkOnly", "\xEF\xBB\xBF", {}},
                      SplitCase{"MarkSkippedOnce",
                                "\xEF\xBB\xBF\xEF\xBB\xBF"
                                "1\n",
                                {"\xEF\xBB\xBF"
                                 "1"}},
                      SplitCase{"ControlsStay", "a\0b\tc \x0B\n"s, {"a\0b\tc \x0B"s}},
                      SplitCase{"Unicode",
                                "\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x99\x82\n",
                                {"\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x99\x82"}},
                      SplitCase{"OnlyBlankLines", "\r\n\r\n\n", {"", "", ""}}),
    testing::CaseName());

class LoadRejects : public ::testing::TestWithParam<BadUtf8Case> {};

TEST_P(LoadRejects, MalformedUtf8AndKeepsTheOldLines) {
  LineList list = Loaded("old\n");
  // The mark comes first so that the malformed bytes are met after it has been skipped, and the
  // mark alone does not make the input acceptable.
  EXPECT_THROW_MSG(list.LoadFromBytes("\xEF\xBB\xBF" + GetParam().bytes), EncodingError,
                   kMappingError);
  EXPECT_EQ(LinesOf(list), std::vector<std::string>{"old"});
}

INSTANTIATE_TEST_SUITE_P(Utf8, LoadRejects, ::testing::ValuesIn(kBadUtf8), testing::CaseName());

TEST(LineList, Utf16WithoutMarkLoadsAsAsciiWithNuls) {
  // Plain ASCII in UTF-16 is valid UTF-8 byte by byte: the NULs stay in the lines.
  EXPECT_EQ(LinesOf(Loaded("1\0\n\0"s)), (std::vector<std::string>{"1\0"s, "\0"s}));
}

TEST(LineList, LoadsAFileWithAUnicodeName) {
  TempDir dir;
  // The name is passed as UTF-8 and mixes an accented letter, a space and CJK characters, so it
  // has to survive conversion to the system's own form of path.
  std::string file =
      dir.Write("fil\xC3\xA9 \xE6\x98\xA0\xE7\x94\xBB.srt", "\xEF\xBB\xBFone\r\ntwo");
  LineList list;
  list.LoadFromFile(file);
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"one", "two"}));
}

TEST(LineList, OpenFailuresNameTheAbsolutePathAndKeepTheLines) {
  TempDir dir;
  LineList list = Loaded("kept");
  std::string missing = dir.File("missing.srt");
  EXPECT_THROW_MSG(list.LoadFromFile(missing), FileOpenError,
                   "Cannot open file \"" + missing + "\". " + kNoSuchFile);
  // A folder exists but cannot be read as a file, so it gives the same error type as a missing
  // file with another reason.
  EXPECT_THROW_MSG(list.LoadFromFile(dir.path().string()), FileOpenError,
                   "Cannot open file \"" + dir.path().string() + "\". " + kIsAFolder);
  EXPECT_EQ(LinesOf(list), std::vector<std::string>{"kept"});
}

TEST(LineList, OpenFailureMakesARelativePathAbsolute) {
  std::string expected = platform::AbsolutePath("no-such-kestrum-file.srt");
  // Without this check a relative result would merely be compared with itself in the message
  // below.
  EXPECT_TRUE(std::filesystem::path(expected).is_absolute()) << expected;
  LineList list;
  // The path goes in with "./sub/.." while the expected one was built from the bare name, so the
  // message must hold the path with its dot parts resolved.
  EXPECT_THROW_MSG(list.LoadFromFile("./sub/../no-such-kestrum-file.srt"), FileOpenError,
                   "Cannot open file \"" + expected + "\". " + kNoSuchFile);
}

TEST(LineList, TextJoinsLinesWithLineFeeds) {
  // Line feeds go between lines and not after the last one: the three lines "a", "" and "b" give
  // "a\n\nb".
  EXPECT_EQ(Loaded("a\r\n\r\nb\r\n").Text(), "a\n\nb");
  EXPECT_EQ(LineList().Text(), "");
}

TEST(LineList, TextWithLineEndsIsTheLoadedTextAfterItsMark) {
  EXPECT_EQ(Loaded("\xEF\xBB\xBF"
                   "a\r\nb\rc")
                .TextWithLineEnds(),
            "a\r\nb\rc");
  // Lines that were added have no line end of their own to give back, so each gets CR LF, the last
  // one too.
  LineList added;
  added.Add("a");
  added.Add("b");
  EXPECT_EQ(added.TextWithLineEnds(), "a\r\nb\r\n");
}

}  // namespace
}  // namespace kestrum

namespace kestrum {
namespace {

// Splits the way loading must: CR LF, LF and CR each end a line.
std::vector<std::string> ReferenceLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') {
      line += text[i];
      continue;
    }
    // Steps over the LF of a pair so that it does not end a second, empty line. The bound is
    // tested first because a CR may be the last byte.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.push_back(line);
    line.clear();
  }
  // Text after the last line end is still a line, but nothing after it is not: "a\n" gives one
  // line, "a\nb" two.
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// Line ends and multi-byte characters at every offset, so that each falls
// on and across the boundaries of the blocks the loader scans at once.
TEST(LineList, SplitsLikeTheReferenceAtEveryAlignment) {
  const std::vector<std::string> pieces = {
      "a", "bc", "\r", "\n", "\r\n", "\xC3\xA9", "\xE4\xBD\xA0", "\xF0\x9F\x99\x82", " "};
  // A fixed seed repeats the same texts on each run, so the round number in a failure is enough to
  // find its text.
  std::mt19937 random(7);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    // Stops at the first piece that reaches the length, so a text may run up to three bytes over.
    // A length of 0 leaves it empty, which tests that case too. A "\r" drawn just before a "\n"
    // makes a further CR LF pair.
    std::size_t length = random() % 60;
    while (text.size() < length) text += pieces[random() % pieces.size()];
    LineList list;
    list.LoadFromBytes(text);
    ASSERT_EQ(LinesOf(list), ReferenceLines(text)) << "round " << round;
    // No piece is a mark, so the text must come back byte for byte, mixed line ends and a missing
    // last one included.
    ASSERT_EQ(list.TextWithLineEnds(), text) << "round " << round;
  }
}

TEST(LineList, LinesHoldingLineEndsStayWhole) {
  LineList list;
  list.LoadFromBytes("first\r");
  // Add takes its argument as one line whatever it holds. Joined into plain text, "two\nparts"
  // would read back as two lines, which is why TextWithLineEnds gives no value below.
  list.Add("two\nparts");
  list.Add("three\r");
  list.Add("");
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"first", "two\nparts", "three\r", ""}));
  EXPECT_EQ(list.TextWithLineEnds(), std::nullopt) << "its bytes would read as other lines";
  LineList other;
  other.LoadFromBytes("x\r");
  // The boundaries must be copied along with the bytes. Splitting the copied text again would
  // break "two\nparts" in two.
  other.AddStrings(list);
  EXPECT_EQ(LinesOf(other), (std::vector<std::string>{"x", "first", "two\nparts", "three\r", ""}));
}

TEST(LineList, ALoneCrBeforeAppendedLinesStaysOneLineEnd) {
  LineList first;
  first.LoadFromBytes("a\r");
  LineList second;
  second.LoadFromBytes("\nb");  // an empty line, then b
  // Joining the raw bytes would give "a\r\nb", where CR and LF merge into one line end and the
  // empty line is lost.
  first.AddStrings(second);
  EXPECT_EQ(LinesOf(first), (std::vector<std::string>{"a", "", "b"}));
}

TEST(LineList, ReadingByNumberAndAddingInTurn) {
  LineList list;
  list.LoadFromBytes("zero\none");
  EXPECT_EQ(list[1], "one");
  // Comes after a read by index on purpose: whatever that read worked out must also cover lines
  // added later, here "two" and then a line holding a CR.
  list.Add("two");
  EXPECT_EQ(list[2], "two");
  EXPECT_EQ(list[1], "one");
  list.Add("th\rree");
  EXPECT_EQ(list[3], "th\rree");
  EXPECT_EQ(list.Count(), 4);
}

}  // namespace
}  // namespace kestrum

namespace kestrum {
namespace {

// Files are read and checked in pieces of 256 KiB: line ends and characters
// straddling the seams must come out as if read whole.
TEST(LineList, LoadsLargeFilesAcrossReadPieces) {
  const std::vector<std::string> pieces = {
      "subtitle text ", "\r\n", "\n", "\r", "\xC3\xA9", "\xE4\xBD\xA0", "\xF0\x9F\x99\x82"};
  std::mt19937 random(11);
  std::string text;
  while (text.size() < std::size_t{3} * (256u << 10)) text += pieces[random() % pieces.size()];
  TempDir dir;
  LineList list;
  // The three mark bytes shift the text, so the first seam at file offset 262144 falls at offset
  // 262141 of the text.
  list.LoadFromFile(dir.Write("big.srt", "\xEF\xBB\xBF" + text));
  EXPECT_EQ(LinesOf(list), ReferenceLines(text));
}

TEST(LineList, RejectsABadByteInTheFirstOfSeveralReadPieces) {
  // 0xE9 opens a three-byte character, but a CR follows, so the text is malformed at once. The
  // valid pieces after it must not hide that.
  std::string text = "caf\xE9\r\n" + std::string(std::size_t{3} * (256u << 10), 'a');
  TempDir dir;
  LineList list = Loaded("kept");
  EXPECT_THROW_MSG(list.LoadFromFile(dir.Write("latin1.srt", text)), EncodingError, kMappingError);
  EXPECT_EQ(LinesOf(list), std::vector<std::string>{"kept"});
}

TEST(LineList, RejectsACharacterBrokenAtTheSeamOfTwoReadPieces) {
  // Exactly one read piece long, so the byte set next is the last of the first piece and the
  // appended 0xBD opens the second.
  std::string text(256u << 10, 'a');
  text[text.size() - 1] = '\xE4';  // a three-byte character cut short by the next piece
  text +=
      "\xBD"
      "b\n";
  TempDir dir;
  LineList list;
  EXPECT_THROW_MSG(list.LoadFromFile(dir.Write("cut.srt", text)), EncodingError, kMappingError);
  // The third byte from the end is 0xBD, so the new byte lands before it and the sequence becomes
  // E4 A0 BD, one valid character lying across the seam.
  text.insert(text.size() - 3, 1, '\xA0');  // the whole character
  list.LoadFromFile(dir.Write("whole.srt", text));
  EXPECT_EQ(list.Count(), 1);
}

}  // namespace
}  // namespace kestrum
