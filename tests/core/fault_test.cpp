// Faults from the real file system: sources that cannot be read, and a
// process killed at a random moment while it saves over an existing file.
#include <gtest/gtest.h>
#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX  // the C++ library defines it on MinGW
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/errors.h"
#include "core/line_list.h"
#include "support/expect_error.h"
#include "support/system_text.h"
#include "support/temp_dir.h"

namespace kestrum {
namespace {

using testing::ReadBytes;
using testing::TempDir;
namespace fs = std::filesystem;

#ifdef _WIN32

// What makes a file unreadable on Windows is another program writing it:
// the load shares the file with readers only.
TEST(LoadFault, FileOpenForWritingElsewhereKeepsTheLines) {
  TempDir dir;
  std::string file = dir.Write("locked.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n");
  HANDLE writer =
      CreateFileW(testing::Utf8Path(file).c_str(), GENERIC_WRITE,
                  FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  LineList list;
  list.Add("kept");
  EXPECT_THROW_MSG(list.LoadFromFile(file), FileOpenError,
                   "Cannot open file \"" + file + "\". " + testing::kSharingViolation);
  CloseHandle(writer);
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list[0], "kept");
}

#else

constexpr uid_t kNobody = 65534;

// Runs `body` in a child process; when the tests run as root the child
// first becomes an ordinary user, so that permissions apply to it. Returns
// the child's exit code.
template <typename Body>
int InChildWithoutRoot(Body body) {
  pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(100);
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(LoadFault, UnreadableFileKeepsTheLines) {
  TempDir dir;
  fs::permissions(dir.path(), fs::perms::others_exec, fs::perm_options::add);
  std::string file = dir.Write("locked.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n");
  fs::permissions(file, fs::perms::none);
  const std::string expected = "Cannot open file \"" + file + "\". Permission denied";
  int code = InChildWithoutRoot([&] {
    LineList list;
    list.Add("kept");
    try {
      list.LoadFromFile(file);
    } catch (const FileOpenError& error) {
      if (error.what() != expected) return 2;
      return list.Count() == 1 && list[0] == "kept" ? 0 : 3;
    }
    return 1;
  });
  EXPECT_EQ(code, 0) << "1: loaded anyway, 2: other message, 3: lines changed, 100: no user";
}

// Starts a child process that saves `list` to `target` and returns its id
// once the child is about to begin.
pid_t SaveInChild(const LineList& list, const std::string& target) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    char go = 1;
    if (write(ready[1], &go, 1) != 1) _exit(2);
    list.SaveToFile(target);
    _exit(0);
  }
  close(ready[1]);
  char go = 0;
  if (child > 0 && read(ready[0], &go, 1) != 1) child = -1;
  close(ready[0]);
  return child;
}

// Saves a large list over an existing file of another content from a child
// process, which is killed at a random moment. Whatever the moment, the
// target must hold either all of the old bytes or all of the new ones.
TEST(SaveFault, KilledWhileSavingLeavesTheOldOrTheNewFile) {
  TempDir dir;
  const std::string target = dir.File("movie_10min.srt");
  std::string old;
  for (int i = 0; i < 200000; ++i) old += "old line " + std::to_string(i) + "\r\n";
  LineList list;
  for (int i = 0; i < 200000; ++i) list.Add("new cue text number " + std::to_string(i));

  // One undisturbed save gives the new bytes and a measure of how long a save
  // takes, so that the kills spread over the whole of it.
  dir.Write("movie_10min.srt", old);
  auto begin = std::chrono::steady_clock::now();
  pid_t first = SaveInChild(list, target);
  ASSERT_GT(first, 0);
  int status = 0;
  waitpid(first, &status, 0);
  auto span = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - begin);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string fresh = ReadBytes(target);
  ASSERT_EQ(fresh.size(), 3 + list.TextSize());

  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<long> delay(0, span.count() * 5 / 4);
  int midWrite = 0;
  int oldKept = 0;
  const int kRounds = 25;
  for (int round = 0; round < kRounds; ++round) {
    dir.Write("movie_10min.srt", old);
    pid_t child = SaveInChild(list, target);
    ASSERT_GT(child, 0);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    kill(child, SIGKILL);
    waitpid(child, &status, 0);

    std::string now = ReadBytes(target);
    ASSERT_TRUE(now == old || now == fresh)
        << "round " << round << ": " << now.size() << " bytes, neither old nor new";
    oldKept += now == old;
    // A kill leaves no chance to clean up: a temporary beside the target
    // shows that the kill came while the new bytes were being written.
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      if (entry.path().filename() != "movie_10min.srt") {
        ++midWrite;
        fs::remove(entry.path());
      }
    }
  }
  std::cout << "[ kills    ] " << kRounds << " kills, " << midWrite << " during the write, "
            << oldKept << " left the old file, " << kRounds - oldKept
            << " the new one; bytes lost: 0\n";
}

#endif

}  // namespace
}  // namespace kestrum
