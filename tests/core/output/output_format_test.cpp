// The formats for reading: clean text, the times, chapter titles and the
// bytes each format writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/output/chapter_title.h"
#include "core/output/clean_text.h"
#include "core/output/clock_text.h"
#include "core/output/ffmetadata_block_writer.h"
#include "core/output/markdown_block_writer.h"
#include "core/output/writer_factory.h"
#include "support/case_names.h"

namespace kestrum {
namespace {

struct TextCase {
  const char* name;
  std::string text;
  std::string expected;
};

class CleanTextOf : public ::testing::TestWithParam<TextCase> {};

// The result is compared byte for byte, so blanks left behind by removed markup count as a failure
// too.
TEST_P(CleanTextOf, LeavesTheWordsOnly) {
  EXPECT_EQ(CleanText(GetParam().text), GetParam().expected);
}

// Only known tags, and braces that open with a backslash and are closed, are taken out; lookalikes
// such as "<bold>" or "{laughs}" are talk and stay. Entities are decoded once and the result is
// not read again: "&amp;lt;3" gives "&lt;3", and "&lt;i&gt;" gives a visible "<i>". Control
// characters and decoded line ends count as blanks, and a run of blanks becomes one, but a
// no-break space is kept. Some literals are split after a hex escape because a following "b", "c"
// or "d" would be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, CleanTextOf,
    ::testing::Values(
        TextCase{"Plain", "Hello there.", "Hello there."},
        TextCase{"Italic", "<i>Hello</i> there", "Hello there"},
        TextCase{"AnyCase", "<I>Hi</I> <B>you</b> <U>all</U>", "Hi you all"},
        TextCase{"BoldUnderlineStrike", "<b>a</b><u>b</u><s>c</s>", "abc"},
        TextCase{"Font", "<font color=\"#ffff00\" face=\"Arial\">Yellow</font>!", "Yellow!"},
        TextCase{"Override", "{\\an8}Top {\\i1}line{\\i0}", "Top line"},
        TextCase{"BracesWithoutBackslash", "{laughs} Ha", "{laughs} Ha"},
        TextCase{"OverrideNeverClosed", "{\\an8 Top", "{\\an8 Top"},
        TextCase{"LessThanThatIsNoTag", "a < b and c <3 d <bold>", "a < b and c <3 d <bold>"},
        TextCase{"TagNeverClosed", "<font color=red Hi", "<font color=red Hi"},
        TextCase{"NamedEntities", "Tom &amp; Jerry &lt;3 &quot;x&quot; it&apos;s &gt;",
                 "Tom & Jerry <3 \"x\" it's >"},
        TextCase{"NoBreakSpace", "10&nbsp;km", "10\xC2\xA0km"},
        TextCase{"NumericEntities", "caf&#233; &#x1F600; &#X41;", "caf\xC3\xA9 \xF0\x9F\x98\x80 A"},
        TextCase{"LineEndsStayOnTheLine", "one&#10;two&#xD;three", "one two three"},
        TextCase{"DecodedTextIsNotReadAgain", "&lt;i&gt;x&lt;/i&gt;", "<i>x</i>"},
        TextCase{"NotEntities", "AT&T &bogus; &#; &#xZZ; &amp & ;",
                 "AT&T &bogus; &#; &#xZZ; &amp & ;"},
        // The WebVTT reader's references too, read by the same table.
        TextCase{"EveryNameOfTheTable", "a&hellip;b&mdash;c&ndash;d&lrm;",
                 "a\xE2\x80\xA6"
                 "b\xE2\x80\x94"
                 "c\xE2\x80\x93"
                 "d\xE2\x80\x8E"},
        TextCase{"ImpossibleCodePointsAreReplaced", "a&#0;b&#xD800;",
                 "a\xEF\xBF\xBD"
                 "b\xEF\xBF\xBD"},
        TextCase{"DecodedOnce", "AT&amp;amp;T &amp;lt;3", "AT&amp;T &lt;3"},
        TextCase{"BlanksCollapsed", "  a \t b  \x01 c  ", "a b c"},
        TextCase{"BlanksLeftByTags", "<i> </i>a <b> </b> b <i> </i>", "a b"},
        TextCase{"OnlyTags", "<i></i>{\\an8}", ""},
        TextCase{"Accents", "D\xC3\xA9j\xC3\xA0 vu \xE2\x99\xAA",
                 "D\xC3\xA9j\xC3\xA0 vu \xE2\x99\xAA"}),
    testing::CaseName());

TEST(CleanText, JoinsTheTextsOfABlockWithABlank) {
  // The font tag is spread over the last two texts, "<font" and "color=red>x". It goes away only
  // if tags are looked for across the blank that joins the texts, not in each text alone.
  const std::vector<std::string_view> texts = {"<i>Hello", "world</i>", "<font", "color=red>x"};
  // The output starts out filled to show that the call appends and keeps what was there, without
  // putting a blank between.
  std::string out = "kept|";
  AppendCleanText(texts, out);
  EXPECT_EQ(out, "kept|Hello world x");
}

// One time with both of its spellings: the clock pads hours to two digits and shows them even when
// zero, while the chapter clock leaves out zero hours and does not pad its first number.
struct ClockCase {
  const char* name;
  Milliseconds time;
  const char* clock;
  const char* chapterClock;
};

class Clocks : public ::testing::TestWithParam<ClockCase> {};

TEST_P(Clocks, RoundSecondsDown) {
  EXPECT_EQ(ClockText(GetParam().time), GetParam().clock);
  EXPECT_EQ(ChapterClockText(GetParam().time), GetParam().chapterClock);
}

// Milliseconds are cut off, not rounded: 999 is still second 0, and 7384999 reads 02:03:04. Two
// digits are the least for hours, not the limit, so a hundred hours show as 100:00:00.
INSTANTIATE_TEST_SUITE_P(
    Times, Clocks,
    ::testing::Values(ClockCase{"Zero", 0, "00:00:00", "0:00"},
                      ClockCase{"JustBelowASecond", 999, "00:00:00", "0:00"},
                      ClockCase{"TenMinutes", 600'500, "00:10:00", "10:00"},
                      ClockCase{"NineMinutes", 9 * 60'000 + 5'000, "00:09:05", "9:05"},
                      ClockCase{"AnHour", 3'600'000, "01:00:00", "1:00:00"},
                      ClockCase{"LongFilm", 2 * 3'600'000 + 3 * 60'000 + 4'999, "02:03:04",
                                "2:03:04"},
                      ClockCase{"HundredHours", 100 * 3'600'000LL, "100:00:00", "100:00:00"}),
    testing::CaseName());

// A title's length is counted in UTF-16 units, not bytes, and the ellipsis is one of them even
// though it takes three bytes here.
struct TitleCase {
  const char* name;
  std::string text;
  std::string title;
};

class ChapterTitles : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ChapterTitles, FitInFiftyUnitsEndingASentenceOrAWord) {
  EXPECT_EQ(ChapterTitle(GetParam().text), GetParam().title);
}

// Three times "Twelve chars " is 39 characters and "Twelve char" adds 11. The cases below depend
// on this being exactly 50: adding one "s" must push it over the limit.
const std::string kFifty = "Twelve chars Twelve chars Twelve chars Twelve char";  // 50

// A cut title keeps whole words and needs room for the ellipsis: "Twelve cha" ends at unit 49, so
// the ellipsis makes 50. A comma before the cut is dropped. In SurrogatePairAtTheCut the long word
// ends at 2 + 46 + 2 = 50 and the ellipsis would be unit 51, so only "a" is left. A first sentence
// that ends by unit 50, as 45 + 5 does, is taken without an ellipsis, unless it is as short as
// "No.", which is passed over for a cut at a word.
INSTANTIATE_TEST_SUITE_P(
    Texts, ChapterTitles,
    ::testing::Values(
        TitleCase{"Short", "Hello there.", "Hello there."}, TitleCase{"Empty", "", ""},
        TitleCase{"ExactlyFifty", kFifty, kFifty},
        TitleCase{"FiftyOne", kFifty + "s",
                  "Twelve chars Twelve chars Twelve chars Twelve\xE2\x80\xA6"},
        TitleCase{"WordEndsJustInTime",
                  "Twelve chars Twelve chars Twelve chars Twelve cha next words",
                  "Twelve chars Twelve chars Twelve chars Twelve cha\xE2\x80\xA6"},
        TitleCase{"CommaBeforeTheCut",
                  "Well, I think that we should really go right now, because it is late",
                  "Well, I think that we should really go right now\xE2\x80\xA6"},
        // Never cut inside a word, however long.
        TitleCase{"OneLongWord", std::string(60, 'a'), std::string(60, 'a')},
        TitleCase{"OneLongWordAndMore", std::string(60, 'a') + " b",
                  std::string(60, 'a') + "\xE2\x80\xA6"},
        // An emoji counts two units: with it the word no longer fits.
        TitleCase{"SurrogatePairAtTheCut", "a " + std::string(46, 'a') + "\xF0\x9F\x98\x80 zz",
                  "a\xE2\x80\xA6"},
        TitleCase{"FirstSentenceEndsSoonEnough",
                  "We have to go now. The car is waiting outside for us, and it rains",
                  "We have to go now."},
        TitleCase{"SentenceAtTheLimit", std::string(45, 'a') + " bcd? More words",
                  std::string(45, 'a') + " bcd?"},
        TitleCase{"SentenceTooShortToName",
                  "No. I will not go with you to the station at night, not again",
                  "No. I will not go with you to the station at\xE2\x80\xA6"},
        TitleCase{"SentenceEndsTooLate",
                  "Well I think that we should really go right now because it is late.",
                  "Well I think that we should really go right now\xE2\x80\xA6"},
        TitleCase{"AccentsCountOne",
                  std::string(25, 'a') + " " + "\xC3\xA9\xC3\xA9\xC3\xA9" + std::string(30, 'b'),
                  std::string(25, 'a') + "\xE2\x80\xA6"}),
    testing::CaseName());

TEST(MarkdownText, EscapesWhatWouldBeMarkup) {
  // AppendMarkdownText adds to a string it is given, so each check gets a fresh one.
  auto escaped = [](std::string_view text) {
    std::string out;
    AppendMarkdownText(text, out);
    return out;
  };
  // Some characters are markup only where a line begins: the first dash is escaped and the second,
  // in the middle of the text, is left alone.
  EXPECT_EQ(escaped("- Hello. - Hi."), "\\- Hello. - Hi.");
  EXPECT_EQ(escaped("# one"), "\\# one");
  // Digits at the start followed by a dot or a bracket would become a list item, so the mark after
  // them is escaped. "10." inside a text and a bare "42" stay as they are.
  EXPECT_EQ(escaped("1984. It was"), "1984\\. It was");
  EXPECT_EQ(escaped("2) b"), "2\\) b");
  // These are escaped wherever they stand. Of the angle brackets only the opening one needs it,
  // since without it the closing one ends no tag.
  EXPECT_EQ(escaped("*sighs* a_b [x] <y> `z` \\"), "\\*sighs\\* a\\_b \\[x\\] \\<y> \\`z\\` \\\\");
  EXPECT_EQ(escaped("It's 10. Fine"), "It's 10. Fine");
  EXPECT_EQ(escaped("42"), "42");
}

TEST(FfmetadataValue, EscapesItsSpecialCharacters) {
  // Each of the equals sign, semicolon, hash and backslash gets one backslash in front; a
  // backslash in the text thus becomes two.
  EXPECT_EQ(FfmetadataValue("a=b; #1 \\ c"), "a\\=b\\; \\#1 \\\\ c");
}

// The output, gathered in memory.
class Collected : public ByteOutput {
 public:
  // Appending rather than assigning lets a writer hand over its output in as many pieces as it
  // likes.
  void Write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

// Two blocks: the second starts after an hour and carries tags, an entity
// and more than fifty characters.
std::string Written(OutputFormat format, std::string_view filmName = "my *film*") {
  // Declared before the writer, so that it is destroyed after it: the writer is made with a
  // reference to this output.
  Collected out;
  const std::unique_ptr<BlockWriter> writer = MakeBlockWriter(format, out, ForFilm(filmName));
  const std::vector<std::string_view> first = {"<i>Hello</i>", "- there"};
  const std::vector<std::string_view> second = {"{\\an8}Tom &amp; Jerry run = fast; #1",
                                                "through the long, long hall of the old house"};
  writer->AddBlock(1, "00:00:01,500", "00:10:00,999", first);
  // The end time has coordinates after it. SRT must repeat them as they came, while the other
  // formats must still read the time in front of them.
  writer->AddBlock(2, "01:10:02,000", "01:20:03,100 X1:5", second);
  writer->Finish();
  return out.text;
}

// The expected bytes are a std::string, so a mismatch in a line end or in the byte order mark
// shows up in the comparison.
struct BytesCase {
  const char* name;
  OutputFormat format;
  std::string bytes;
};

class FormatBytes : public ::testing::TestWithParam<BytesCase> {};

TEST_P(FormatBytes, AreExactlyTheLayout) {
  EXPECT_EQ(Written(GetParam().format), GetParam().bytes);
}

// The first chapter is listed at 0:00 although its block starts at 1.5 seconds, which the chapter
// clock alone would show as 0:01; Ffmetadata keeps the real START=1500. The second title is cut at
// "long, long", 49 units and the ellipsis, before it is escaped: the three backslashes in
// Ffmetadata do not count towards the fifty. The byte order mark is a literal of its own because
// the "1" after it would otherwise be read as part of the last hex escape.
INSTANTIATE_TEST_SUITE_P(
    Formats, FormatBytes,
    ::testing::Values(
        BytesCase{"Srt", OutputFormat::kSrt,
                  "\xEF\xBB\xBF"
                  "1\r\n00:00:01,500 --> 00:10:00,999\r\n<i>Hello</i> - there\r\n\r\n"
                  "2\r\n01:10:02,000 --> 01:20:03,100 X1:5\r\n{\\an8}Tom &amp; Jerry run = fast; "
                  "#1 through the long, long hall of the old house\r\n\r\n"},
        BytesCase{"Txt", OutputFormat::kTxt,
                  "00:00:01 \xE2\x80\x93 00:10:00\nHello - there\n\n"
                  "01:10:02 \xE2\x80\x93 01:20:03\nTom & Jerry run = fast; #1 through the long, "
                  "long hall of the old house\n\n"},
        BytesCase{"Markdown", OutputFormat::kMarkdown,
                  "# my \\*film\\*\n\n"
                  "## 00:00:01 \xE2\x80\x93 00:10:00\n\nHello - there\n\n"
                  "## 01:10:02 \xE2\x80\x93 01:20:03\n\nTom & Jerry run = fast; #1 through the "
                  "long, long hall of the old house\n\n"},
        BytesCase{"Chapters", OutputFormat::kChapters,
                  "0:00 Hello - there\n"
                  "1:10:02 Tom & Jerry run = fast; #1 through the long, long\xE2\x80\xA6\n"},
        BytesCase{"Ffmetadata", OutputFormat::kFfmetadata,
                  ";FFMETADATA1\n"
                  "\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=1500\nEND=600999\ntitle=Hello - there\n"
                  "\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=4202000\nEND=4803100\n"
                  "title=Tom & Jerry run \\= fast\\; \\#1 through the long, long\xE2\x80\xA6\n"}),
    testing::CaseName());

// Blocks that start, and the first also ends, before zero, as time lines
// such as "-0:00:04,567" give: no format for reading shows such a time.
std::string WrittenBeforeZero(OutputFormat format) {
  Collected out;
  // Default settings carry no film name, so the Markdown expected below begins with a block's
  // heading.
  const std::unique_ptr<BlockWriter> writer = MakeBlockWriter(format, out, {});
  const std::vector<std::string_view> first = {"A"};
  const std::vector<std::string_view> second = {"B"};
  // The hours are zero here, so the minus sign alone says that the time is negative; a reader that
  // took the sign from the hours' value would lose it.
  writer->AddBlock(1, "-0:00:04,567", "-0:00:01,000", first);
  // Only the start lies before zero. The end must come through unchanged, as 600001 ms.
  writer->AddBlock(2, "-1:00:00,000", "00:10:00,001", second);
  writer->Finish();
  return out.text;
}

class BeforeZero : public ::testing::TestWithParam<BytesCase> {};

TEST_P(BeforeZero, StartsAtZeroWhereTimesAreRead) {
  EXPECT_EQ(WrittenBeforeZero(GetParam().format), GetParam().bytes);
}

// Each time is raised to zero by itself, without moving the rest of its block: the first block
// becomes 0 to 0, the second 0 to 600001. Both chapters therefore show 0:00, and neither is
// dropped for sharing its time with the other.
INSTANTIATE_TEST_SUITE_P(Formats, BeforeZero,
                         ::testing::Values(
                             // SRT keeps the time lines as they were read.
                             BytesCase{"Srt", OutputFormat::kSrt,
                                       "\xEF\xBB\xBF"
                                       "1\r\n-0:00:04,567 --> -0:00:01,000\r\nA\r\n\r\n"
                                       "2\r\n-1:00:00,000 --> 00:10:00,001\r\nB\r\n\r\n"},
                             BytesCase{"Txt", OutputFormat::kTxt,
                                       "00:00:00 \xE2\x80\x93 00:00:00\nA\n\n"
                                       "00:00:00 \xE2\x80\x93 00:10:00\nB\n\n"},
                             BytesCase{"Markdown", OutputFormat::kMarkdown,
                                       "## 00:00:00 \xE2\x80\x93 00:00:00\n\nA\n\n"
                                       "## 00:00:00 \xE2\x80\x93 00:10:00\n\nB\n\n"},
                             BytesCase{"Chapters", OutputFormat::kChapters, "0:00 A\n0:00 B\n"},
                             BytesCase{
                                 "Ffmetadata", OutputFormat::kFfmetadata,
                                 ";FFMETADATA1\n"
                                 "\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=0\ntitle=A\n"
                                 "\n[CHAPTER]\nTIMEBASE=1/1000\nSTART=0\nEND=600001\ntitle=B\n"}),
                         testing::CaseName());

TEST(MarkdownOutput, HasNoFirstHeadingWithoutAFilmName) {
  // With a film name the text would begin with a "# " line; without one, the first block's heading
  // has to be the very first thing, with no empty heading or blank line before it.
  EXPECT_TRUE(Written(OutputFormat::kMarkdown, "").starts_with("## 00:00:01"));
}

}  // namespace
}  // namespace kestrum
