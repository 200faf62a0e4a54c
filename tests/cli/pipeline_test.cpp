// The command line in pipelines and by hand: standard input's result goes to
// standard output unless -o says otherwise, option values are read in any
// case, and the help ends with the exit codes and an example per task.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "command_run.h"
#include "support/case_names.h"
#include "support/temp_dir.h"

namespace kestrum {
namespace {

using testing::CommandRun;
using testing::Condense;
using testing::TempDir;

constexpr std::string_view kThreeCues =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\n<i>A</i>\r\n\r\n"
    "2\r\n00:09:00,000 --> 00:10:00,500\r\nB\r\n\r\n"
    "3\r\n00:11:00,000 --> 00:12:00,000\r\nC\r\n\r\n";
constexpr std::string_view kThreeCuesMerged =
    "\xEF\xBB\xBF"
    "1\r\n00:00:01,000 --> 00:10:00,500\r\n<i>A</i> B\r\n\r\n"
    "2\r\n00:11:00,000 --> 00:12:00,000\r\nC\r\n\r\n";
constexpr std::string_view kOneCue = "1\n00:00:05,000 --> 00:00:06,000\nD\n\n";
constexpr std::string_view kOneCueMerged =
    "\xEF\xBB\xBF"
    "1\r\n00:00:05,000 --> 00:00:06,000\r\nD\r\n\r\n";

struct StandardInputCase {
  const char* name;
  std::vector<std::string> args;  // {NAME}: NAME's full path in the folder
  std::string out;
  std::string err;                // {NAME} as in args
  std::vector<std::string> left;  // the folder's names after the run
};

std::string Filled(std::string text, const TempDir& dir) {
  for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{')) {
    const std::size_t close = text.find('}', open);
    text.replace(open, close - open + 1, dir.File(text.substr(open + 1, close - open - 1)));
  }
  return text;
}

class StandardInputWithoutOutput : public ::testing::TestWithParam<StandardInputCase> {};

// The folder holds a.srt (three cues) and the folder out; standard input one cue.
TEST_P(StandardInputWithoutOutput, GoesToStandardOutputAndTheReportToStandardError) {
  TempDir dir;
  dir.Write("a.srt", kThreeCues);
  std::filesystem::create_directory(dir.path() / "out");
  std::vector<std::string> args;
  for (const std::string& arg : GetParam().args) args.push_back(Filled(arg, dir));
  const CommandRun run = Condense(args, kOneCue);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, GetParam().out);
  EXPECT_EQ(run.err, Filled(GetParam().err, dir));
  EXPECT_EQ(dir.Names(), GetParam().left);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path() / "out"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StandardInputWithoutOutput,
    ::testing::Values(
        StandardInputCase{
            "Alone", {"-"}, std::string(kOneCueMerged), "1 cue, 1 block: -\n", {"a.srt", "out"}},
        StandardInputCase{"InAFormat",
                          {"-f", "txt", "-"},
                          "00:00:05 \xE2\x80\x93 00:00:06\nD\n\n",
                          "1 cue, 1 block: -\n",
                          {"a.srt", "out"}},
        // A FILE's result still goes beside it; the report keeps out of the way.
        StandardInputCase{"AfterAFile",
                          {"{a.srt}", "-"},
                          std::string(kOneCueMerged),
                          "3 cues, 2 blocks: {a_10min.srt}\n1 cue, 1 block: -\n",
                          {"a.srt", "a_10min.srt", "out"}},
        // Standard input has no name to put in DIR.
        StandardInputCase{"WithAnOutputFolder",
                          {"-d", "{out}", "-"},
                          std::string(kOneCueMerged),
                          "1 cue, 1 block: -\n",
                          {"a.srt", "out"}}),
    testing::CaseName());

struct ValueCase {
  const char* name;
  std::vector<std::string> written;  // the options as a user may write them
  std::vector<std::string> plain;    // the same as --help names them
};

class OptionValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(OptionValue, IsReadInAnyCase) {
  std::vector<std::string> written = GetParam().written;
  std::vector<std::string> plain = GetParam().plain;
  for (auto* args : {&written, &plain}) args->insert(args->end(), {"-o", "-", "-"});
  const CommandRun run = Condense(written, kThreeCues);
  const CommandRun expected = Condense(plain, kThreeCues);
  ASSERT_EQ(expected.status, 0) << expected.err;
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, expected.out);
  EXPECT_EQ(run.err, expected.err);
}

INSTANTIATE_TEST_SUITE_P(
    Values, OptionValue,
    ::testing::Values(
        ValueCase{"FormatInCapitals", {"-f", "MD"}, {"-f", "md"}},
        ValueCase{"FormatAttached", {"-fTxt"}, {"-ftxt"}},
        ValueCase{"LongFormat", {"--format=CHAPTERS"}, {"--format=chapters"}},
        ValueCase{"FormatAsNextArgument", {"--format", "FFMetadata"}, {"--format", "ffmetadata"}},
        ValueCase{"EncodingAndFormat", {"-e", "AUTO", "-f", "SRT"}, {"-e", "auto", "-f", "srt"}},
        ValueCase{"EncodingName", {"-e", "Windows-1252"}, {"-e", "windows-1252"}}),
    testing::CaseName());

// The lines of `text` from the one that is `first` up to the next empty
// line or the end.
std::vector<std::string> Section(const std::string& text, const std::string& first) {
  std::vector<std::string> lines;
  std::size_t at = text.find("\n" + first + "\n");
  if (at == std::string::npos) return lines;
  for (std::size_t start = at + 1; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    if (line.empty()) break;
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

TEST(Help, EndsWithTheExitCodesAndAnExamplePerTask) {
  const CommandRun help = Condense({"--help"});
  ASSERT_EQ(help.status, 0);
  const std::vector<std::string> status = Section(help.out, "Exit status:");
  ASSERT_GE(status.size(), 4u) << help.out;
  EXPECT_TRUE(status[1].starts_with("  0  every FILE was written")) << status[1];
  EXPECT_TRUE(status[2].starts_with("  1  ")) << status[2];
  EXPECT_TRUE(status.back().starts_with("  2  usage error")) << status.back();

  const std::vector<std::string> examples = Section(help.out, "Examples:");
  ASSERT_FALSE(examples.empty()) << help.out;
  EXPECT_TRUE(help.out.ends_with(examples.back() + "\n")) << "the examples end the help";
  EXPECT_LT(help.out.find("\nExit status:\n"), help.out.find("\nExamples:\n"));
  // A task, then the command that does it.
  ASSERT_EQ(examples.size() % 2, 1u);
  for (std::size_t i = 1; i + 1 < examples.size(); i += 2) {
    EXPECT_TRUE(examples[i].starts_with("  ") && examples[i].ends_with(":")) << examples[i];
    EXPECT_NE(examples[i + 1].find("kestrum-condense "), std::string::npos) << examples[i + 1];
  }
  for (const char* task : {" -t ", " -o ", " -f ", " -d ", " -e auto ", " - "}) {
    EXPECT_NE(help.out.find(task, help.out.find("\nExamples:\n")), std::string::npos) << task;
  }
}

TEST(Help, SaysWhatAFolderAsFileAndStandardInputDo) {
  const std::string help = Condense({"--help"}).out;
  EXPECT_NE(help.find("A FILE that is a folder is refused: name the files in it (DIR/*.srt)."),
            std::string::npos);
  EXPECT_NE(help.find("A FILE of - is standard input, whose result goes to standard output\n"
                      "unless -o names a file"),
            std::string::npos);
}

}  // namespace
}  // namespace kestrum
