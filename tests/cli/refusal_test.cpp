// What the command line refuses so that no run destroys a file the user has:
// each case through the whole command, with its exit status, its report and
// every file in the folder before and after, byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "cli/options.h"
#include "command_run.h"
#include "core/base/platform.h"
#include "support/case_names.h"
#include "support/system_text.h"
#include "support/temp_dir.h"

namespace kestrum {
namespace {

using testing::CommandRun;
using testing::Condense;
using testing::kIsAFolder;
using testing::kNoSuchFile;
using testing::ReadBytes;
using testing::TempDir;

using Files = std::map<std::string, std::string>;

constexpr std::string_view kThreeCues =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n"
    "2\r\n00:09:00,000 --> 00:10:00,500\r\nB\r\n\r\n"
    "3\r\n00:11:00,000 --> 00:12:00,000\r\nC\r\n\r\n";
constexpr std::string_view kThreeCuesMerged =
    "\xEF\xBB\xBF"
    "1\r\n00:00:01,000 --> 00:10:00,500\r\nA B\r\n\r\n"
    "2\r\n00:11:00,000 --> 00:12:00,000\r\nC\r\n\r\n";
constexpr std::string_view kOneCue = "1\n00:00:05,000 --> 00:00:06,000\nD\n\n";
constexpr std::string_view kOneCueMerged =
    "\xEF\xBB\xBF"
    "1\r\n00:00:05,000 --> 00:00:06,000\r\nD\r\n\r\n";
constexpr std::string_view kOneCueVtt = "WEBVTT\n\n00:00:05.000 --> 00:00:06.000\nD\n";

const std::string kUsageLine = UsageLine() + "\n";

struct Refusal {
  const char* name;
  Files before;                                            // the folder's files
  std::vector<std::pair<std::string, std::string>> links;  // another name, the file it names
  std::vector<std::string> folders;                        // folders in it
  std::vector<std::string> args;                           // {NAME}: that name's full path
  int status;
  std::string out;  // {NAME} as in args; {FOLDER/NAME}: NAME in that folder
  std::string err;
  Files written;  // the files the run adds or replaces
};

// `text` with every {NAME} made the full path of NAME in `dir`.
std::string Filled(std::string text, const TempDir& dir) {
  for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{')) {
    const std::size_t close = text.find('}', open);
    const std::string name = text.substr(open + 1, close - open - 1);
    const std::size_t slash = name.find('/');
    const std::string path =
        slash == std::string::npos
            ? dir.File(name)
            : platform::PathInFolder(dir.File(name.substr(0, slash)), name.substr(slash + 1));
    text.replace(open, close - open + 1, path);
  }
  return text;
}

// Every file in `dir` with its bytes; a folder as its name and a slash.
Files Snapshot(const TempDir& dir) {
  Files files;
  for (const std::string& name : dir.Names()) {
    const bool folder = std::filesystem::is_directory(testing::Utf8Path(dir.File(name)));
    files[folder ? name + "/" : name] = folder ? "" : ReadBytes(dir.File(name));
  }
  return files;
}

class CommandRefusal : public ::testing::TestWithParam<Refusal> {};

TEST_P(CommandRefusal, ExitsWithItsStatusAndLeavesTheFilesTheUserHas) {
  const Refusal& refusal = GetParam();
  TempDir dir;
  for (const std::string& folder : refusal.folders) {
    std::filesystem::create_directory(testing::Utf8Path(dir.File(folder)));
  }
  for (const auto& [name, bytes] : refusal.before) dir.Write(name, bytes);
  for (const auto& [name, target] : refusal.links) {
    std::filesystem::create_hard_link(testing::Utf8Path(dir.File(target)),
                                      testing::Utf8Path(dir.File(name)));
  }
  Files expected = Snapshot(dir);
  for (const auto& [name, bytes] : refusal.written) expected[name] = bytes;
  std::vector<std::string> args;
  for (const std::string& arg : refusal.args) args.push_back(Filled(arg, dir));

  const CommandRun run = Condense(args);
  EXPECT_EQ(run.status, refusal.status);
  EXPECT_EQ(run.out, Filled(refusal.out, dir));
  EXPECT_EQ(run.err, Filled(refusal.err, dir));
  EXPECT_EQ(Snapshot(dir), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandRefusal,
    ::testing::Values(
        Refusal{"TwoFilesWithOneResultName",
                {{"x.srt", std::string(kThreeCues)}, {"x.vtt", std::string(kOneCueVtt)}},
                {},
                {},
                {"{x.srt}", "{x.vtt}"},
                1,
                "3 cues, 2 blocks: {x_10min.srt}\n",
                "kestrum-condense: {x.vtt}: would overwrite {x_10min.srt}, written for {x.srt}\n",
                {{"x_10min.srt", std::string(kThreeCuesMerged)}}},
        Refusal{"AResultOntoALaterFile",
                {{"a.srt", std::string(kThreeCues)}, {"a_10min.srt", std::string(kOneCue)}},
                {},
                {},
                {"{a.srt}", "{a_10min.srt}"},
                1,
                "1 cue, 1 block: {a_10min_10min.srt}\n",
                "kestrum-condense: {a.srt}: would overwrite {a_10min.srt}, a source of this run\n",
                {{"a_10min_10min.srt", std::string(kOneCueMerged)}}},
        Refusal{"AResultOntoAnEarlierFile",
                {{"a.srt", std::string(kThreeCues)}, {"a_10min.srt", std::string(kOneCue)}},
                {},
                {},
                {"{a_10min.srt}", "{a.srt}"},
                1,
                "1 cue, 1 block: {a_10min_10min.srt}\n",
                "kestrum-condense: {a.srt}: would overwrite {a_10min.srt}, a source of this run\n",
                {{"a_10min_10min.srt", std::string(kOneCueMerged)}}},
        // Written first, it would be read as the second film.
        Refusal{"AResultOntoAFileNotThereYet",
                {{"a.srt", std::string(kThreeCues)}},
                {},
                {},
                {"{a.srt}", "{a_10min.srt}"},
                1,
                "",
                "kestrum-condense: {a.srt}: would overwrite {a_10min.srt}, a source of this run\n"
                "kestrum-condense: {a_10min.srt}: Cannot open file \"{a_10min.srt}\". " +
                    kNoSuchFile + "\n",
                {}},
        Refusal{"AResultOntoAFileOfAnotherName",
                {{"b.srt", std::string(kThreeCues)}, {"c.srt", std::string(kOneCue)}},
                {{"b_10min.srt", "c.srt"}},
                {},
                {"{b.srt}", "{c.srt}"},
                1,
                "1 cue, 1 block: {c_10min.srt}\n",
                "kestrum-condense: {b.srt}: would overwrite {b_10min.srt}, a source of this run\n",
                {{"c_10min.srt", std::string(kOneCueMerged)}}},
        Refusal{"OutputIsTheFile",
                {{"film.srt", std::string(kThreeCues)}},
                {},
                {},
                {"-o", "{film.srt}", "{film.srt}"},
                2,
                "",
                "kestrum-condense: -o would overwrite FILE itself: {film.srt}\n" + kUsageLine,
                {}},
        Refusal{"OutputIsTheFileByAnotherName",
                {{"film.srt", std::string(kThreeCues)}},
                {{"same.srt", "film.srt"}},
                {},
                {"--output={same.srt}", "{film.srt}"},
                2,
                "",
                "kestrum-condense: -o would overwrite FILE itself: {same.srt}\n" + kUsageLine,
                {}},
        Refusal{"OutputFolderIsAFile",
                {{"a.srt", std::string(kThreeCues)}},
                {},
                {},
                {"-d", "{a.srt}", "{a.srt}"},
                2,
                "",
                "kestrum-condense: {a.srt} is not a folder (-d needs one)\n" + kUsageLine,
                {}},
        Refusal{"EmptyFile",
                {{"a.srt", std::string(kThreeCues)}},
                {},
                {},
                {"{a.srt}", ""},
                2,
                "",
                "kestrum-condense: an empty FILE (\"\") names no file\n" + kUsageLine,
                {}},
        Refusal{"EmptyOutput",
                {{"a.srt", std::string(kThreeCues)}},
                {},
                {},
                {"-o", "", "{a.srt}"},
                2,
                "",
                "kestrum-condense: an empty OUTPUT (\"\") names no file\n" + kUsageLine,
                {}},
        Refusal{"EmptyOutputFolder",
                {{"a.srt", std::string(kThreeCues)}},
                {},
                {},
                {"--output-dir=", "{a.srt}"},
                2,
                "",
                "kestrum-condense: an empty DIR (\"\") names no folder\n" + kUsageLine,
                {}},
        Refusal{"StandardInputTwice",
                {},
                {},
                {},
                {"-", "-"},
                2,
                "",
                "kestrum-condense: standard input (-) can be read only once\n" + kUsageLine,
                {}},
        Refusal{"AFolder",
                {{"a.srt", std::string(kThreeCues)}, {"films/b.srt", std::string(kOneCue)}},
                {},
                {"films"},
                {"{films}", "{a.srt}"},
                1,
                "3 cues, 2 blocks: {a_10min.srt}\n",
                "kestrum-condense: {films}: Cannot open file \"{films}\". " + kIsAFolder +
                    "\nkestrum-condense: {films}: note: a folder is not read as a subtitle file; "
                    "to condense the files in it, name them: {films/*.srt}\n",
                {{"a_10min.srt", std::string(kThreeCuesMerged)}}}),
    testing::CaseName());

}  // namespace
}  // namespace kestrum
