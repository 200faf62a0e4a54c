#include "core/ttml/ttml_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/collected_cues.h"
#include "support/expect_error.h"
#include "support/line_lists.h"
#include "xml/xml_parser.h"

namespace kestrum {
namespace {

using testing::CollectedCues;
using testing::Loaded;

// The cues reach `out` during the call, while the returned TtmlRead carries the warnings, the
// skipped paragraphs and the first line out of order. It is moved into `*read` only after the
// reader has returned, so when the reader throws, the caller's object stays as it was and the
// exception passes on to the test.
std::vector<std::string> CuesOf(const std::string& document, TtmlRead* read = nullptr) {
  CollectedCues out;
  const std::unique_ptr<XmlParser> parser = MakeXmlParser();
  TtmlRead result = ReadTtmlCues(Loaded(document), *parser, out);
  if (read != nullptr) *read = std::move(result);
  return out.cues;
}

// A document in the usual form, its body (on line 4) holding `body` from
// line 5 on.
std::string Document(const std::string& body, const std::string& rootAttributes = "",
                     const std::string& bodyAttributes = "") {
  // Both attribute strings are joined straight onto the text of their tag, so one that is not
  // empty must start with a blank, as kStyling does. The line breaks here fix the numbers the
  // tests expect: declaration 1, root 2, head 3, body tag 4. Adding or removing one shifts the
  // expected lines of warnings, skips and errors.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<tt xmlns=\"http://www.w3.org/ns/ttml\" "
         "xmlns:ttp=\"http://www.w3.org/ns/ttml#parameter\"" +
         rootAttributes +
         ">\n"
         "<head><metadata><title>Film</title></metadata></head>\n"
         "<body" +
         bodyAttributes + ">\n" + body + "\n</body>\n</tt>\n";
}

// The root's declaration of the styling namespace, which tts:ruby is in.
const std::string kStyling = " xmlns:tts=\"http://www.w3.org/ns/ttml#styling\"";

struct FormCase {
  // Becomes the end of the test's name, so it must be unique within the suite and made of ASCII
  // letters, digits or underscores; GoogleTest rejects other names when it registers the tests.
  const char* name;
  std::string body;
  // Each is "start end text" with both times in milliseconds, and '|' stands for a line break
  // inside the cue. The order is compared too.
  std::vector<std::string> cues;
  // Needed by rows whose body uses the tts prefix without declaring it, or whose times depend on a
  // frame or tick rate.
  std::string rootAttributes = "";
};

class TtmlForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(TtmlForms, ReadAsTheirCues) {
  EXPECT_EQ(CuesOf(Document(GetParam().body, GetParam().rootAttributes)), GetParam().cues);
}

// Times add up through the nesting: B in TimesCountFromTheDivAndBody begins at 60 s + 5 s + 1 s =
// 66000. At 24 frames a second, 00:00:01:12 is 1 s + 12/24 s = 1500 ms. A paragraph without an end
// takes its div's, and a later end is cut to it. Ruby is flattened to the base followed by its
// text in parentheses, without the blanks between ruby spans; two texts in one textContainer share
// a pair, "(or)", while a separate text gets its own, "(second)". Delimiters already in the
// document do not double the parentheses.
INSTANTIATE_TEST_SUITE_P(
    Ttml, TtmlForms,
    ::testing::Values(
        FormCase{"BeginAndEnd",
                 "<div><p begin=\"00:00:01.000\" end=\"00:00:02.500\">Hello</p></div>",
                 {"1000 2500 Hello"}},
        FormCase{"Duration", "<div><p begin=\"1s\" dur=\"1500ms\">Hi</p></div>", {"1000 2500 Hi"}},
        FormCase{"LineBreaksAndSpans",
                 "<div><p begin=\"1s\" end=\"2s\">One<br/>two <span tts:color=\"red\" "
                 "xmlns:tts=\"x\">three</span></p></div>",
                 {"1000 2000 One|two three"}},
        FormCase{"BlanksMadeOne",
                 "<div><p begin=\"1s\" end=\"2s\">\n   a   long\n   line  </p></div>",
                 {"1000 2000 a long line"}},
        FormCase{"References",
                 "<div><p begin=\"1s\" end=\"2s\">AT&amp;T &lt;3 &#233;t&#xE9;</p></div>",
                 {"1000 2000 AT&amp;T &lt;3 été"}},
        // The parser decodes references: every '<', '&' and '>' left is text,
        // which SRT must not read as markup.
        FormCase{"MarkupCharactersStayText",
                 "<div><p begin=\"1s\" end=\"2s\">&lt;LAUGHING &amp; WHOOPS!&gt; "
                 "&lt;i&gt;x&#60;/i&#x3E;<br/>a > b <![CDATA[<b>y</b>]]></p></div>",
                 {"1000 2000 &lt;LAUGHING &amp; WHOOPS!&gt; &lt;i&gt;x&lt;/i&gt;|"
                  "a &gt; b &lt;b&gt;y&lt;/b&gt;"}},
        FormCase{"Ruby",
                 "<div><p begin=\"1s\" end=\"2s\">読む<span tts:ruby=\"container\">\n"
                 "  <span tts:ruby=\"base\">漢字</span>\n"
                 "  <span tts:ruby=\"delimiter\">(</span><span tts:ruby=\"text\">かんじ</span>"
                 "<span tts:ruby=\"delimiter\">)</span>\n</span>です</p></div>",
                 {"1000 2000 読む漢字(かんじ)です"},
                 kStyling},
        FormCase{"RubyOfSeveralBasesAndTexts",
                 "<div><p begin=\"1s\" end=\"2s\">a <span tts:ruby=\"container\">"
                 "<span tts:ruby=\"baseContainer\"><span tts:ruby=\"base\">over</span> "
                 "<span tts:ruby=\"base\">ruby</span></span>\n"
                 "<span tts:ruby=\"textContainer\"><span tts:ruby=\"text\">o</span>"
                 "<span tts:ruby=\"text\">r</span></span>"
                 "<span tts:ruby=\"text\">second</span></span> b</p></div>",
                 {"1000 2000 a overruby(or)(second) b"},
                 kStyling},
        FormCase{"AnyPrefix",
                 "<tt:div><tt:p begin=\"1s\" end=\"2s\">Prefixed<tt:br/>too</tt:p></tt:div>",
                 {"1000 2000 Prefixed|too"}},
        FormCase{"TimesCountFromTheDivAndBody",
                 "<div begin=\"10s\"><p begin=\"1s\" end=\"2s\">A</p></div>"
                 "<div begin=\"1m\"><div begin=\"5s\"><p begin=\"1s\" dur=\"1s\">B</p></div></div>",
                 {"11000 12000 A", "66000 67000 B"}},
        FormCase{"EndFromTheDiv",
                 "<div begin=\"1s\" end=\"4s\"><p begin=\"1s\">Till the div ends</p></div>",
                 {"2000 4000 Till the div ends"}},
        FormCase{"EndCutToTheDiv",
                 "<div end=\"3s\"><p begin=\"1s\" end=\"9s\">Cut</p></div>",
                 {"1000 3000 Cut"}},
        FormCase{"Frames",
                 "<div><p begin=\"00:00:01:12\" end=\"48f\">F</p></div>",
                 {"1500 2000 F"},
                 " ttp:frameRate=\"24\""},
        FormCase{"Ticks",
                 "<div><p begin=\"10000000t\" end=\"25000000t\">T</p></div>",
                 {"1000 2500 T"},
                 " ttp:tickRate=\"10000000\""},
        FormCase{
            "SortedByStart",
            "<div><p begin=\"5s\" end=\"6s\">Second</p></div>"
            "<div><p begin=\"1s\" end=\"2s\">First</p><p begin=\"5s\" end=\"7s\">Third</p></div>",
            {"1000 2000 First", "5000 6000 Second", "5000 7000 Third"}},
        FormCase{
            "NoTextNoCue",
            "<div><p begin=\"1s\" end=\"2s\"> <br/> </p><p begin=\"3s\" end=\"4s\">Kept</p></div>",
            {"3000 4000 Kept"}},
        FormCase{"MetadataIsNotText",
                 "<div><p begin=\"1s\" end=\"2s\"><metadata>note</metadata>Said</p></div>",
                 {"1000 2000 Said"}}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

struct TimingCase {
  const char* name;
  std::string body;
  std::vector<std::string> cues;
  std::vector<std::string> warnings;  // each its line, a blank and its text
  std::string rootAttributes = "";
  std::string bodyAttributes = "";
};

class TtmlTimings : public ::testing::TestWithParam<TimingCase> {};

// Each row also requires that nothing was skipped: an odd form, or an unreadable time on the body
// or a div, costs a warning and not a cue. Warnings are flattened to strings so that one
// comparison covers line, text and order.
TEST_P(TtmlTimings, GiveTheirCuesAndWarnOfEachKindOnce) {
  const TimingCase& row = GetParam();
  TtmlRead read;
  EXPECT_EQ(CuesOf(Document(row.body, row.rootAttributes, row.bodyAttributes), &read), row.cues);
  std::vector<std::string> warnings;
  for (const ReadWarning& warning : read.warnings) {
    warnings.push_back(std::to_string(warning.line) + " " + warning.text);
  }
  EXPECT_EQ(warnings, row.warnings);
  EXPECT_TRUE(read.skipped.empty());
}

// In a sequence, begin and end both count from the end of the element before. In SequenceInADiv, A
// ends at 3000, B without a begin runs from 3000 to 4000, and C from 4000 + 500 to 4000 + 1000. In
// SequenceInTheBody, the second div starts at 2000 and lasts its full 10 s to 12000 although its
// paragraph ends at 4000, so C begins at 13000. A paragraph without times of its own runs from its
// first timed span to its last. With 25 frames of 2 sub-frames a second has 50 ticks, so 100t is
// 2000 ms.
INSTANTIATE_TEST_SUITE_P(
    Ttml, TtmlTimings,
    ::testing::Values(
        TimingCase{"SequenceInADiv",
                   "<div timeContainer=\"seq\"><p begin=\"1s\" dur=\"2s\">A</p>"
                   "<p dur=\"1s\">B</p><p begin=\"500ms\" end=\"1s\">C</p></div>",
                   {"1000 3000 A", "3000 4000 B", "4500 5000 C"},
                   {}},
        TimingCase{"SequenceInTheBody",
                   "<div><p begin=\"0s\" end=\"2s\">A</p></div>"
                   "<div dur=\"10s\"><p begin=\"1s\" end=\"2s\">B</p></div>"
                   "<div><p begin=\"1s\" end=\"2s\">C</p></div>",
                   {"0 2000 A", "3000 4000 B", "13000 14000 C"},
                   {},
                   "",
                   " timeContainer=\"seq\""},
        TimingCase{"ParallelStaysTheDefault",
                   "<div timeContainer=\"par\"><p begin=\"1s\" dur=\"2s\">A</p>"
                   "<p begin=\"1s\" dur=\"1s\">B</p></div>",
                   {"1000 3000 A", "1000 2000 B"},
                   {}},
        TimingCase{"SpansInSequenceInAParagraph",
                   "<div begin=\"5s\"><p timeContainer=\"seq\"><span dur=\"1s\">One</span> "
                   "<span begin=\"1s\" dur=\"1s\">two</span></p></div>",
                   {"5000 8000 One two"},
                   {}},
        TimingCase{"TimedSpansOnly",
                   "<div><p><span begin=\"00:00:01.000\" end=\"00:00:02.000\">Hello</span> "
                   "<span begin=\"00:00:02.000\" end=\"00:00:03.500\">there</span></p></div>",
                   {"1000 3500 Hello there"},
                   {}},
        TimingCase{"SpansCountFromTheParagraphsBegin",
                   "<div begin=\"10s\"><p><span begin=\"1s\" end=\"2s\">A</span> "
                   "<span><span begin=\"3s\" dur=\"1s\">B</span></span></p></div>",
                   {"11000 14000 A B"},
                   {}},
        TimingCase{"ASpanWithoutAnEndLastsAsLongAsTheDiv",
                   "<div end=\"20s\"><p><span begin=\"1s\" end=\"2s\">A</span> "
                   "<span begin=\"3s\">B</span></p></div>",
                   {"1000 20000 A B"},
                   {}},
        TimingCase{"UntimedSpansTakeNoPart",
                   "<div><p><span>Ann:</span> <span begin=\"2s\" end=\"3s\">hi</span></p></div>",
                   {"2000 3000 Ann: hi"},
                   {}},
        TimingCase{"TheParagraphsOwnTimesWin",
                   "<div><p begin=\"1s\" end=\"5s\"><span begin=\"2s\" end=\"3s\">A</span></p>"
                   "</div>",
                   {"1000 5000 A"},
                   {}},
        TimingCase{"HoursOfThreeDigits",
                   "<div><p begin=\"100:00:00.1\" end=\"100:00:01.0\">Late</p></div>",
                   {"360000100 360001000 Late"},
                   {}},
        TimingCase{"FormsTheStandardDoesNotAllow",
                   "<div>\n<p begin=\"19.764\" end=\"21.5\">A</p>\n"
                   "<p begin=\"0:22.000\" end=\"0:23,500\">B</p>\n"
                   "<p begin=\"3:58.640\" end=\"3:59.000\">C</p>\n"
                   "<p begin=\"00:04:00,000\" end=\"241\">D</p></div>",
                   {"19764 21500 A", "22000 23500 B", "238640 239000 C", "240000 241000 D"},
                   {"6 times without a unit read as seconds, such as '19.764'",
                    "7 clock times without hours read as minutes and seconds, such as '0:22.000'",
                    "7 clock times with a comma before the fraction read as with a full stop, "
                    "such as '0:23,500'"}},
        TimingCase{"TicksAtTheTickRate",
                   "<div><p begin=\"340400000t\" end=\"350000000t\">T</p></div>",
                   {"34040 35000 T"},
                   {},
                   " ttp:tickRate=\"10000000\""},
        TimingCase{"TicksAsSubFramesWithoutATickRate",
                   "<div><p begin=\"100t\" end=\"150t\">T</p></div>",
                   {"2000 3000 T"},
                   {},
                   " ttp:frameRate=\"25\" ttp:subFrameRate=\"2\""},
        TimingCase{"FramesPastTheRate",
                   "<div>\n<p begin=\"00:00:01:24\" end=\"00:00:02:00\">A</p>\n"
                   "<p begin=\"00:00:03:25\" end=\"00:00:04:30\">B</p></div>",
                   {"1960 2000 A", "3960 4960 B"},
                   {"7 frame counts past the frame rate read as the last frame of their second, "
                    "such as '00:00:03:25'"},
                   " ttp:frameRate=\"25\""},
        TimingCase{"TimesOfTheBodyAndDivsThatCannotBeRead",
                   "<div begin=\"later\" end=\"9s\">\n<p begin=\"1s\">A</p></div>\n"
                   "<div dur=\"00:00:xx\"><p begin=\"3s\" end=\"4s\">B</p></div>",
                   {"1000 9000 A", "3000 4000 B"},
                   {"4 ignored times that are not TTML times, such as <body> dur='soon': the "
                    "paragraphs keep their own times"},
                   "",
                   " dur=\"soon\""}),
    [](const ::testing::TestParamInfo<TimingCase>& info) { return std::string(info.param.name); });

TEST(TtmlReader, AParagraphTimedBySpansIsSkippedWhenASpanTimeCannotBeRead) {
  TtmlRead read;
  EXPECT_EQ(CuesOf(Document("<div>\n<p><span begin=\"1s\" end=\"soon\">A</span></p>\n"
                            "<p begin=\"1s\" end=\"2s\"><span begin=\"x\">B</span></p></div>"),
                   &read),
            std::vector<std::string>{"1000 2000 B"});
  ASSERT_EQ(read.skipped.size(), 1u);
  EXPECT_EQ(read.skipped[0].line, 6);
  EXPECT_EQ(read.skipped[0].reason, "'soon' is not a TTML time");
}

// The div begins one hour before the limit is passed, and A's 59 minutes still fit:
// 3599999996400000 + 3540000 = 3599999999940000. B starts there and runs far past the limit. C
// lasts just a second and would fit directly after A, so its skip shows that a skipped paragraph
// still moves the sequence on.
TEST(TtmlReader, SkipsAParagraphTimedPastTheLastTimeACueIsWrittenWith) {
  TtmlRead read;
  EXPECT_EQ(CuesOf(Document("<div begin=\"999999999:00:00\" timeContainer=\"seq\">\n"
                            "<p dur=\"59m\">A</p>\n<p dur=\"999999999h\">B</p>\n"
                            "<p dur=\"1s\">C</p></div>"),
                   &read),
            std::vector<std::string>{"3599999996400000 3599999999940000 A"});
  ASSERT_EQ(read.skipped.size(), 2u);
  EXPECT_EQ(read.skipped[0].line, 7);
  EXPECT_EQ(read.skipped[0].reason,
            "the paragraph is timed past 999999999:59:59.999, the latest time a cue is written "
            "with");
  EXPECT_EQ(read.skipped[1].line, 8);
}

TEST(TtmlReader, SaysWhichParagraphsItSkippedAndWhetherItSorted) {
  TtmlRead read;
  EXPECT_EQ(CuesOf(Document("<div>\n<p begin=\"2s\" end=\"3s\">B</p>\n"
                            "<p begin=\"soon\" end=\"3s\">Bad</p>\n"
                            "<p begin=\"1s\">Open</p>\n"
                            "<p begin=\"1s\" end=\"2s\">A</p>\n</div>"),
                   &read),
            (std::vector<std::string>{"1000 2000 A", "2000 3000 B"}));
  // The size is asserted, not just expected, because the lines below index into the vector and a
  // shorter one would be read out of bounds.
  ASSERT_EQ(read.skipped.size(), 2u);
  EXPECT_EQ(read.skipped[0].line, 7);
  EXPECT_EQ(read.skipped[0].reason, "'soon' is not a TTML time");
  EXPECT_EQ(read.skipped[1].line, 8);
  EXPECT_EQ(read.skipped[1].reason, "the paragraph has no end time");
  EXPECT_EQ(read.firstOutOfOrder, 9);
}

TEST(TtmlReader, MalformedXmlIsAnErrorOnItsLine) {
  auto error = testing::CaughtError<FormatError>(
      [] { CuesOf(Document("<div>\n<p begin=\"1s\" end=\"2s\">A</div>")); });
  // Stops the test when no such error was caught, since the checks below dereference it.
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Message(), "The XML is not well-formed: mismatched tag");
  EXPECT_EQ(error->Line(), 6);
  EXPECT_FALSE(error->Explanation().empty());
}

TEST(TtmlReader, ErrorLinesCountEveryKindOfLineEnd) {
  for (const std::string lineEnd : {"\r\n", "\r"}) {
    std::string document = Document("<div>\n<p begin=\"1s\" end=\"2s\">A</div>");
    for (std::size_t at = 0; (at = document.find('\n', at)) != std::string::npos;) {
      document.replace(at, 1, lineEnd);
      // Steps past the inserted text. Without this, the search would find the line feed of the
      // "\r\n" just written, replace it again and never finish.
      at += lineEnd.size();
    }
    auto error = testing::CaughtError<FormatError>([&] { CuesOf(document); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Line(), 6);
  }
}

// Builds the LineList by hand instead of through CuesOf, so that one entry can hold a line feed of
// its own. The comment spans entries, so the paragraph is found only if the entries reach the
// parser as one continuous document. The root has no namespace here and is still read.
TEST(TtmlReader, ReadsALineListWhoseLinesHoldLineEnds) {
  LineList list;
  list.Add("<tt><body><div><!-- a line added");
  list.Add("with a line feed\ninside -->");
  list.Add("<p begin=\"1s\" end=\"2s\">A</p></div></body></tt>");
  CollectedCues out;
  const std::unique_ptr<XmlParser> parser = MakeXmlParser();
  ReadTtmlCues(list, *parser, out);
  EXPECT_EQ(out.cues, (std::vector<std::string>{"1000 2000 A"}));
}

// Document always writes a <tt> root, so the text is given whole; <html/> stands on its second
// line.
TEST(TtmlReader, ARootOtherThanTtIsAnError) {
  auto error =
      testing::CaughtError<FormatError>([] { CuesOf("<?xml version=\"1.0\"?>\n<html/>"); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Message(), "Not a TTML document: its first element is <html>");
  EXPECT_EQ(error->Line(), 2);
}

TEST(TtmlReader, EveryParagraphSkippedIsAnError) {
  auto error = testing::CaughtError<AllBlocksSkippedError>([] {
    CuesOf(Document("<div>\n<p begin=\"1s\">A</p>\n<p begin=\"x\" end=\"2s\">B</p></div>"));
  });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Message(), "No cue could be read: every cue block was skipped");
  EXPECT_EQ(error->Line(), 6);
  EXPECT_NE(error->Explanation().find("no end time"), std::string::npos);
}

struct Recognition {
  std::string text;
  bool ttml;
};

class ReadsAsTtmlBy : public ::testing::TestWithParam<Recognition> {};

// Prints the text on failure, because this table gives its rows no names.
TEST_P(ReadsAsTtmlBy, ItsFirstElement) {
  EXPECT_EQ(ReadsAsTtml(Loaded(GetParam().text)), GetParam().ttml) << GetParam().text;
}

// A missing end tag does not matter, so recognition needs no well-formed document. A byte order
// mark, XML declaration, comment or doctype may come before the root, and the root may have a
// prefix. The name must match whole, which <ttx> does not, and a <tt> after plain text, as in the
// SRT sample, does not count as the first element.
INSTANTIATE_TEST_SUITE_P(
    Content, ReadsAsTtmlBy,
    ::testing::Values(Recognition{"<tt xmlns=\"http://www.w3.org/ns/ttml\"></tt>", true},
                      Recognition{"<?xml version=\"1.0\"?>\n<!-- made by hand -->\n"
                                  "<!DOCTYPE tt>\n<tt:tt xmlns:tt=\"x\">",
                                  true},
                      Recognition{"\xEF\xBB\xBF<?xml version=\"1.0\"?><tt>", true},
                      Recognition{"<?xml version=\"1.0\"?>\n<html>", false},
                      Recognition{"<ttx>", false},
                      Recognition{"1\n00:00:01,000 --> 00:00:02,000\n<tt>\n", false},
                      Recognition{"", false}));

}  // namespace
}  // namespace kestrum
