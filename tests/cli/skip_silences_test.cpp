// --skip-silences: each block counts its minutes from its own first cue.
#include <gtest/gtest.h>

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

// Subtitles from 01:00:00, then a silence of 40 minutes.
constexpr std::string_view kLateFilm =
    "1\r\n01:00:00,000 --> 01:00:02,000\r\nA\r\n\r\n"
    "2\r\n01:04:00,000 --> 01:04:02,000\r\nB\r\n\r\n"
    "3\r\n01:12:00,000 --> 01:12:02,000\r\nC\r\n\r\n"
    "4\r\n01:52:00,000 --> 01:52:02,000\r\nD\r\n\r\n"
    "5\r\n01:55:00,000 --> 01:55:02,000\r\nE\r\n\r\n";
constexpr std::string_view kLateFilmVtt =
    "WEBVTT\n\n01:00:00.000 --> 01:00:02.000\nA\n\n01:04:00.000 --> 01:04:02.000\nB\n\n"
    "01:12:00.000 --> 01:12:02.000\nC\n\n01:52:00.000 --> 01:52:02.000\nD\n\n"
    "01:55:00.000 --> 01:55:02.000\nE\n";

struct SkipRun {
  const char* name;
  std::string_view source;
  const char* fileName;
  std::vector<std::string> options;
  std::string report;  // what standard output says after the counts
  std::string written;
};

class SkipSilencesOption : public ::testing::TestWithParam<SkipRun> {};

TEST_P(SkipSilencesOption, WritesTheBlocks) {
  const SkipRun& row = GetParam();
  TempDir dir;
  std::vector<std::string> args = row.options;
  args.push_back(dir.Write(row.fileName, row.source));
  const CommandRun run = Condense(args);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  const std::string output = dir.File(std::string(row.fileName).substr(0, 4) + "_10min.srt");
  EXPECT_EQ(run.out, row.report + ": " + output + "\n");
  EXPECT_EQ(ReadBytes(output), row.written);
}

const std::string kByTheClock =
    "\xEF\xBB\xBF"
    "1\r\n01:00:00,000 --> 01:00:02,000\r\nA\r\n\r\n"
    "2\r\n01:04:00,000 --> 01:04:02,000\r\nB\r\n\r\n"
    "3\r\n01:12:00,000 --> 01:12:02,000\r\nC\r\n\r\n"
    "4\r\n01:52:00,000 --> 01:52:02,000\r\nD\r\n\r\n"
    "5\r\n01:55:00,000 --> 01:55:02,000\r\nE\r\n\r\n";
const std::string kSkipped =
    "\xEF\xBB\xBF"
    "1\r\n01:00:00,000 --> 01:12:02,000\r\nA B C\r\n\r\n"
    "2\r\n01:52:00,000 --> 01:55:02,000\r\nD E\r\n\r\n";

INSTANTIATE_TEST_SUITE_P(
    Runs, SkipSilencesOption,
    ::testing::Values(
        SkipRun{"ByTheClockWithout", kLateFilm, "late.srt", {}, "5 cues, 5 blocks", kByTheClock},
        SkipRun{
            "Skipping", kLateFilm, "late.srt", {"--skip-silences"}, "5 cues, 2 blocks", kSkipped},
        SkipRun{"SkippingWebVtt",
                kLateFilmVtt,
                "late.vtt",
                {"--skip-silences"},
                "5 cues, 2 blocks",
                kSkipped},
        SkipRun{"SkippingByTwoMinutes",
                kLateFilm,
                "late.srt",
                {"-t", "2", "--skip-silences"},
                "5 cues, 3 blocks",
                "\xEF\xBB\xBF"
                "1\r\n01:00:00,000 --> 01:04:02,000\r\nA B\r\n\r\n"
                "2\r\n01:12:00,000 --> 01:52:02,000\r\nC D\r\n\r\n"
                "3\r\n01:55:00,000 --> 01:55:02,000\r\nE\r\n\r\n"}),
    testing::CaseName());

TEST(SkipSilencesOption, TakesNoValueAndIsInTheHelp) {
  const CommandRun run = Condense({"--skip-silences=yes", "late.srt"});
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.err.starts_with("kestrum-condense: option --skip-silences takes no value\n"))
      << run.err;
  const CommandRun help = Condense({"--help"});
  EXPECT_NE(help.out.find("\n      --skip-silences  "), std::string::npos) << help.out;
}

}  // namespace
}  // namespace kestrum
