/*
 * Saves lists of lines to the real file system and checks the bytes, the permissions and the names
 * left in the folder. A normal save goes through a temporary that replaces the target, so a
 * failure leaves the old file whole; where that way is closed, the target is written in place. The
 * tests rely on Linux devices, on permissions and, for a failure midway, on a child process with a
 * limit on file size.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>

#include "errors.h"
#include "expect_error.h"
#include "line_list.h"
#include "temp_dir.h"

namespace kestrum {
namespace {

using testing::ReadBytes;
using testing::TempDir;
namespace fs = std::filesystem;

// The UTF-8 byte-order mark, which every saved file starts with, even one without lines. It is
// turned into a std::string where text is added, since a string_view has no + for that.
constexpr std::string_view kMark = "\xEF\xBB\xBF";

LineList Lines(std::initializer_list<std::string_view> lines) {
  LineList list;
  for (std::string_view line : lines) list.Add(line);
  return list;
}

// Names in the folder, to show that no temporary was left behind.
std::vector<std::string> Entries(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    names.push_back(entry.path().filename());
  // A directory is listed in no set order, so the names are sorted to compare with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

// An empty line is written as a bare CR LF, while a list without lines gives the mark alone.
TEST(Save, WritesMarkThenEachLineWithCrLf) {
  TempDir dir;
  std::string file = dir.File("out.srt");
  Lines({"A", "B", ""}).SaveToFile(file);
  EXPECT_EQ(ReadBytes(file), std::string(kMark) + "A\r\nB\r\n\r\n");
  LineList().SaveToFile(file);
  EXPECT_EQ(ReadBytes(file), kMark);
}

// LF, CR and CR LF each end one line. The LF right after CR LF therefore makes an empty line, and
// the last line, d, gains the end it lacked.
TEST(Save, RewritesLoadedLineEndsAsCrLf) {
  TempDir dir;
  std::string file = dir.File("out.srt");
  LineList list;
  list.LoadFromBytes("a\nb\rc\r\n\nd");
  list.SaveToFile(file);
  EXPECT_EQ(ReadBytes(file), std::string(kMark) + "a\r\nb\r\nc\r\n\r\nd\r\n");
}

// The old text is longer than the new, so leftover bytes would show.
TEST(Save, ReplacesAnExistingFileKeepingItsPermissionsAndLeavesNoTemporary) {
  TempDir dir;
  std::string file = dir.Write("out.srt", "old content that is longer than the new one");
  // Mode 0640 differs from what a new file commonly gets, so the check fails if the replacement
  // does not take over the old file's permissions.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  Lines({"new"}).SaveToFile(file);
  EXPECT_EQ(ReadBytes(file), std::string(kMark) + "new\r\n");
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"out.srt"});
}

// Renaming a temporary onto the link would put a plain file in its place, so the link has to be
// followed to its target first.
TEST(Save, FollowsASymbolicLinkAndKeepsTheLink) {
  TempDir dir;
  fs::create_directory(dir.path() / "real");
  std::string target = dir.Write("real/movie.srt", "old");
  std::string link = dir.File("link.srt");
  fs::create_symlink(target, link);
  Lines({"new"}).SaveToFile(link);
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(target), std::string(kMark) + "new\r\n");
}

// A device cannot be replaced by a renamed file without losing it, so the bytes go straight into
// it and it must still be a device afterwards.
TEST(Save, WritesIntoADeviceInPlace) {
  Lines({"to nowhere"}).SaveToFile("/dev/null");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

TEST(Save, CreateFailuresNameTheTargetAndWriteNothing) {
  TempDir dir;
  std::string inMissingFolder = dir.File("missing/out.srt");
  EXPECT_THROW_MSG(Lines({"x"}).SaveToFile(inMissingFolder), FileCreateError,
                   "Cannot create file \"" + inMissingFolder + "\". No such file or directory");
  fs::create_directory(dir.path() / "folder.srt");
  std::string folder = dir.File("folder.srt");
  EXPECT_THROW_MSG(Lines({"x"}).SaveToFile(folder), FileCreateError,
                   "Cannot create file \"" + folder + "\". Is a directory");
  // Only the folder made by the test is there: the missing one was not created and no temporary
  // remains.
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"folder.srt"});
}

// /dev/full opens normally and refuses each write for lack of space, so the failure is a write
// error and not a create error.
TEST(Save, RefusedWriteOnAFullDevice) {
  EXPECT_THROW_MSG(Lines({"x"}).SaveToFile("/dev/full"), StreamWriteError,
                   "Stream write error: No space left on device");
}

TEST(Save, FolderWithoutWriteAccessIsWrittenInPlace) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
  TempDir dir;
  std::string file = dir.Write("out.srt", "old");
  // Without write access to the folder no temporary can be created in it, but the file itself can
  // still be written.
  fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::remove);
  Lines({"new"}).SaveToFile(file);
  EXPECT_EQ(ReadBytes(file), std::string(kMark) + "new\r\n");
}

// Common Linux file systems allow 255 bytes in a name, so 250 leave almost no room for a
// temporary's longer name.
TEST(Save, NameTooLongForATemporaryBesideItIsWrittenInPlace) {
  TempDir dir;
  std::string file = dir.Write(std::string(250, 'n'), "old");
  Lines({"new"}).SaveToFile(file);
  EXPECT_EQ(ReadBytes(file), std::string(kMark) + "new\r\n");
  EXPECT_EQ(Entries(dir), std::vector<std::string>{std::string(250, 'n')});
}

// A child process saves under a file-size limit, so the refusal comes from
// the real file system midway through the write.
TEST(Save, RefusedWriteMidwayKeepsThePreviousFileAndRemovesTheTemporary) {
  TempDir dir;
  const std::string old = "previous file\r\n";
  std::string file = dir.Write("out.srt", old);
  // The limit and the signal setting belong to a process, so a child takes them and the test
  // program keeps its own.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // By default this signal kills a process that passes the limit. Ignored, it lets the write
    // fail with an error the save can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    LineList big;
    // Each line takes 23 bytes and its CR LF, so the file would reach about 250,000 bytes, far
    // past the 4096 allowed.
    for (int i = 0; i < 10000; ++i) big.Add("a line of subtitle text");
    try {
      big.SaveToFile(file);
    } catch (const StreamWriteError& error) {
      // The exit code tells the parent what happened: 0 for the expected message, 2 for another
      // message, 1 for a save that did not fail. _exit skips the exit handlers and destructors the
      // child copied from the parent.
      _exit(std::string(error.what()) == "Stream write error: File too large" ? 0 : 2);
    }
    _exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // The exit code means something only if the child ended by itself and was not killed by a
  // signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(ReadBytes(file), old);
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"out.srt"});
}

}  // namespace
}  // namespace kestrum
