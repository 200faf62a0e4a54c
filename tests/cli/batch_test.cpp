// A batch in which one source cannot be read: the files before it are
// written and stay intact, the one that failed leaves its old output alone,
// and the command goes on with the files after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "case_names.h"
#include "condense_command.h"
#include "system_text.h"
#include "temp_dir.h"

namespace kestrum {
namespace {

using testing::ReadBytes;
using testing::TempDir;

std::string Cue(int number, const char* text) {
  return std::to_string(number) + "\r\n00:00:0" + std::to_string(number) + ",000 --> 00:00:0" +
         std::to_string(number + 1) + ",000\r\n" + text + "\r\n\r\n";
}

std::string Merged(int number, const char* text) {
  return "\xEF\xBB\xBF"
         "1\r\n00:00:0" +
         std::to_string(number) + ",000 --> 00:00:0" + std::to_string(number + 1) + ",000\r\n" +
         text + "\r\n\r\n";
}

struct Unreadable {
  const char* name;
  void (*make)(const TempDir& dir, const std::string& file);
  std::string reason;  // % stands for the source's path
};

class BatchWithAnUnreadableSource : public ::testing::TestWithParam<Unreadable> {};

TEST_P(BatchWithAnUnreadableSource, WritesTheOthersAndKeepsItsOldOutput) {
  TempDir dir;
  const std::string first = dir.Write("a.srt", Cue(1, "first"));
  const std::string broken = dir.File("b.srt");
  GetParam().make(dir, broken);
  const std::string last = dir.Write("c.srt", Cue(3, "last"));
  // Outputs of an earlier run, one of them for the source that now fails.
  dir.Write("a_10min.srt", "earlier a");
  dir.Write("b_10min.srt", "earlier b");

  std::string reason = GetParam().reason;
  if (std::size_t path = reason.find('%'); path != std::string::npos) {
    reason.replace(path, 1, broken);
  }

  std::ostringstream out, err;
  EXPECT_EQ(RunCondenseCommand({first, broken, last}, out, err), 1);
  EXPECT_EQ(err.str(), "kestrum-condense: " + broken + ": " + reason + "\n");
  EXPECT_EQ(out.str(), "1 cues, 1 blocks: " + dir.File("a_10min.srt") + "\n" +
                           "1 cues, 1 blocks: " + dir.File("c_10min.srt") + "\n");
  EXPECT_EQ(ReadBytes(dir.File("a_10min.srt")), Merged(1, "first"));
  EXPECT_EQ(ReadBytes(dir.File("b_10min.srt")), "earlier b");
  EXPECT_EQ(ReadBytes(dir.File("c_10min.srt")), Merged(3, "last"));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.srt", "a_10min.srt", "b.srt", "b_10min.srt",
                                             "c.srt", "c_10min.srt"}));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, BatchWithAnUnreadableSource,
    ::testing::Values(
        Unreadable{"Folder",
                   [](const TempDir&, const std::string& file) {
                     std::filesystem::create_directory(file);
                   },
                   std::string("Cannot open file \"%\". ") + testing::kIsAFolder},
        Unreadable{"Latin1",
                   [](const TempDir& dir, const std::string&) {
                     dir.Write("b.srt", "1\r\n00:00:02,000 --> 00:00:03,000\r\nD\xE9j\xE0 vu\r\n");
                   },
                   "No mapping for the Unicode character exists in the target multi-byte code "
                   "page"},
        Unreadable{"BadTime",
                   [](const TempDir& dir, const std::string&) {
                     dir.Write("b.srt", "1\r\n00:00:0x,000 --> 00:00:03,000\r\nB\r\n\r\n");
                   },
                   "'0x' is not a valid integer value"}),
    testing::CaseName());

}  // namespace
}  // namespace kestrum
