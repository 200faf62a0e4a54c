// Faults from the real file system: sources that cannot be read, and a
// process killed at a random moment while it saves over an existing file
// (on POSIX and on Windows alike).
#include <gtest/gtest.h>
#ifdef _WIN32
#include "support/windows_api.h"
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

#include "core/base/errors.h"
#include "core/source/line_list.h"
#include "saving_child.h"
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

using Saver = HANDLE;

// Starts save_child.exe (beside this program) saving over `target`, and
// returns its process once it is about to save; nullptr if it did not start.
Saver StartSaving(const std::string& target) {
  std::wstring self(MAX_PATH, L'\0');
  self.resize(GetModuleFileNameW(nullptr, self.data(), MAX_PATH));
  const std::wstring helper = (fs::path(self).parent_path() / L"save_child.exe").wstring();
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  HANDLE readyRead = nullptr;
  HANDLE readyWrite = nullptr;
  if (!CreatePipe(&readyRead, &readyWrite, &inherited, 0)) return nullptr;
  SetHandleInformation(readyRead, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = readyWrite;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  std::wstring command = L"\"" + helper + L"\" \"" + testing::Utf8Path(target).wstring() + L"\"";
  PROCESS_INFORMATION started{};
  const bool ran = CreateProcessW(helper.c_str(), command.data(), nullptr, nullptr, TRUE, 0,
                                  nullptr, nullptr, &startup, &started) != 0;
  CloseHandle(readyWrite);
  char go = 0;
  DWORD got = 0;
  const bool ready = ran && ReadFile(readyRead, &go, 1, &got, nullptr) && got == 1;
  CloseHandle(readyRead);
  if (!ran) return nullptr;
  CloseHandle(started.hThread);
  if (!ready) {
    TerminateProcess(started.hProcess, 1);
    CloseHandle(started.hProcess);
    return nullptr;
  }
  return started.hProcess;
}

// Waits for the saver to end and returns its exit code.
int WaitFor(Saver saver) {
  WaitForSingleObject(saver, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(saver, &code);
  CloseHandle(saver);
  return static_cast<int>(code);
}

void Kill(Saver saver) { TerminateProcess(saver, 9); }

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

using Saver = pid_t;

// Starts a child process that saves over `target` and returns its id once
// the child is about to save; -1 if it did not start.
Saver StartSaving(const std::string& target) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    const LineList list = testing::LinesToSave();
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

int WaitFor(Saver saver) {
  int status = 0;
  waitpid(saver, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Kill(Saver saver) { kill(saver, SIGKILL); }

#endif

// The names in the folder with their sizes, for a failure's message.
std::string Names(const TempDir& dir) {
  std::string names;
  for (const auto& entry : fs::directory_iterator(dir.path()))
    names += entry.path().filename().string() + " (" + std::to_string(entry.file_size()) + ") ";
  return names;
}

bool Started(Saver saver) {
#ifdef _WIN32
  return saver != nullptr;
#else
  return saver > 0;
#endif
}

// Saves a large list over an existing file of another content from another
// process, which is ended (SIGKILL, TerminateProcess) at a random moment.
// Whatever the moment, the target must hold either all of the old bytes or
// all of the new ones, and a temporary left by a kill must not stop the next
// save.
TEST(SaveFault, KilledWhileSavingLeavesTheOldOrTheNewFile) {
  TempDir dir;
  const std::string target = dir.File("movie_10min.srt");
  std::string old;
  for (int i = 0; i < 200000; ++i) old += "old line " + std::to_string(i) + "\r\n";

  // One undisturbed save gives the new bytes and a measure of how long a save
  // takes, so that the kills spread over the whole of it.
  dir.Write("movie_10min.srt", old);
  Saver first = StartSaving(target);
  ASSERT_TRUE(Started(first));
  auto begin = std::chrono::steady_clock::now();
  ASSERT_EQ(WaitFor(first), 0);
  auto span = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - begin);
  const std::string fresh = ReadBytes(target);
  ASSERT_EQ(fresh.size(), 3 + testing::LinesToSave().TextSize());

  std::mt19937 random(std::random_device{}());
  std::uniform_int_distribution<long> delay(0, span.count() * 5 / 4);
  int oldKept = 0;
  const int kRounds = 25;
  for (int round = 0; round < kRounds; ++round) {
    dir.Write("movie_10min.srt", old);
    Saver saver = StartSaving(target);
    ASSERT_TRUE(Started(saver));
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    Kill(saver);
    WaitFor(saver);

    std::string now = ReadBytes(target);
    ASSERT_TRUE(now == old || now == fresh)
        << "round " << round << ": " << (fs::exists(target) ? "" : "no file, ") << now.size()
        << " bytes, neither old nor new; beside it: " << Names(dir);
    oldKept += now == old;
  }
  // A kill leaves no chance to clean up: each temporary beside the target
  // shows that a kill came while the new bytes were being written. They stay
  // for the last save, which must not trip on them.
  int midWrite = -1;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++midWrite;
  dir.Write("movie_10min.srt", old);
  Saver last = StartSaving(target);
  ASSERT_TRUE(Started(last));
  ASSERT_EQ(WaitFor(last), 0);
  EXPECT_EQ(ReadBytes(target), fresh) << "a save after " << midWrite << " temporaries were left";
  std::cout << "[ kills    ] " << kRounds << " kills, " << midWrite << " during the write, "
            << oldKept << " left the old file, " << kRounds - oldKept
            << " the new one; bytes lost: 0\n";
}

}  // namespace
}  // namespace kestrum
