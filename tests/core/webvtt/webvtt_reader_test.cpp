// WebVTT files read as SRT cues: times, cue text, blocks that browsers skip,
// rolling captions, and the merge that follows.
#include "core/webvtt/webvtt_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/errors.h"
#include "core/srt/srt_reader.h"
#include "core/webvtt/webvtt_text.h"
#include "support/case_names.h"
#include "support/expect_error.h"
#include "support/line_lists.h"
#include "support/webvtt_to_srt.h"

namespace kestrum {
namespace {

using testing::CaughtError;
using testing::LinesOf;
using testing::Loaded;
using testing::WebVttToSrt;
using Lines = std::vector<std::string>;

// Loads WebVTT held in string literals and compares what comes out, SRT lines and skipped blocks,
// with lines written out by hand. Most block and cue tests go through ReadVtt, which turns the
// result into plain strings; cue text, the choice of format and the merge call their own functions
// directly. Tables of cases drive the parameterised suites, so a new example is a new row. The
// merge tests run CondenseWebVtt on the loaded source and hold it against the longer way through
// WebVttToSrt and CondenseLines, so both ways must change together.
struct Read {
  Lines srt;
  std::vector<SkippedBlock> skipped;
};

// An exception from the reader passes straight through, which the missing header tests rely on.
// The SRT list starts empty, so the lines returned come from this one file.
Read ReadVtt(std::string_view bytes) {
  LineList srt;
  std::vector<SkippedBlock> skipped = WebVttToSrt(Loaded(bytes), srt);
  return {LinesOf(srt), skipped};
}

// --- time lines ---

struct TimeCase {
  const char* name;
  std::string timeLine;
  std::string srtTimeLine;  // empty: the block is skipped
};

class WebVttTimes : public ::testing::TestWithParam<TimeCase> {};

// Each time line is followed by a cue that reads, so that a file of one
// skipped block is not refused as a whole.
TEST_P(WebVttTimes, BecomeSrtTimesOrSkipTheBlock) {
  const TimeCase& row = GetParam();
  Read read = ReadVtt("WEBVTT\n\n" + row.timeLine + "\nHi\n\n00:09.000 --> 00:10.000\nLast\n");
  const Lines last = {"00:00:09,000 --> 00:00:10,000", "Last", ""};
  if (row.srtTimeLine.empty()) {
    // The closing cue takes number 1 here and number 2 in the other branch: numbers count the cues
    // written, so a skipped block leaves no gap.
    EXPECT_EQ(read.srt, (Lines{"1", last[0], last[1], last[2]}));
    ASSERT_EQ(read.skipped.size(), 1U);
    EXPECT_EQ(read.skipped[0].line, 3);
  } else {
    EXPECT_EQ(read.srt, (Lines{"1", row.srtTimeLine, "Hi", "", "2", last[0], last[1], last[2]}));
    EXPECT_TRUE(read.skipped.empty());
  }
}

// Minutes and seconds need two digits and stay below 60, milliseconds need three digits after a
// full stop, and hours may be left out or have one digit. Hours are padded to two digits and grow
// when they must: 1 becomes 01, while 100 stays 100. The largest hour taken is 999999999; one
// more, or a number of twenty digits, costs the cue its block instead of wrapping round. Settings
// after the end time are dropped.
INSTANTIATE_TEST_SUITE_P(
    Cases, WebVttTimes,
    ::testing::Values(
        TimeCase{"WithoutHours", "00:01.000 --> 00:02.500", "00:00:01,000 --> 00:00:02,500"},
        TimeCase{"WithHours", "01:02:03.456 --> 01:02:04.000", "01:02:03,456 --> 01:02:04,000"},
        TimeCase{"OneDigitHours", "1:02:03.456 --> 1:02:04.000", "01:02:03,456 --> 01:02:04,000"},
        TimeCase{"FirstNumberAbove59IsHours", "75:02:03.456 --> 75:02:04.000",
                 "75:02:03,456 --> 75:02:04,000"},
        TimeCase{"SettingsAfterTheEnd", "00:01.000 --> 00:02.000 align:start position:0%",
                 "00:00:01,000 --> 00:00:02,000"},
        TimeCase{"TabsAndNoBlanks", "\t00:01.000-->00:02.000\t", "00:00:01,000 --> 00:00:02,000"},
        TimeCase{"LastSrtTime", "99:59:59.999 --> 99:59:59.999", "99:59:59,999 --> 99:59:59,999"},
        TimeCase{"PastLastSrtTime", "99:59:59.999 --> 100:00:00.000",
                 "99:59:59,999 --> 100:00:00,000"},
        TimeCase{"LastLongTime", "999999999:59:59.999 --> 999999999:59:59.999",
                 "999999999:59:59,999 --> 999999999:59:59,999"},
        TimeCase{"PastLastLongTime", "999999999:59:59.999 --> 1000000000:00:00.000", ""},
        TimeCase{"FarPastLastLongTime", "00:01.000 --> 99999999999999999999:00:00.000", ""},
        TimeCase{"CommaBeforeMilliseconds", "00:00:01,000 --> 00:00:02,000", ""},
        TimeCase{"TwoDigitMilliseconds", "00:01.00 --> 00:02.000", ""},
        TimeCase{"SixtySeconds", "00:60.000 --> 01:02.000", ""},
        TimeCase{"SixtyMinutes", "00:60:00.000 --> 01:02:00.000", ""},
        TimeCase{"OneDigitMinutesWithoutHours", "0:01.000 --> 0:02.000", ""},
        TimeCase{"NoEndTime", "00:01.000 --> ", ""},
        TimeCase{"ShortArrow", "00:01.000 -> 00:02.000 --> 00:03.000", ""}),
    testing::CaseName());

// --- cue text ---

struct TextCase {
  const char* name;
  std::string line;
  std::string text;
};

class WebVttText : public ::testing::TestWithParam<TextCase> {};

// CueTextLine works with a buffer of the caller's. Both the buffer and the line are still alive
// when the result is compared, so the check holds even if the result points into one of them.
TEST_P(WebVttText, BecomesSrtText) {
  std::string scratch;
  EXPECT_EQ(CueTextLine(GetParam().line, scratch), GetParam().text);
}

// References are decoded once, then & and < and > are written as references again: "&amp;lt;3"
// decodes to "&lt;3" and comes out as "&amp;lt;3". A name can stand for more than one character,
// so "&nvlt;" gives "&lt;" and a combining mark. Blanks at both ends go, a no-break space stays.
// The NUL row passes length 3, since a string built from the bare literal would end at "a"; its
// expected text is split because "\xBDb" would be read as one longer hex escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, WebVttText,
    ::testing::Values(
        TextCase{"Plain", "  Hello there ", "Hello there"},
        TextCase{"References", "Tom &amp; Jerry &lt;3 &gt; &quot;x&quot; &apos; &hellip;",
                 "Tom &amp; Jerry &lt;3 &gt; \"x\" ' \xE2\x80\xA6"},
        // SRT text would read them as markup, or decode them a second time.
        TextCase{"MarkupCharactersStayReferences", "&#38; &#60;i&#62;x&#x3C;/i&#x3E;",
                 "&amp; &lt;i&gt;x&lt;/i&gt;"},
        TextCase{"DecodedOnce", "AT&amp;amp;T &amp;lt;3 &lt;i&gt;x&lt;/i&gt;",
                 "AT&amp;amp;T &amp;lt;3 &lt;i&gt;x&lt;/i&gt;"},
        TextCase{"NumericReferences", "&#65;&#x42;&#X43; &#8364;", "ABC \xE2\x82\xAC"},
        TextCase{"LineEndsStayOnTheLine", "one&#xA;two&#13;three", "one two three"},
        TextCase{"NoBreakSpaceIsNotTrimmed", "a&nbsp;", "a\xC2\xA0"},
        TextCase{"UnknownOrOpenReferencesStay", "&nosuchname; &amp &#xZZ; & x",
                 "&nosuchname; &amp &#xZZ; & x"},
        // HTML's whole table; its legacy names only with their ';'.
        TextCase{"NamesOfTheWholeTable", "&starf; &copy; &eacute;t&eacute; &NotEqualTilde;",
                 "\xE2\x98\x85 \xC2\xA9 \xC3\xA9t\xC3\xA9 \xE2\x89\x82\xCC\xB8"},
        TextCase{"LegacyNamesWithoutSemicolon", "&copy 2020 &notice", "&copy 2020 &notice"},
        TextCase{"NamesOfMarkupStayReferences", "&AMP; &LT;i&GT; &nvlt;",
                 "&amp; &lt;i&gt; &lt;\xE2\x83\x92"},
        TextCase{
            "Ruby",
            "<ruby>\xE6\xBC\xA2\xE5\xAD\x97<rt>\xE3\x81\x8B\xE3\x82\x93\xE3\x81\x98</rt></ruby>",
            "\xE6\xBC\xA2\xE5\xAD\x97(\xE3\x81\x8B\xE3\x82\x93\xE3\x81\x98)"},
        TextCase{"RubyOfEachBase", "<ruby.x>over<rt.y>o</rt>ruby<rt>r</rt></ruby>!",
                 "over(o)ruby(r)!"},
        TextCase{"RubyTextClosedByRubyOrLineEnd", "<ruby>a<rt>b</ruby> <ruby>c<rt>d<rt>e",
                 "a(b) c(d)(e)"},
        TextCase{"ImpossibleCodePoints", "&#0;&#xD800;&#x110000;",
                 "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        TextCase{"WordTimings", "hello<00:00:00.320><c> world</c><00:00:00.640><c> again</c>",
                 "hello world again"},
        TextCase{"ClassesRemoved", "<c.yellow.bg_blue>Warning</c> <ruby>X<rt>x</rt></ruby>",
                 "Warning X(x)"},
        TextCase{"Speaker", "<v Roger Bingham>We are here</v>", "Roger Bingham: We are here"},
        TextCase{"SpeakerWithClass", "<v.loud Esme>Run!", "Esme: Run!"},
        TextCase{"SpeakerWithoutName", "<v>Hi", "Hi"},
        TextCase{"StylesKeptWithoutClasses", "<i.foo>a</i> <b>b</b> <u>c</u>",
                 "<i>a</i> <b>b</b> <u>c</u>"},
        TextCase{"UnclosedTagRunsToTheEnd", "text <c.x", "text"},
        TextCase{"LangRemoved", "<lang en>colour</lang>", "colour"},
        TextCase{"OnlyTagsIsBlank", " <c> </c> ", ""},
        TextCase{"NulReplaced", std::string("a\0b", 3),
                 "a\xEF\xBF\xBD"
                 "b"}),
    testing::CaseName());

// --- blocks ---

TEST(WebVttToSrt, HeaderLinesCommentsStylesAndRegionsAreLeftOut) {
  // Four kinds of block come before the first cue, among them a NOTE with nothing after it. The
  // cue's identifier "intro" and its setting "line:0" are dropped too, and the cue is numbered 1
  // in their place.
  Read read = ReadVtt(
      "WEBVTT - a title\nKind: captions\nLanguage: en\n\n"
      "STYLE\n::cue { color: red }\n\n"
      "REGION\nid:fred\n\n"
      "NOTE a comment\nover lines\n\n"
      "NOTE\n\n"
      "intro\n00:01.000 --> 00:02.000 line:0\nFirst\nline\n\n"
      "00:03.000 --> 00:04.000\nSecond\n");
  EXPECT_EQ(read.srt, (Lines{"1", "00:00:01,000 --> 00:00:02,000", "First", "line", "", "2",
                             "00:00:03,000 --> 00:00:04,000", "Second", ""}));
  EXPECT_TRUE(read.skipped.empty());
}

TEST(WebVttToSrt, ByteOrderMarkAndAnyLineEnds) {
  // The file mixes CRLF with a lone CR between A and B. Each counts as one line end, so A and B
  // are two text lines and no empty line appears between a CR and its LF.
  EXPECT_EQ(ReadVtt("\xEF\xBB\xBFWEBVTT\r\n\r\n00:01.000 --> 00:02.000\r\nA\rB\r\n").srt,
            (Lines{"1", "00:00:01,000 --> 00:00:02,000", "A", "B", ""}));
}

TEST(WebVttToSrt, CueRightAfterTheHeaderLines) {
  // No empty line separates the header from the cue, so the time line itself has to end the header
  // lines. Waiting for an empty line would lose the cue.
  EXPECT_EQ(ReadVtt("WEBVTT\nKind: captions\n00:01.000 --> 00:02.000\nA\n").srt,
            (Lines{"1", "00:00:01,000 --> 00:00:02,000", "A", ""}));
}

TEST(WebVttToSrt, ATimeLineInsideTextStartsTheNextCue) {
  // The second time line ends the first cue although no empty line stands before it. The SRT gains
  // the separator the source lacks, since cues there are told apart by it.
  EXPECT_EQ(ReadVtt("WEBVTT\n\n00:01.000 --> 00:02.000\nA\n00:03.000 --> 00:04.000\nB\n").srt,
            (Lines{"1", "00:00:01,000 --> 00:00:02,000", "A", "", "2",
                   "00:00:03,000 --> 00:00:04,000", "B", ""}));
}

TEST(WebVttToSrt, BlankTextLinesAndCuesWithoutTextAreLeftOut) {
  // The first cue keeps only A of its three lines. The second has no text, and the third has none
  // once its tags are removed, so neither is written, and B at seven seconds becomes cue 2. None
  // of this counts as a skipped block.
  EXPECT_EQ(ReadVtt("WEBVTT\n\n00:01.000 --> 00:02.000\n \nA\n\t\n\n"
                    "00:03.000 --> 00:04.000\n\n"
                    "00:05.000 --> 00:06.000\n<c> </c>\n\n"
                    "00:07.000 --> 00:08.000\nB\n")
                .srt,
            (Lines{"1", "00:00:01,000 --> 00:00:02,000", "A", "", "2",
                   "00:00:07,000 --> 00:00:08,000", "B", ""}));
}

TEST(WebVttToSrt, BlocksWithoutAValidTimeLineAreSkippedAndReported) {
  Read read = ReadVtt(
      "WEBVTT\n\n"
      "00:01.000 --> 00:02.000\nA\n\n"
      "stray text\nmore\n\n"                            // line 6
      "id\n00:03,000 --> 00:04,000\nlost\n\n"           // line 9
      "id\nnot a time\n00:05.000 --> 00:06.000\nB\n");  // line 13; its time line starts a cue
  // The last block gives both a report and a cue: "id" and "not a time" are skipped, then the
  // valid time line below them starts cue 2 with B.
  EXPECT_EQ(read.srt, (Lines{"1", "00:00:01,000 --> 00:00:02,000", "A", "", "2",
                             "00:00:05,000 --> 00:00:06,000", "B", ""}));
  ASSERT_EQ(read.skipped.size(), 3U);
  EXPECT_EQ(read.skipped[0].line, 6);
  EXPECT_EQ(read.skipped[0].reason, "skipped a block without a time line");
  EXPECT_EQ(read.skipped[1].line, 9);
  EXPECT_EQ(read.skipped[1].reason,
            "skipped a block whose time line is not valid: \"00:03,000 --> 00:04,000\"");
  EXPECT_EQ(read.skipped[2].line, 13);
}

// Blocks that hold no cue: what browsers skip is skipped with its place and
// the rest read; what holds no cue by design passes without a word.
struct BlockCase {
  const char* name;
  std::string bytes;
  Lines srt;
  std::vector<SkippedBlock> skipped;
};

class NonCueBlocks : public ::testing::TestWithParam<BlockCase> {};

TEST_P(NonCueBlocks, AreSkippedWhereTheyStandOrPassedOver) {
  const Read read = ReadVtt(GetParam().bytes);
  EXPECT_EQ(read.srt, GetParam().srt);
  // The loop below indexes the expected blocks by the count of those read, so a difference in size
  // has to stop the test here.
  ASSERT_EQ(read.skipped.size(), GetParam().skipped.size());
  for (std::size_t i = 0; i < read.skipped.size(); ++i) {
    EXPECT_EQ(read.skipped[i].line, GetParam().skipped[i].line);
    EXPECT_EQ(read.skipped[i].reason, GetParam().skipped[i].reason);
  }
}

// It ends with its own line end. A row that adds one more "\n" after it therefore makes an empty
// line and closes the header block.
constexpr std::string_view kTimestampMap = "X-TIMESTAMP-MAP=MPEGTS:900000,LOCAL:00:00:00.000\n";
// B is cue 1 in this list, for the rows where nothing before it can be read, and cue 2 in the
// next, where A comes first.
const Lines kCueB = {"1", "00:00:03,000 --> 00:00:04,000", "B", ""};
const Lines kCuesAB = {"1", "00:00:01,000 --> 00:00:02,000", "A", "",
                       "2", "00:00:03,000 --> 00:00:04,000", "B", ""};

INSTANTIATE_TEST_SUITE_P(
    Kinds, NonCueBlocks,
    ::testing::Values(
        BlockCase{"BrokenFirstCue",
                  "WEBVTT\n\nNOTE made by hand\n\n00:00:01 --> 00:00:02.000\nlost\n\n"
                  "00:03.000 --> 00:04.000\nB\n",
                  kCueB,
                  {{5,
                    "skipped a block whose time line is not valid: \"00:00:01 --> "
                    "00:00:02.000\""}}},
        BlockCase{"BrokenCueBetweenComments",
                  "WEBVTT\n\n00:01.000 --> 00:02.000\nA\n\nNOTE one\n\n"
                  "2\n00:02.5OO --> 00:02.900\nlost\nlines\n\nNOTE two\nlines\n\n"
                  "00:03.000 --> 00:04.000\nB\n",
                  kCuesAB,
                  {{8,
                    "skipped a block whose time line is not valid: \"00:02.5OO --> "
                    "00:02.900\""}}},
        BlockCase{"TimestampMapAfterABlankLine",
                  "WEBVTT\n\n" + std::string(kTimestampMap) + "\n00:03.000 --> 00:04.000\nB\n",
                  kCueB,
                  {}},
        BlockCase{"HeaderLinesAfterABlankLine",
                  "WEBVTT\n\nKind: captions\nLanguage: en\n\n00:03.000 --> 00:04.000\nB\n",
                  kCueB,
                  {}},
        BlockCase{"HeadersOfJoinedSegments",
                  "WEBVTT\n" + std::string(kTimestampMap) +
                      "\n00:01.000 --> 00:02.000\nA\n\nWEBVTT\n" + std::string(kTimestampMap) +
                      "\n" + std::string(kTimestampMap) + "\n00:03.000 --> 00:04.000\nB\n",
                  kCuesAB,
                  {}},
        // After the first cue such a line may be a speaker's text that lost its time line.
        BlockCase{"HeaderLikeTextAfterACue",
                  "WEBVTT\n\n00:01.000 --> 00:02.000\nA\n\nANN: Hi\n\n00:03.000 --> 00:04.000\nB\n",
                  kCuesAB,
                  {{6, "skipped a block without a time line"}}},
        BlockCase{"ClockTimeBeforeTheFirstCue",
                  "WEBVTT\n\n10:30\n\n00:03.000 --> 00:04.000\nB\n",
                  kCueB,
                  {{3, "skipped a block without a time line"}}},
        BlockCase{"HeaderLinesWithTextBeforeTheFirstCue",
                  "WEBVTT\n\nKind: captions\nhello\n\n00:03.000 --> 00:04.000\nB\n",
                  kCueB,
                  {{3, "skipped a block without a time line"}}},
        // Not a file of skipped blocks: the header lines are no block to skip.
        BlockCase{"TimestampMapAndACueWithoutText",
                  "WEBVTT\n\n" + std::string(kTimestampMap) + "\n00:01.000 --> 00:02.000\n",
                  {},
                  {}}),
    testing::CaseName());

struct HeaderCase {
  const char* name;
  std::string bytes;
  std::string explanationStart;
};

class MissingHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(MissingHeader, IsAnErrorOnTheFirstLine) {
  // The lambda needs no capture because GetParam is a static member of the fixture. The result of
  // ReadVtt is dropped, as only the exception matters.
  auto error = CaughtError<FormatError>([] { ReadVtt(GetParam().bytes); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Message(), "Missing WEBVTT header");
  EXPECT_EQ(error->Line(), 1);
  // Only the start is compared, so most rows can stop after the quoted line and leave the general
  // advice that follows to the first one.
  EXPECT_TRUE(error->Explanation().starts_with(GetParam().explanationStart))
      << error->Explanation();
}

// The line quoted is the first line as it stands, so an empty first line gives empty quotes, while
// a file without bytes has a wording of its own. The match is by case, and a letter straight after
// WEBVTT spoils it; a blank or a tab does not, as the title rows elsewhere show.
INSTANTIATE_TEST_SUITE_P(
    Cases, MissingHeader,
    ::testing::Values(
        HeaderCase{"Srt", "1\n00:00:01,000 --> 00:00:02,000\nA\n",
                   "Read as the header: \"1\". A WebVTT file starts with the line WEBVTT"},
        HeaderCase{"Lowercase", "webvtt\n", "Read as the header: \"webvtt\"."},
        HeaderCase{"LetterAfter", "WEBVTTX\n", "Read as the header: \"WEBVTTX\"."},
        HeaderCase{"EmptyLineFirst", "\nWEBVTT\n", "Read as the header: \"\"."},
        HeaderCase{"Empty", "", "The file is empty. A WebVTT file starts"}),
    testing::CaseName());

struct ChoiceCase {
  const char* name;
  std::string bytes;
  bool webVtt;
};

class ReadsAsWebVttBy : public ::testing::TestWithParam<ChoiceCase> {};

// The answer is a plain yes or no: a missing header or an empty file gives false here, where
// ReadVtt would throw.
TEST_P(ReadsAsWebVttBy, ItsHeaderAndItsFirstTimeLine) {
  EXPECT_EQ(ReadsAsWebVtt(Loaded(GetParam().bytes)), GetParam().webVtt);
}

// The first time line that reads as WebVTT or as SRT decides, and broken ones are passed over. In
// the SRT body "00:00:01 --> 00:00:02" has no milliseconds and settles nothing, then "01:02,5 -->
// 01:03,000" reads as SRT and the answer is false. When no time line reads as either, or there is
// none, the answer is false as well, so a bare header is not enough.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadsAsWebVttBy,
    ::testing::Values(
        ChoiceCase{"HeaderAndCue", "WEBVTT\n\n00:01.000 --> 00:02.000\nA\n", true},
        ChoiceCase{"MarkTitleNoteAndIdentifier",
                   "\xEF\xBB\xBFWEBVTT\tTitle\n\nNOTE x\n\n1\n00:00:01.000 --> 00:00:02.000\nA\n",
                   true},
        ChoiceCase{"LaterTimeLinesDoNotCount",
                   "WEBVTT\n\n00:01.000 --> 00:02.000\nA\n\n00:00:03,000 --> 00:00:04,000\nB\n",
                   true},
        ChoiceCase{"SrtUnderAHeader", "WEBVTT\n\n1\n01:36:29,3 --> 01:36:30,542\nA\n", false},
        ChoiceCase{"FirstTimeLineSrt",
                   "WEBVTT\n\n00:00:01,000 --> 00:00:02,000\nA\n\n00:03.000 --> 00:04.000\nB\n",
                   false},
        ChoiceCase{"OneDashArrow", "WEBVTT\n\n1\n00:00:01.000 -> 00:00:02.000\nA\n", false},
        // A time line that reads as neither is a broken cue, which does not decide.
        ChoiceCase{"BrokenFirstTimeLine",
                   "WEBVTT\n\n00:01 --> 00:02.000\nA\n\n00:03.000 --> 00:04.000\nB\n", true},
        ChoiceCase{"BrokenFirstTimeLineInAnSrtBody",
                   "WEBVTT\n\n1\n00:00:01 --> 00:00:02\nA\n\n2\n01:02,5 --> 01:03,000\nB\n", false},
        ChoiceCase{"OnlyBrokenTimeLines", "WEBVTT\n\n00:01 --> 00:02\nA\n\n0:03.0 --> x\nB\n",
                   false},
        ChoiceCase{"TimestampMapHeader",
                   "WEBVTT\nX-TIMESTAMP-MAP=MPEGTS:900000,LOCAL:00:00:00.000\n\n"
                   "00:00:00.000 --> 00:00:02.000\nA\n",
                   true},
        ChoiceCase{"HeaderOnly", "WEBVTT\n", false},
        ChoiceCase{"NoHeader", "00:01.000 --> 00:02.000\nA\n", false},
        ChoiceCase{"Srt", "1\n00:00:01,000 --> 00:00:02,000\nA\n", false},
        ChoiceCase{"LetterAfterHeader", "WEBVTTX\n\n00:01.000 --> 00:02.000\nA\n", false},
        ChoiceCase{"Empty", "", false}),
    testing::CaseName());

// --- a file of skipped blocks ---

struct NothingReadCase {
  const char* name;
  std::string bytes;
  std::int64_t line;
  std::string explanation;
};

class NothingRead : public ::testing::TestWithParam<NothingReadCase> {};

TEST_P(NothingRead, IsAnErrorAtTheFirstBlockSkipped) {
  const LineList source = Loaded(GetParam().bytes);
  LineList srt;
  // This line stands in for what a caller already holds. It must be the only line left after the
  // error, so nothing may be written to the list before the reader knows that it has a cue to
  // give.
  srt.Add("kept");
  auto error = CaughtError<AllBlocksSkippedError>([&] { WebVttToSrt(source, srt); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Message(), "No cue could be read: every cue block was skipped");
  EXPECT_EQ(error->Line(), GetParam().line);
  EXPECT_EQ(error->Explanation(), GetParam().explanation);
  EXPECT_EQ(LinesOf(srt), Lines{"kept"});
  // The merge straight from the cues says the same.
  LineList merged;
  LineListSink sink(merged, source);
  // The direct merge has to find out for itself that nothing could be read, since no SRT list is
  // made on the way. It must throw the same type with the same place and explanation.
  auto mergeError = CaughtError<AllBlocksSkippedError>(
      [&] { CondenseWebVtt(source, sink, {.threshold = 10}, {}); });
  ASSERT_TRUE(mergeError);
  EXPECT_EQ(mergeError->Line(), GetParam().line);
  EXPECT_EQ(mergeError->Explanation(), GetParam().explanation);
}

// This advice closes the explanation when a time line is missing or not valid. A cue timed too
// late gets none of it, because its time line is well formed.
constexpr std::string_view kWebVttTimeLine =
    "A WebVTT time line looks like 00:01:02.345 --> 00:01:04.000, with a full stop before the "
    "milliseconds and the hours optional, on a cue's first line or after its identifier.";

INSTANTIATE_TEST_SUITE_P(
    Cases, NothingRead,
    ::testing::Values(
        NothingReadCase{"BadTimeLine", "WEBVTT\n\nNOTE hi\n\n00:01 --> x\nA\n", 5,
                        "The one block skipped starts on this line: its time line \"00:01 --> "
                        "x\" is not valid. " +
                            std::string(kWebVttTimeLine)},
        NothingReadCase{"NoTimeLineFirst", "WEBVTT\n\nstray\n\n00:00:01,000 --> 00:00:02,000\nA\n",
                        3,
                        "The first of 2 blocks skipped starts on this line: it has no time line. " +
                            std::string(kWebVttTimeLine)},
        NothingReadCase{"PastTheLastLongTime",
                        "WEBVTT\n\n1000000000:00:00.000 --> 1000000000:00:01.000\nA\n", 3,
                        "The one block skipped starts on this line: its cue is timed past "
                        "999999999:59:59.999, the latest time a cue is written with."},
        // A cue without text gives nothing to read either.
        NothingReadCase{"CueWithoutText", "WEBVTT\n\n00:01.000 --> 00:02.000\n\nstray\n", 5,
                        "The one block skipped starts on this line: it has no time line. " +
                            std::string(kWebVttTimeLine)}),
    testing::CaseName());

TEST(WebVttToSrt, AFileWithoutBlocksIsNoError) {
  // An empty result is an error only if some block was skipped. A header alone, or comments and
  // styles alone, skip nothing and give an empty SRT.
  EXPECT_TRUE(ReadVtt("WEBVTT\n").srt.empty());
  Read comments = ReadVtt("WEBVTT\n\nNOTE a comment\n\nSTYLE\n::cue { color: red }\n");
  EXPECT_TRUE(comments.srt.empty());
  EXPECT_TRUE(comments.skipped.empty());
}

// --- lines of blanks ---

TEST(WebVttToSrt, ALineOfBlanksEndsABlock) {
  // A line of blanks ends a block once the cue has text, as after A and after B, where several
  // such lines in a row still make one break. Straight after a time line it does not: cue 3 has a
  // line holding one blank there and still gets its text C. An empty line in that place does end
  // the cue.
  Read read = ReadVtt(
      "WEBVTT\n \n"
      "1\n00:01.000 --> 00:02.000\nA\n  \n"
      "2\n00:03.000 --> 00:04.000\nB\n\t\n \n\n \n"
      "3\n00:05.000 --> 00:06.000\n \nC\n");
  EXPECT_EQ(read.srt, (Lines{"1", "00:00:01,000 --> 00:00:02,000", "A", "", "2",
                             "00:00:03,000 --> 00:00:04,000", "B", "", "3",
                             "00:00:05,000 --> 00:00:06,000", "C", ""}));
  EXPECT_TRUE(read.skipped.empty());
}

TEST(WebVttToSrt, TextAfterALineOfBlanksIsABlockOfItsOwn) {
  Read read = ReadVtt("WEBVTT\n\n00:01.000 --> 00:02.000\nA\n \nB\n\n00:03.000 --> 00:04.000\nC\n");
  EXPECT_EQ(read.srt, (Lines{"1", "00:00:01,000 --> 00:00:02,000", "A", "", "2",
                             "00:00:03,000 --> 00:00:04,000", "C", ""}));
  ASSERT_EQ(read.skipped.size(), 1U);
  EXPECT_EQ(read.skipped[0].line, 6);
}

// --- rolling captions ---

// The layout video sites give their automatic captions: two rolling lines,
// the new one with word timings, and a 10 ms cue between that shows the
// finished line alone.
constexpr std::string_view kRolling =
    "WEBVTT\nKind: captions\nLanguage: en\n\n"
    "00:00:00.000 --> 00:00:02.330 align:start position:0%\n"
    " \n"
    "hello<00:00:00.320><c> world</c><00:00:00.640><c> this</c>\n\n"
    "00:00:02.330 --> 00:00:02.340 align:start position:0%\n"
    "hello world this\n \n\n"
    "00:00:02.340 --> 00:00:05.000 align:start position:0%\n"
    "hello world this\n"
    "is<00:00:02.500><c> the</c><00:00:02.800><c> second</c>\n\n"
    "00:00:05.000 --> 00:00:05.010 align:start position:0%\n"
    "is the second\n \n\n"
    "00:00:05.010 --> 00:00:07.000 align:start position:0%\n"
    "is  the second\n"
    "<c>and</c><00:00:05.500><c> &amp; third</c>\n\n";

// The short cue that only repeats a line keeps it on screen to its end.
TEST(RollingCaptions, EachLineIsReadOnce) {
  // Five cues become three. The cue from 2.330 to 2.340 holds nothing new, so it is dropped and
  // the first cue ends at 2.340 in place of 2.330. The next cue repeats "hello world this" and
  // keeps only "is the second", which the following short cue stretches to 5.010. The last cue
  // writes that line with two blanks after "is", and it still counts as a repeat.
  EXPECT_EQ(ReadVtt(kRolling).srt,
            (Lines{"1", "00:00:00,000 --> 00:00:02,340", "hello world this", "",  //
                   "2", "00:00:02,340 --> 00:00:05,010", "is the second", "",     //
                   "3", "00:00:05,010 --> 00:00:07,000", "and &amp; third", ""}));
}

TEST(RollingCaptions, MergeWithEverySpokenLineOnce) {
  const LineList source = Loaded(kRolling);
  LineList merged;
  LineListSink sink(merged, source);
  CondenseCounts counts = CondenseWebVtt(source, sink, {.threshold = 10}, {}).counts;
  // The three cues left after the repeats are removed join into one block, from the first start to
  // the last end. The count is of those three, not of the five in the source.
  EXPECT_EQ(LinesOf(merged), (Lines{"1", "00:00:00,000 --> 00:00:07,000",
                                    "hello world this is the second and &amp; third", ""}));
  EXPECT_EQ(counts.cues, 3);
}

TEST(RollingCaptions, RepeatsAreFoundWithoutTagsAndBlanks) {
  // The overlap can be longer than one line: both lines of the first cue come back at the top of
  // the second, with other tags and blanks, and only "d" is left of it. The text kept is the first
  // form, so "A <i>b</i>" stays as it was written.
  EXPECT_EQ(ReadVtt("WEBVTT\n\n00:01.000 --> 00:02.000\nA <i>b</i>\nc\n\n"
                    "00:02.000 --> 00:03.000\nA  b\n<b>c</b>\nd\n")
                .srt,
            (Lines{"1", "00:00:01,000 --> 00:00:02,000", "A <i>b</i>", "c", "", "2",
                   "00:00:02,000 --> 00:00:03,000", "d", ""}));
}

TEST(RollingCaptions, PlainCuesAreUntouched) {
  // A line now and then that repeats the one before is spoken twice.
  EXPECT_EQ(ReadVtt("WEBVTT\n\n1\n00:01.000 --> 00:02.000\nNo.\n\n"
                    "2\n00:02.000 --> 00:03.000\nNo.\nYes\n\n"
                    "3\n00:03.000 --> 00:04.000\nYes\n\n"
                    "4\n00:04.000 --> 00:05.000\nMaybe\n\n"
                    "5\n00:05.000 --> 00:06.000\nSure\n")
                .srt,
            (Lines{"1", "00:00:01,000 --> 00:00:02,000", "No.",   "",         //
                   "2", "00:00:02,000 --> 00:00:03,000", "No.",   "Yes", "",  //
                   "3", "00:00:03,000 --> 00:00:04,000", "Yes",   "",         //
                   "4", "00:00:04,000 --> 00:00:05,000", "Maybe", "",         //
                   "5", "00:00:05,000 --> 00:00:06,000", "Sure",  ""}));
}

// Cues from 01:00:00 on, with a silence of 40 minutes after the third.
constexpr std::string_view kLateAndSilent =
    "WEBVTT\n\n01:00:00.000 --> 01:00:02.000\nA\n\n"
    "01:04:00.000 --> 01:04:02.000\n<i>B</i>\n\n"
    "01:12:00.000 --> 01:12:02.000\nC\n\n"
    "01:52:00.000 --> 01:52:02.000\nD\n\n"
    "01:55:00.000 --> 01:55:02.000\nE\n\n"
    "02:01:00.000 --> 02:01:02.000\nF\n";

TEST(CondenseWebVtt, SkipsSilencesFromEachBlocksFirstCue) {
  const LineList source = Loaded(kLateAndSilent);
  LineList merged;
  LineListSink sink(merged, source);
  const CondenseCounts counts =
      CondenseWebVtt(source, sink, {.threshold = 10, .skipSilences = true}, {}).counts;
  // C starts 12 minutes after A, past the threshold of 10, and still belongs to the first block,
  // which it closes. The second block is measured from D at 01:52:00 and not from the end of the
  // first, so F, nine minutes later, fits in it.
  EXPECT_EQ(LinesOf(merged), (Lines{"1", "01:00:00,000 --> 01:12:02,000", "A <i>B</i> C", "",  //
                                    "2", "01:52:00,000 --> 02:01:02,000", "D E F", ""}));
  EXPECT_EQ(counts.cues, 6);
  EXPECT_EQ(counts.blocks, 2);
}

TEST(CondenseWebVtt, MergesAsTheSameCuesInSrt) {
  // The cues are written in three ways, without hours, with an identifier and with hours, to show
  // that none of this reaches the merge. B ends at 10:00.001, one millisecond past the threshold
  // of ten minutes.
  const LineList source = Loaded(
      "WEBVTT\n\n00:01.000 --> 00:02.000\nA\n\n"
      "cue-2\n09:59.000 --> 10:00.001\n<i>B</i>\n\n"
      "00:10:01.000 --> 00:10:02.000\nC\n");
  LineList fromVtt;
  LineListSink sink(fromVtt, source);
  CondenseWebVtt(source, sink, {.threshold = 10}, {});
  LineList fromSrt;
  CondenseLines(Loaded("1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n"
                       "2\r\n00:09:59,000 --> 00:10:00,001\r\n<i>B</i>\r\n\r\n"
                       "3\r\n00:10:01,000 --> 00:10:02,000\r\nC\r\n\r\n"),
                fromSrt, 10);
  EXPECT_EQ(LinesOf(fromVtt), LinesOf(fromSrt));
  // Two empty lists would be equal too. Eight lines are two blocks, each a number, a time line, a
  // text line and an empty line.
  EXPECT_EQ(LinesOf(fromVtt).size(), 8U);
}

// Cues every 25 seconds for a quarter of an hour, texts that are rewritten
// (tags, references, speakers) beside texts that are not, a block without a
// valid time line now and then; rolling, each cue also repeats the last
// line of the one before.
std::string ManyCues(bool rolling) {
  std::string vtt = "WEBVTT\n\n";
  std::string previous = "start";
  for (int cue = 0; cue < 36; ++cue) {
    const int start = cue * 25;
    // Makes a time without hours, so 75 seconds give "01:15.250". The last cue starts at 875
    // seconds and ends at 899, which is 14:59.250, so minutes never need a third digit.
    auto time = [](int seconds) {
      const std::string minutes = std::to_string(seconds / 60);
      const std::string rest = std::to_string(seconds % 60);
      return (minutes.size() < 2 ? "0" : "") + minutes + ":" + (rest.size() < 2 ? "0" : "") + rest +
             ".250";
    };
    // A cue lasts 24 seconds of its 25, which leaves a gap of one second before the next.
    vtt += time(start) + " --> " + time(start + 24) + "\n";
    // The repeated line carries its tags and references as they were written. The first cue
    // repeats "start", so it has two lines like the others.
    if (rolling) vtt += previous + "\n";
    const std::string line = cue % 3 == 0   ? "<v Ann>Line " + std::to_string(cue) + " &amp; more"
                             : cue % 3 == 1 ? "<i>Line " + std::to_string(cue) + "</i>"
                                            : "Line " + std::to_string(cue) + " as it is";
    vtt += line + "\n\n";
    previous = line;
    // Cues 5, 15, 25 and 35 are followed by such a block, four in all. "xx" cannot be read as
    // seconds, so the block is skipped, and in rolling files it stands between two cues that share
    // a line.
    if (cue % 10 == 5) vtt += "00:xx.000 --> 00:01.000\nLost\n\n";
  }
  return vtt;
}

struct MergeCase {
  const char* name;
  std::string vtt;
  // Counted in minutes, as are the blocks the case names speak of.
  std::int64_t threshold;
  bool skipSilences = false;
};

class CondensedWebVtt : public ::testing::TestWithParam<MergeCase> {};

// The cues go to the merge without an SRT on the way, and come out as the
// SRT that WebVttToSrt makes of them would.
TEST_P(CondensedWebVtt, AsTheSrtItReads) {
  const LineList source = Loaded(GetParam().vtt);
  LineList srt;
  // This is the long way: the source becomes SRT, and CondenseLines merges that with the same
  // settings. Its result is what the direct merge below is measured by.
  const std::vector<SkippedBlock> skipped = WebVttToSrt(source, srt);
  LineList expected;
  const MergeSettings settings{.threshold = GetParam().threshold,
                               .skipSilences = GetParam().skipSilences};
  const CondenseCounts expectedCounts = CondenseLines(srt, expected, settings);
  LineList merged;
  // The merge has to replace what the list held before. If this line survived, the comparison with
  // the expected lines would fail.
  merged.Add("stale");
  LineListSink sink(merged, source);
  const SourceMerge merge = CondenseWebVtt(source, sink, settings, {});
  EXPECT_EQ(LinesOf(merged), LinesOf(expected));
  EXPECT_EQ(merge.counts.cues, expectedCounts.cues);
  EXPECT_EQ(merge.counts.blocks, expectedCounts.blocks);
  // Only the number of skipped blocks is compared here; their places and reasons are checked by
  // the tests of the reader.
  EXPECT_EQ(merge.skipped.size(), skipped.size());
}

// The texts of ManyCues span just under 15 minutes, so a threshold of 100 keeps them in one block
// while 1 and 2 split them many times. The comment and the bare header give no cue at all: both
// ways must then agree on an empty merge without an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, CondensedWebVtt,
    ::testing::Values(MergeCase{"PlainInBlocksOfAMinute", ManyCues(false), 1},
                      MergeCase{"PlainInOneBlock", ManyCues(false), 100},
                      MergeCase{"RollingInBlocksOfAMinute", ManyCues(true), 1},
                      MergeCase{"RollingInBlocksOfTwoMinutes", ManyCues(true), 2},
                      MergeCase{"ShortRolling", std::string(kRolling), 1},
                      MergeCase{"OnlyAComment", "WEBVTT\n\nNOTE hi\n", 10},
                      MergeCase{"HeaderOnly", "WEBVTT\n", 10},
                      MergeCase{"LateAndSilent", std::string(kLateAndSilent), 10},
                      MergeCase{"LateAndSilentSkippingSilences", std::string(kLateAndSilent), 10,
                                true},
                      MergeCase{"RollingSkippingSilences", ManyCues(true), 2, true}),
    testing::CaseName());

}  // namespace
}  // namespace kestrum
