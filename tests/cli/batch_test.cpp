// A batch in which one source cannot be read: the files before it are
// written and stay intact, the one that failed leaves its old output alone,
// and the command goes on with the files after it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/condense_command.h"
#include "core/base/platform.h"
#include "support/case_names.h"
#include "support/expected_text.h"
#include "support/system_text.h"
#include "support/temp_dir.h"

namespace kestrum {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WithPath;

// The number is also the second the cue starts at: Cue(3, ...) runs from 00:00:03,000 to
// 00:00:04,000. It must be 1 to 8, as the end is written with one digit after a fixed 0.
std::string Cue(int number, const char* text) {
  return std::to_string(number) + "\r\n00:00:0" + std::to_string(number) + ",000 --> 00:00:0" +
         std::to_string(number + 1) + ",000\r\n" + text + "\r\n\r\n";
}

// What the cue of that number becomes alone in a file: its times stay, but blocks are counted from
// 1 in each output, so Merged(3, ...) starts with "1". The mark is a literal of its own because
// "\xBF1" would be read as one longer hex escape.
std::string Merged(int number, const char* text) {
  return "\xEF\xBB\xBF"
         "1\r\n00:00:0" +
         std::to_string(number) + ",000 --> 00:00:0" + std::to_string(number + 1) + ",000\r\n" +
         text + "\r\n\r\n";
}

struct Unreadable {
  const char* name;
  // Puts the unreadable source in place. It must end up at `file`, which is b.srt in `dir`; a
  // plain function pointer is enough as the lambdas capture nothing.
  void (*make)(const TempDir& dir, const std::string& file);
  std::string report;  // on stderr; % stands for the source's path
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
  // This text must survive, while "earlier a" must be replaced: together they show that an old
  // output is given up only for a finished new one.
  dir.Write("b_10min.srt", "earlier b");

  std::ostringstream out, err;
  // One failure makes the status 1, even though the file after it succeeds.
  EXPECT_EQ(RunCondenseCommand({first, broken, last}, out, err), 1);
  EXPECT_EQ(err.str(), WithPath(GetParam().report, broken));
  EXPECT_EQ(out.str(), "1 cue, 1 block: " + dir.File("a_10min.srt") + "\n" +
                           "1 cue, 1 block: " + dir.File("c_10min.srt") + "\n");
  EXPECT_EQ(ReadBytes(dir.File("a_10min.srt")), Merged(1, "first"));
  EXPECT_EQ(ReadBytes(dir.File("b_10min.srt")), "earlier b");
  EXPECT_EQ(ReadBytes(dir.File("c_10min.srt")), Merged(3, "last"));
  // Compares the whole folder, so a temporary left behind by the failed file would show up too.
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"a.srt", "a_10min.srt", "b.srt", "b_10min.srt",
                                                   "c.srt", "c_10min.srt"}));
}

INSTANTIATE_TEST_SUITE_P(
    Sources, BatchWithAnUnreadableSource,
    ::testing::Values(
        Unreadable{"Folder",
                   [](const TempDir&, const std::string& file) {
                     // The path exists but cannot be read as a file, which brings the system's own
                     // reason into the report.
                     std::filesystem::create_directory(file);
                   },
                   "kestrum-condense: %: Cannot open file \"%\". " + testing::kIsAFolder +
                       "\nkestrum-condense: %: note: a folder is not read as a subtitle file; to "
                       "condense the files in it, name them: " +
                       platform::PathInFolder("%", "*.srt") + "\n"},
        Unreadable{"Latin1",
                   [](const TempDir& dir, const std::string&) {
                     dir.Write("b.srt", "1\r\n00:00:02,000 --> 00:00:03,000\r\nD\xE9j\xE0 vu\r\n");
                   },
                   "kestrum-condense: %:3: No mapping for the Unicode character exists in the "
                   "target multi-byte code page\n"
                   "kestrum-condense: %:3: note: Byte E9 at column 2 is not UTF-8 (a character "
                   "cut short): the file is not saved as UTF-8. Save it as UTF-8 in a text editor "
                   "(or, on the command line, name its encoding with --encoding).\n"},
        Unreadable{"BadTime",
                   [](const TempDir& dir, const std::string&) {
                     dir.Write("b.srt", "1\r\n00:00:0x,000 --> 00:00:03,000\r\nB\r\n\r\n");
                   },
                   "kestrum-condense: %:2: '0x' is not a valid integer value\n"
                   "kestrum-condense: %:2: note: Read as a time line: \"00:00:0x,000 --> "
                   "00:00:03,000\". A time line looks like 00:01:02,345 --> 00:01:04,000: two "
                   "digits each for hours, minutes and seconds, in these places. Repair reads "
                   "this file: run again with --repair.\n"}),
    testing::CaseName());

}  // namespace
}  // namespace kestrum
