// The text for reading from the command line: paragraphs at --pause, repeats
// dropped by --no-repeats, blocks of at most --max-words, and their reports.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "command_run.h"
#include "support/case_names.h"
#include "support/temp_dir.h"

namespace kestrum {
namespace {

using testing::CommandRun;
using testing::Condense;
using testing::ReadBytes;
using testing::TempDir;

// Rolling captions with a pause of 3 s before "Later."
constexpr std::string_view kRolling =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\nWe went down\r\n\r\n"
    "2\r\n00:00:02,000 --> 00:00:03,000\r\nWe went down\r\nto the river.\r\n\r\n"
    "3\r\n00:00:06,000 --> 00:00:07,000\r\nto the river.\r\nLater.\r\n\r\n";

struct ReadingRun {
  const char* name;
  std::vector<std::string> options;
  std::string report;  // after "3 cues, 1 block"
  std::string written;
};

class ReadingOptions : public ::testing::TestWithParam<ReadingRun> {};

TEST_P(ReadingOptions, WriteTheTextAndSayWhatTheyDid) {
  const ReadingRun& row = GetParam();
  TempDir dir;
  std::vector<std::string> args = row.options;
  args.insert(args.end(), {"-o", dir.File("out"), dir.Write("film.srt", kRolling)});
  const CommandRun run = Condense(args);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "3 cues, 1 block" + row.report + ": " + dir.File("out") + "\n");
  EXPECT_EQ(ReadBytes(dir.File("out")), row.written);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ReadingOptions,
    ::testing::Values(
        ReadingRun{"TextInParagraphs",
                   {"-f", "txt"},
                   "",
                   "00:00:01 \xE2\x80\x93 00:00:07\nWe went down We went down to the river.\n\n"
                   "to the river. Later.\n\n"},
        ReadingRun{"OneParagraphABlockAsBefore",
                   {"-f", "txt", "--pause", "0"},
                   "",
                   "00:00:01 \xE2\x80\x93 00:00:07\n"
                   "We went down We went down to the river. to the river. Later.\n\n"},
        ReadingRun{"ALongerPauseAsked",
                   {"-f", "md", "--pause=3.5"},
                   "",
                   "# film\n\n## 00:00:01 \xE2\x80\x93 00:00:07\n\n"
                   "[00:00:01] We went down We went down to the river. to the river. Later.\n\n"},
        ReadingRun{"RepeatsRemovedAndCounted",
                   {"-f", "md", "--no-repeats"},
                   ", 2 repeated lines removed",
                   "# film\n\n## 00:00:01 \xE2\x80\x93 00:00:07\n\n"
                   "[00:00:01] We went down to the river.\n\n[00:00:06] Later.\n\n"},
        ReadingRun{
            "RepeatsRemovedFromSrtToo",
            {"--no-repeats"},
            ", 2 repeated lines removed",
            "\xEF\xBB\xBF"
            "1\r\n00:00:01,000 --> 00:00:07,000\r\nWe went down to the river. Later.\r\n\r\n"},
        ReadingRun{"LargestBlockReported",
                   {"--max-words", "100"},
                   ", largest 13 words",
                   "\xEF\xBB\xBF"
                   "1\r\n00:00:01,000 --> 00:00:07,000\r\n"
                   "We went down We went down to the river. to the river. Later.\r\n\r\n"}),
    testing::CaseName());

TEST(ReadingOptions, MaxWordsSplitsTheBlocksAndSaysTheLargest) {
  TempDir dir;
  const CommandRun run =
      Condense({"--max-words", "4", "--no-repeats", "-o", "-", dir.Write("film.srt", kRolling)});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "3 cues, 2 blocks, largest 4 words, 2 repeated lines removed: -\n");
  EXPECT_EQ(run.out,
            "\xEF\xBB\xBF"
            "1\r\n00:00:01,000 --> 00:00:02,000\r\nWe went down\r\n\r\n"
            "2\r\n00:00:02,000 --> 00:00:07,000\r\nto the river. Later.\r\n\r\n");
}

TEST(ReadingOptions, JsonIsADocumentAParserReads) {
  TempDir dir;
  const CommandRun run = Condense({"-f", "json", dir.Write("film.srt", kRolling)});
  EXPECT_EQ(run.status, 0);
  const nlohmann::json document = nlohmann::json::parse(ReadBytes(dir.File("film_10min.json")));
  EXPECT_EQ(document["source"], "film.srt");
  EXPECT_EQ(document["blocks"][0]["paragraphs"].size(), 2U);
  EXPECT_EQ(document["counts"]["cues"], 3);
}

struct BadValue {
  const char* name;
  std::vector<std::string> option;
  std::string problem;
};

class ReadingOptionValues : public ::testing::TestWithParam<BadValue> {};

TEST_P(ReadingOptionValues, AreRefusedWithWhatTheyMustBe) {
  TempDir dir;
  std::vector<std::string> args = GetParam().option;
  args.push_back(dir.Write("film.srt", kRolling));
  const CommandRun run = Condense(args);
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(GetParam().problem), std::string::npos) << run.err;
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"film.srt"});
}

INSTANTIATE_TEST_SUITE_P(
    Values, ReadingOptionValues,
    ::testing::Values(
        BadValue{"NegativePause", {"--pause", "-1"}, "the pause must be a number of seconds"},
        BadValue{"PauseNotANumber", {"--pause", "two"}, "from 0 to 3600, such as 2 or 1.5: two"},
        BadValue{"PauseTooLong", {"--pause", "3601"}, "the pause must be"},
        BadValue{"NoWords", {"--max-words", "0"}, "the words must be a whole number from 1"},
        BadValue{"WordsNotWhole", {"--max-words", "2.5"}, "the words must be"},
        BadValue{"WordsSigned", {"--max-words", "+5"}, "the words must be"}),
    testing::CaseName());

}  // namespace
}  // namespace kestrum
