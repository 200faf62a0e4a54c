/*
 * Checks how SAMI text becomes timed cues, and what the reader reports about the parts it left
 * out. CuesOf loads a text, reads it into a collecting sink and returns each cue as one string, so
 * an expectation is a plain list. The table of forms puts its bodies into a full file through
 * Sami, while later tests write their own short files where line numbers or absent tags matter.
 * The last table checks only whether a text is recognised as SAMI, without reading its cues.
 */
#include "core/sami/sami_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/collected_cues.h"
#include "support/expect_error.h"
#include "support/line_lists.h"

namespace kestrum {
namespace {

using testing::CollectedCues;
using testing::Loaded;

// A cue comes back as "start end text" in milliseconds, with its lines joined by "|". The report
// on classes, skipped blocks and order is handed over only when read is not null.
std::vector<std::string> CuesOf(const std::string& text, SamiRead* read = nullptr) {
  CollectedCues out;
  SamiRead result = ReadSamiCues(Loaded(text), out);
  if (read != nullptr) *read = std::move(result);
  return out.cues;
}

// A file in the usual form, its body holding `body`.
std::string Sami(const std::string& body) {
  return "<SAMI>\n<HEAD>\n<TITLE>Film</TITLE>\n<STYLE TYPE=\"text/css\">\n<!--\n"
         "P { font-size: 20pt; }\n.KRCC { Name: Korean; lang: ko-KR; }\n-->\n</STYLE>\n"
         "</HEAD>\n<BODY>\n" +
         body + "\n</BODY>\n</SAMI>\n";
}

struct FormCase {
  // Becomes part of the test's name, so it may hold only letters and digits and must be unique in
  // the table.
  const char* name;
  std::string body;
  std::vector<std::string> cues;
};

class SamiForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(SamiForms, ReadAsTheirCues) { EXPECT_EQ(CuesOf(Sami(GetParam().body)), GetParam().cues); }

// A cue ends at the next SYNC: One runs from 1000 to 2500 because Two starts there. A SYNC holding
// nothing, or only &nbsp;, ends the cue before it and adds none of its own. With no SYNC after it,
// a cue ends at its own start, as in 1000 1000. A reference without its semicolon, or with an
// unknown name, stays as typed, with its ampersand escaped: &copy 2020 becomes &amp;copy 2020 in
// neither case, but is passed through as it stands.
INSTANTIATE_TEST_SUITE_P(
    Sami, SamiForms,
    ::testing::Values(
        FormCase{"NextSyncEndsACue",
                 "<SYNC Start=1000><P Class=KRCC>One\n<SYNC Start=2500><P Class=KRCC>Two\n"
                 "<SYNC Start=4000><P Class=KRCC>&nbsp;",
                 {"1000 2500 One", "2500 4000 Two"}},
        FormCase{"QuotedAndLowerCase",
                 "<sync start=\"1000\"><p class='KRCC'>Quoted</p></sync>\n"
                 "<sync start=\"2000\"></sync>",
                 {"1000 2000 Quoted"}},
        FormCase{"BreaksTagsAndReferences",
                 "<SYNC Start=1000><P Class=KRCC><font color=\"#ffff00\">Line <i>one</i></font>"
                 "<br>line&nbsp;two &amp; more<BR/>\n</P>\n<SYNC Start=2000><P>&nbsp;",
                 {"1000 2000 Line one|line two &amp; more"}},
        // A character written as a reference is text, never markup, in the SRT.
        FormCase{"ReferencesToMarkupStayText",
                 "<SYNC Start=1000><P>&lt;LAUGHING &amp; WHOOPS!&gt; &lt;i&gt;x&#60;/i&#x3E;\n"
                 "<SYNC Start=2000><P>&nbsp;",
                 {"1000 2000 &lt;LAUGHING &amp; WHOOPS!&gt; &lt;i&gt;x&lt;/i&gt;"}},
        FormCase{"NamesOfTheWholeTable",
                 "<SYNC Start=1000><P>&starf; &hellip; &eacute; &frac12; &NotEqualTilde; "
                 "&copy 2020 &nosuchname;\n<SYNC Start=2000><P>&nbsp;",
                 {"1000 2000 \xE2\x98\x85 \xE2\x80\xA6 \xC3\xA9 \xC2\xBD \xE2\x89\x82\xCC\xB8 "
                  "&copy 2020 &nosuchname;"}},
        FormCase{"TextOnSeveralLines",
                 "<SYNC Start=1000><P Class=KRCC>\n   spread\n   over lines\n<SYNC Start=2000>",
                 {"1000 2000 spread over lines"}},
        FormCase{"TagsSpanningLines",
                 "<SYNC\n Start=1000><P\n Class=KRCC>Split tag\n<SYNC Start=2000>",
                 {"1000 2000 Split tag"}},
        FormCase{
            "LastCueEndsWhereItStarts", "<SYNC Start=1000><P Class=KRCC>Last", {"1000 1000 Last"}},
        FormCase{"SortedByStart",
                 "<SYNC Start=5000><P Class=KRCC>Late\n<SYNC Start=6000>&nbsp;\n"
                 "<SYNC Start=1000><P Class=KRCC>Early\n<SYNC Start=2000>&nbsp;",
                 {"1000 2000 Early", "5000 6000 Late"}},
        FormCase{"CommentsAreNotText",
                 "<SYNC Start=1000><P Class=KRCC>Seen<!-- not\nseen --> too\n<SYNC Start=2000>",
                 {"1000 2000 Seen too"}}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

// The first class met, KRCC, is chosen for the whole file and not for each SYNC: at 2000 the
// English text comes first and is still passed over. Class names match whatever their case, so
// krcc counts as KRCC.
TEST(SamiReader, ReadsTheFirstLanguageClassAndNamesTheOthers) {
  SamiRead read;
  EXPECT_EQ(CuesOf(Sami("<SYNC Start=1000><P Class=KRCC>안녕<P Class=ENCC>Hello\n"
                        "<SYNC Start=2000><P Class=ENCC>Bye<P Class=krcc>잘 가<P Class=JPCC>さ\n"
                        "<SYNC Start=3000><P Class=KRCC>&nbsp;"),
                   &read),
            (std::vector<std::string>{"1000 2000 안녕", "2000 3000 잘 가"}));
  // The class is reported as it was first spelled.
  EXPECT_EQ(read.languageClass, "KRCC");
  // ENCC occurs at two SYNCs but is listed once, and the classes keep the order in which they
  // first appear.
  EXPECT_EQ(read.otherClasses, (std::vector<std::string>{"ENCC", "JPCC"}));
}

// A start of 0 is a valid time, and a P without a class still gives its text.
TEST(SamiReader, AFileWithoutSamiOrBodyStillReads) {
  EXPECT_EQ(CuesOf("<SYNC Start=0><P>Bare\n<SYNC Start=900><P>&nbsp;"),
            (std::vector<std::string>{"0 900 Bare"}));
}

// Ends are taken in file order, before sorting. A at 1000 is followed by 3000 and ends there,
// although B starts at 2000. B is followed by a bad SYNC and then by 1000, which lies before its
// own start, so it ends at 2000 where it began.
TEST(SamiReader, SaysWhichSyncsItSkippedAndWhetherItSorted) {
  SamiRead read;
  EXPECT_EQ(CuesOf("<SAMI><BODY>\n<SYNC Start=2000><P>B\n<SYNC Start=soon><P>Bad\n"
                   "<SYNC Start=1000><P>A\n<SYNC Start=3000>",
                   &read),
            (std::vector<std::string>{"1000 3000 A", "2000 2000 B"}));
  ASSERT_EQ(read.skipped.size(), 1u);
  EXPECT_EQ(read.skipped[0].line, 3);
  EXPECT_EQ(read.skipped[0].reason, "'soon' is not a start in milliseconds");
  EXPECT_EQ(read.firstOutOfOrder, 4);
}

// Past the latest time a cue is written with, a SYNC is skipped as the
// other readers skip such a cue; up to it, it reads.
TEST(SamiReader, SkipsASyncPastTheLatestTime) {
  // The limit is 3600000000000000 ms, exactly 1,000,000,000 hours, and the last valid start is one
  // millisecond less. The skipped SYNC does not serve as an end either, so Last ends where it
  // starts.
  SamiRead read;
  EXPECT_EQ(CuesOf("<SAMI><BODY>\n<SYNC Start=3599999999999999><P>Last\n"
                   "<SYNC Start=3600000000000000><P>Far\n",
                   &read),
            (std::vector<std::string>{"3599999999999999 3599999999999999 Last"}));
  ASSERT_EQ(read.skipped.size(), 1u);
  EXPECT_EQ(read.skipped[0].line, 3);
  EXPECT_EQ(read.skipped[0].reason, kPastLastLongTime);
}

// An empty Start is as bad as a word and is not taken for 0. The error carries the line of the
// first skipped SYNC.
TEST(SamiReader, EverySyncSkippedIsAnError) {
  auto error = testing::CaughtError<AllBlocksSkippedError>(
      [] { CuesOf("<SAMI><BODY>\n<SYNC Start=x><P>A\n<SYNC Start=><P>B"); });
  // The error is empty if nothing was thrown, so the test must stop before using it.
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Message(), "No cue could be read: every cue block was skipped");
  EXPECT_EQ(error->Line(), 2);
}

struct Recognition {
  std::string text;
  bool sami;
};

class ReadsAsSamiBy : public ::testing::TestWithParam<Recognition> {};

TEST_P(ReadsAsSamiBy, ItsFirstLines) {
  EXPECT_EQ(ReadsAsSami(Loaded(GetParam().text)), GetParam().sami) << GetParam().text;
}

// Case does not matter and blank lines are passed over. In the SRT sample the SYNC is only cue
// text: the lines above it have already settled what the file is.
INSTANTIATE_TEST_SUITE_P(
    Content, ReadsAsSamiBy,
    ::testing::Values(Recognition{"<SAMI>\n<BODY>", true}, Recognition{"<sami>", true},
                      Recognition{"\n<SYNC Start=0><P>x", true},
                      Recognition{"<BODY>\n<SYNC Start=0>", true},
                      Recognition{"1\n00:00:01,000 --> 00:00:02,000\n<SYNC Start=0>", false},
                      Recognition{"<html>", false}, Recognition{"", false}));

}  // namespace
}  // namespace kestrum
