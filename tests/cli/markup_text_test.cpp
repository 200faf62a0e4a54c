// kestrum-condense on text that markup formats write as references, and on
// ruby: what a cue wrote as text stays text in the SRT and in the transcript,
// and the transcript of that SRT is the transcript of the source.
#include <gtest/gtest.h>

#include <string>

#include "command_run.h"
#include "support/case_names.h"
#include "support/temp_dir.h"

namespace kestrum {
namespace {

using testing::Condense;
using testing::ReadBytes;
using testing::TempDir;

struct MarkupCase {
  const char* name;
  const char* file;
  std::string bytes;  // one cue from 1 s to 2 s
  std::string srt;    // its text in the SRT written
  std::string txt;    // its text in the transcript
};

class MarkupText : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(MarkupText, StaysTextInEveryOutput) {
  const MarkupCase& row = GetParam();
  TempDir dir;
  const std::string file = dir.Write(row.file, row.bytes);
  ASSERT_EQ(Condense({file}).status, 0);
  ASSERT_EQ(Condense({"-f", "txt", file}).status, 0);
  EXPECT_EQ(ReadBytes(dir.File("film_10min.srt")),
            "\xEF\xBB\xBF"
            "1\r\n00:00:01,000 --> 00:00:02,000\r\n" +
                row.srt + "\r\n\r\n");
  const std::string transcript = "00:00:01 \xE2\x80\x93 00:00:02\n" + row.txt + "\n\n";
  EXPECT_EQ(ReadBytes(dir.File("film_10min.txt")), transcript);
  ASSERT_EQ(Condense({"-f", "txt", dir.File("film_10min.srt")}).status, 0);
  EXPECT_EQ(ReadBytes(dir.File("film_10min_10min.txt")), transcript);
}

const std::string kSamiHead = "<SAMI><BODY>\n<SYNC Start=1000><P Class=ENCC>";
const std::string kSamiTail = "\n<SYNC Start=2000><P Class=ENCC>&nbsp;\n</BODY></SAMI>\n";
const std::string kTtmlHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<tt xmlns=\"http://www.w3.org/ns/ttml\" xmlns:tts=\"http://www.w3.org/ns/ttml#styling\">"
    "<body><div>\n<p begin=\"00:00:01.000\" end=\"00:00:02.000\">";
const std::string kTtmlTail = "</p>\n</div></body></tt>\n";
const std::string kWebVttHead = "WEBVTT\n\n00:01.000 --> 00:02.000\n";
const std::string kAssHead =
    "[Script Info]\n\n[Events]\nFormat: Start, End, Text\nDialogue: 0:00:01.00,0:00:02.00,";

// What each format writes for "<LAUGHING & WHOOPS!> <i>x</i>" as text.
const std::string kReferences = "&lt;LAUGHING &amp; WHOOPS!&gt; &lt;i&gt;x&lt;/i&gt;";
const std::string kLaughing = "<LAUGHING & WHOOPS!> <i>x</i>";
// "★ … é ½" from HTML's table, and a legacy name that needs its ';'.
const std::string kNames = "&starf; &hellip; &eacute; &frac12; &copy 2020";
const std::string kNamed = "\xE2\x98\x85 \xE2\x80\xA6 \xC3\xA9 \xC2\xBD &copy 2020";
// 漢字 read かんじ.
const std::string kKanji = "\xE6\xBC\xA2\xE5\xAD\x97";
const std::string kKana = "\xE3\x81\x8B\xE3\x82\x93\xE3\x81\x98";

INSTANTIATE_TEST_SUITE_P(
    Formats, MarkupText,
    ::testing::Values(
        MarkupCase{"SamiReferences", "film.smi", kSamiHead + kReferences + kSamiTail, kReferences,
                   kLaughing},
        MarkupCase{"TtmlReferences", "film.ttml", kTtmlHead + kReferences + kTtmlTail, kReferences,
                   kLaughing},
        MarkupCase{"WebVttReferences", "film.vtt", kWebVttHead + kReferences + "\n", kReferences,
                   kLaughing},
        // ASS writes the characters themselves, and shows "&amp;" as it is.
        MarkupCase{"AssText", "film.ass", kAssHead + kLaughing + " &amp;\n",
                   "&lt;LAUGHING & WHOOPS!> &lt;i>x&lt;/i> &amp;amp;", kLaughing + " &amp;"},
        MarkupCase{"SamiNames", "film.smi", kSamiHead + kNames + kSamiTail, kNamed, kNamed},
        MarkupCase{"WebVttNames", "film.vtt", kWebVttHead + kNames + "\n", kNamed, kNamed},
        MarkupCase{"WebVttRuby", "film.vtt",
                   kWebVttHead + "<ruby>" + kKanji + "<rt>" + kKana + "</rt></ruby>\n",
                   kKanji + "(" + kKana + ")", kKanji + "(" + kKana + ")"},
        MarkupCase{"TtmlRuby", "film.ttml",
                   kTtmlHead + "<span tts:ruby=\"container\"><span tts:ruby=\"base\">" + kKanji +
                       "</span>\n<span tts:ruby=\"text\">" + kKana + "</span></span>" + kTtmlTail,
                   kKanji + "(" + kKana + ")", kKanji + "(" + kKana + ")"}),
    testing::CaseName());

// An SRT file is not decoded: its references stay as it writes them, and its
// tags stay tags.
TEST(MarkupText, AnSrtFileKeepsItsReferencesAndTags) {
  TempDir dir;
  const std::string text = "<i>x</i> &lt;b&gt; &starf; &amp;";
  const std::string file =
      dir.Write("film.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\n" + text + "\r\n\r\n");
  ASSERT_EQ(Condense({file}).status, 0);
  ASSERT_EQ(Condense({"-f", "txt", file}).status, 0);
  EXPECT_EQ(ReadBytes(dir.File("film_10min.srt")),
            "\xEF\xBB\xBF"
            "1\r\n00:00:01,000 --> 00:00:02,000\r\n" +
                text + "\r\n\r\n");
  EXPECT_EQ(ReadBytes(dir.File("film_10min.txt")),
            "00:00:01 \xE2\x80\x93 00:00:02\nx <b> &starf; &\n\n");
}

}  // namespace
}  // namespace kestrum
