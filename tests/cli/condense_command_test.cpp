#include "condense_command.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "case_names.h"
#include "system_text.h"
#include "temp_dir.h"

namespace kestrum {
namespace {

using testing::kNoSuchFile;
using testing::ReadBytes;
using testing::TempDir;

constexpr std::string_view kSource =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n"
    "2\r\n00:09:00,000 --> 00:10:00,500\r\nB\r\n\r\n"
    "3\r\n00:11:00,000 --> 00:12:00,000\r\nC\r\n\r\n";
constexpr std::string_view kMerged =
    "\xEF\xBB\xBF"
    "1\r\n00:00:01,000 --> 00:10:00,500\r\nA B\r\n\r\n"
    "2\r\n00:11:00,000 --> 00:12:00,000\r\nC\r\n\r\n";
constexpr std::string_view kUsage = "usage: kestrum-condense [-t MINUTES] [-o OUTPUT] FILE...\n";

struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

CommandRun Condense(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  int status = RunCondenseCommand(args, out, err);
  return {status, out.str(), err.str()};
}

TEST(CondenseCommand, WritesBesideTheSourceAndReportsCounts) {
  TempDir dir;
  std::string file = dir.Write("movie.srt", kSource);
  CommandRun run = Condense({file});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "3 cues, 2 blocks: " + dir.File("movie_10min.srt") + "\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadBytes(dir.File("movie_10min.srt")), kMerged);
}

TEST(CondenseCommand, ThresholdAndOutputOptions) {
  TempDir dir;
  std::string file = dir.Write("movie.srt", kSource);
  std::string output = dir.File("chosen name");
  CommandRun run = Condense({"-t", "100", "-o", output, file});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "3 cues, 1 blocks: " + output + "\n");
  CommandRun attached = Condense({"-t1", "-o" + output, file});
  EXPECT_EQ(attached.out, "3 cues, 2 blocks: " + output + "\n");
}

TEST(CondenseCommand, AFailingFileIsReportedAndTheNextGoesOn) {
  TempDir dir;
  std::string bad = dir.Write("bad.srt", "1\r\n00:00:0x,000 --> 00:00:02,000\r\nA\r\n");
  std::string missing = dir.File("missing.srt");
  std::string good = dir.Write("good.srt", kSource);
  CommandRun run = Condense({bad, missing, good});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "kestrum-condense: " + bad + ": '0x' is not a valid integer value\n" +
                         "kestrum-condense: " + missing + ": Cannot open file \"" + missing +
                         "\". " + kNoSuchFile + "\n");
  EXPECT_EQ(run.out, "3 cues, 2 blocks: " + dir.File("good_10min.srt") + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir.File("bad_10min.srt")));
}

// With a name near the length limit no temporary fits beside the output:
// the merge must then be finished before the output is touched.
TEST(CondenseCommand, AFailedMergeKeepsAnOutputThatCannotHaveATemporary) {
  TempDir dir;
  std::string bad =
      dir.Write("bad.srt", "1\r\n00:00:01,000 --> 00:10:00,500\r\nA\r\n\r\n2\r\nbroken\r\nB\r\n");
  std::string output = dir.Write(std::string(250, 'n'), "old");
  EXPECT_EQ(Condense({"-o", output, bad}).status, 1);
  EXPECT_EQ(ReadBytes(output), "old");
  EXPECT_EQ(Condense({"-o", output, dir.Write("good.srt", kSource)}).status, 0);
  EXPECT_EQ(ReadBytes(output), kMerged);
}

struct UsageCase {
  const char* name;
  std::vector<std::string> args;
};

class CondenseUsage : public ::testing::TestWithParam<UsageCase> {};

TEST_P(CondenseUsage, IsRefusedWithExitTwo) {
  CommandRun run = Condense(GetParam().args);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(run.err.starts_with("kestrum-condense: ")) << run.err;
  EXPECT_TRUE(run.err.ends_with(kUsage)) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CondenseUsage,
    ::testing::Values(UsageCase{"NoFile", {}}, UsageCase{"UnknownOption", {"-x", "a.srt"}},
                      UsageCase{"ThresholdZero", {"-t", "0", "a.srt"}},
                      UsageCase{"ThresholdAbove100", {"-t", "101", "a.srt"}},
                      UsageCase{"ThresholdWithAFraction", {"-t", "5.5", "a.srt"}},
                      UsageCase{"ThresholdWithASign", {"-t", "+5", "a.srt"}},
                      UsageCase{"ThresholdWithoutValue", {"-t"}},
                      UsageCase{"OutputForTwoFiles", {"-o", "x", "a", "b"}}),
    testing::CaseName());

TEST(CondenseCommand, HelpAndVersion) {
  CommandRun help = Condense({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with(kUsage));
  CommandRun version = Condense({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "kestrum-condense 1.0.0\n");
}

#ifdef _WIN32
// Standard streams are in text mode there.
constexpr std::string_view kLineEnd = "\r\n";
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }
#else
constexpr std::string_view kLineEnd = "\n";
std::string Quoted(const std::string& text) { return "'" + text + "'"; }
#endif

// The real executable, through the system's shell, as a user runs it.
int RunExecutable(const std::string& args, const TempDir& dir) {
#ifdef _WIN32
  // The path is the build system's, with forward slashes, on the current drive.
  std::u8string program =
      std::filesystem::absolute(std::filesystem::path(KESTRUM_CONDENSE_EXE).make_preferred())
          .u8string();
  std::string command = Quoted({program.begin(), program.end()}) + " " + args + " >" +
                        Quoted(dir.File("stdout")) + " 2>" + Quoted(dir.File("stderr"));
  // cmd.exe takes off the outer quotes of the whole line; names beyond the
  // ANSI code page only get through as UTF-16.
  return _wsystem(testing::Utf8Path(Quoted(command)).wstring().c_str());
#else
  std::string command = std::string(KESTRUM_CONDENSE_EXE) + " " + args + " >" + dir.File("stdout") +
                        " 2>" + dir.File("stderr");
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

TEST(CondenseExecutable, ExitCodesStreamsAndOutputBytes) {
  TempDir dir;
  const std::string file = dir.Write("film \xC3\xA9t\xC3\xA9.srt", kSource);
  const std::string output = dir.File("film \xC3\xA9t\xC3\xA9_10min.srt");
  const std::string missing = dir.File("none.srt");
  EXPECT_EQ(RunExecutable(Quoted(file), dir), 0);
  EXPECT_EQ(ReadBytes(dir.File("stdout")), "3 cues, 2 blocks: " + output + std::string(kLineEnd));
  EXPECT_EQ(ReadBytes(output), kMerged);

  EXPECT_EQ(RunExecutable(Quoted(missing), dir), 1);
  const std::string openError = "Cannot open file \"" + missing + "\". " + kNoSuchFile;
  EXPECT_EQ(ReadBytes(dir.File("stderr")),
            "kestrum-condense: " + missing + ": " + openError + std::string(kLineEnd));

  EXPECT_EQ(RunExecutable("-t 0 x.srt", dir), 2);
#ifndef _WIN32  // Windows has no device that is always full
  EXPECT_EQ(RunExecutable("-o /dev/full " + Quoted(file), dir), 1);
  const std::string writeError = "Stream write error: No space left on device";
  EXPECT_EQ(ReadBytes(dir.File("stderr")), "kestrum-condense: " + file + ": " + writeError + "\n");
#endif
}

}  // namespace
}  // namespace kestrum
