// The JSON output read back by a real JSON parser: a valid document for any
// text, holding the blocks, their paragraphs and the counts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "core/output/json_block_writer.h"
#include "core/output/json_text.h"
#include "core/srt/srt_reader.h"
#include "support/case_names.h"
#include "support/line_lists.h"

namespace kestrum {
namespace {

using testing::Loaded;

// The text and its expected reading are separate fields because bytes that are not valid UTF-8 do
// not come back: such a case expects U+FFFD, the bytes EF BF BD, in their place.
struct StringCase {
  const char* name;
  std::string text;
  std::string read;  // what a parser reads back
};

class JsonStrings : public ::testing::TestWithParam<StringCase> {};

TEST_P(JsonStrings, ReadBackAsTheTextOrItsReplacement) {
  std::string json;
  AppendJsonString(GetParam().text, json);
  // The parser throws unless it is given one whole JSON value, so a missing quote or an unescaped
  // control character fails the case before the texts are compared.
  const nlohmann::json parsed = nlohmann::json::parse(json);
  EXPECT_EQ(parsed.get<std::string>(), GetParam().read);
}

// NullByte passes its length of 3 because a plain literal would end at the zero byte. A lone
// surrogate, ED A0 80, becomes one replacement as a whole, while an overlong form or a sequence
// cut short gets one for each byte: E2 80 at the end gives two, C0 AF E0 80 AF gives five.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonStrings,
    ::testing::Values(StringCase{"Plain", "Hello, world", "Hello, world"},
                      StringCase{"QuotesAndBackslashes", "He said \"go\\stay\"",
                                 "He said \"go\\stay\""},
                      StringCase{"ControlCharacters", std::string("a\x01\tb\nc\x1F\x7F", 8),
                                 std::string("a\x01\tb\nc\x1F\x7F", 8)},
                      StringCase{"NullByte", std::string("a\0b", 3), std::string("a\0b", 3)},
                      StringCase{"Utf8", "caf\xC3\xA9 \xE2\x80\xA6 \xF0\x9F\x98\x80",
                                 "caf\xC3\xA9 \xE2\x80\xA6 \xF0\x9F\x98\x80"},
                      StringCase{"LoneSurrogate", "a\xED\xA0\x80z", "a\xEF\xBF\xBDz"},
                      StringCase{"InvalidBytes", "a\xFF\xC3z\xE2\x80",
                                 "a\xEF\xBF\xBD\xEF\xBF\xBDz\xEF\xBF\xBD\xEF\xBF\xBD"},
                      StringCase{"Overlong", "\xC0\xAF\xE0\x80\xAF",
                                 "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
                      // Stretches of eight plain bytes go across whole; what follows them not.
                      StringCase{"EscapesPastEightBytes",
                                 "abcdefgh\"ijklmnopq\\rstuvwxy\x01z \xC3\xA9tait abcdefgh",
                                 "abcdefgh\"ijklmnopq\\rstuvwxy\x01z \xC3\xA9tait abcdefgh"},
                      StringCase{"Empty", "", ""}),
    testing::CaseName());

// Runs a real merge with a threshold of ten minutes into the JSON writer, so the tests cover what
// the merge hands over as well as the layout. The text is taken only after Finish, when the
// document is complete.
std::string Written(std::string_view source, const WriterSettings& settings) {
  struct Collected : ByteOutput {
    void Write(std::string_view bytes) override { text.append(bytes); }
    std::string text;
  } out;
  JsonBlockWriter writer(out, settings);
  CondenseLines(Loaded(source), writer, MergeSettings{.threshold = 10});
  writer.Finish();
  return out.text;
}

TEST(JsonOutput, HoldsTheBlocksTheirParagraphsAndTheCounts) {
  // The third cue starts at 00:10:00,000 and closes the first block, which therefore ends at
  // 600800 ms; the fourth opens the second block.
  const nlohmann::json document =
      nlohmann::json::parse(Written("1\n00:00:01,000 --> 00:00:02,000\n<i>\"Run\",</i> she said\n\n"
                                    "2\n00:00:09,500 --> 00:00:10,000\n\x01tab\there\n\n"
                                    "3\n00:10:00,000 --> 00:10:00,800\n\n"
                                    "4\n00:10:01,000 --> 01:02:03,004\nlast\n\n",
                                    {.filmName = "film", .sourceName = "film.srt", .pause = 2000}));
  EXPECT_EQ(document["source"], "film.srt");
  EXPECT_EQ(document["film"], "film");
  EXPECT_EQ(document["minutes"], 10);
  ASSERT_EQ(document["blocks"].size(), 2U);
  const nlohmann::json& first = document["blocks"][0];
  EXPECT_EQ(first["number"], 1);
  EXPECT_EQ(first["start"], 1000);
  EXPECT_EQ(first["startTime"], "00:00:01.000");
  EXPECT_EQ(first["end"], 600800);
  EXPECT_EQ(first["endTime"], "00:10:00.800");
  // The cue without text counts as a cue but adds no words: three from the first cue and two from
  // the second make the 5 below.
  EXPECT_EQ(first["cues"], 3);
  EXPECT_EQ(first["words"], 5);
  // Control characters are blanks in clean text; JsonStrings shows them kept.
  EXPECT_EQ(first["text"], "\"Run\", she said tab here");
  // The silence from 2000 to 9500 ms is longer than the pause of 2000, so the second cue starts a
  // new paragraph. The third cue has no text and makes none.
  ASSERT_EQ(first["paragraphs"].size(), 2U);
  EXPECT_EQ(first["paragraphs"][1]["start"], 9500);
  EXPECT_EQ(first["paragraphs"][1]["startTime"], "00:00:09.500");
  EXPECT_EQ(first["paragraphs"][1]["text"], "tab here");
  EXPECT_EQ(document["blocks"][1]["endTime"], "01:02:03.004");
  // The whole object is compared, so a member added to the counts fails here too.
  EXPECT_EQ(document["counts"], (nlohmann::json{{"cues", 4}, {"blocks", 2}, {"words", 6}}));
}

// A source without cues must still give a document that parses, with an empty block list and a
// null source rather than an empty string.
TEST(JsonOutput, IsADocumentWithoutAnyBlockOrName) {
  const nlohmann::json document =
      nlohmann::json::parse(Written("", {.filmName = {}, .sourceName = {}, .pause = 0}));
  EXPECT_TRUE(document["source"].is_null());
  EXPECT_TRUE(document["blocks"].empty());
  EXPECT_EQ(document["counts"]["blocks"], 0);
}

}  // namespace
}  // namespace kestrum
