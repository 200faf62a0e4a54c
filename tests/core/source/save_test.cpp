/*
 * Saves line lists with SaveToFile and reads the bytes back, checking the format written and what
 * becomes of the file that stood there. A save normally writes a temporary beside the target and
 * puts it in the target's place, so a refused write leaves the old file whole. Where no temporary
 * can be made, the target is rewritten in place. Listing the folder afterwards shows that no
 * temporary was left. Cases needing lower rights or a size limit on POSIX run in a forked child,
 * whose exit status carries the result back.
 */
#include <gtest/gtest.h>
#ifdef _WIN32
#include "support/windows_api.h"
// After windows.h, which they need.
#include <aclapi.h>
#include <sddl.h>
#else
#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/base/errors.h"
#include "core/source/line_list.h"
#include "support/expect_error.h"
#include "support/system_text.h"
#include "support/temp_dir.h"

namespace kestrum {
namespace {

using testing::kIsAFolder;
using testing::kNoSuchFolder;
using testing::ReadBytes;
using testing::TempDir;
namespace fs = std::filesystem;

// The UTF-8 byte order mark, which a save puts first even when there are no lines.
constexpr std::string_view kMark = "\xEF\xBB\xBF";

LineList Lines(std::initializer_list<std::string_view> lines) {
  LineList list;
  for (std::string_view line : lines) list.Add(line);
  return list;
}

TEST(Save, WritesMarkThenEachLineWithCrLf) {
  TempDir dir;
  std::string file = dir.File("out.srt");
  Lines({"A", "B", ""}).SaveToFile(file);
  EXPECT_EQ(ReadBytes(file), std::string(kMark) + "A\r\nB\r\n\r\n");
  // Saves over the longer file written above, so bytes left from it would show after the mark.
  LineList().SaveToFile(file);
  EXPECT_EQ(ReadBytes(file), kMark);
}

TEST(Save, RewritesLoadedLineEndsAsCrLf) {
  TempDir dir;
  std::string file = dir.File("out.srt");
  LineList list;
  // Each kind of line end once, then a blank line and a last line with no end. The CR LF after "c"
  // counts once and the LF after it makes the blank line; "d" gains an end of its own.
  list.LoadFromBytes("a\nb\rc\r\n\nd");
  list.SaveToFile(file);
  EXPECT_EQ(ReadBytes(file), std::string(kMark) + "a\r\nb\r\nc\r\n\r\nd\r\n");
}

TEST(Save, ReplacesAnExistingFileKeepingItsPermissionsAndLeavesNoTemporary) {
  TempDir dir;
  std::string file = dir.Write("out.srt", "old content that is longer than the new one");
  // Mode 0640. A replacement is a new file, so its mode matches only if the save carries it over.
  const auto kept = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(file, kept);
  Lines({"new"}).SaveToFile(file);
  EXPECT_EQ(ReadBytes(file), std::string(kMark) + "new\r\n");
#ifndef _WIN32  // Windows files have no permission bits beyond read-only
  EXPECT_EQ(fs::status(file).permissions(), kept);
#endif
  // The folder must hold the target alone: a temporary has to be gone by the time the save
  // returns.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.srt"});
}

TEST(Save, FollowsASymbolicLinkAndKeepsTheLink) {
  TempDir dir;
  fs::create_directory(dir.path() / "real");
  std::string target = dir.Write("real/movie.srt", "old");
  std::string link = dir.File("link.srt");
  std::error_code refused;
  // The error code overload does not throw, so a system or account that may not create links skips
  // the test and does not fail it.
  fs::create_symlink(testing::Utf8Path(target), testing::Utf8Path(link), refused);
  if (refused) GTEST_SKIP() << "no symbolic links here: " << refused.message();
  Lines({"new"}).SaveToFile(link);
  // Putting a new file in place of the link's own name would turn the link into a plain file and
  // leave the real one old, so the save has to go to the link's target.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(target), std::string(kMark) + "new\r\n");
}

TEST(Save, WritesIntoADeviceInPlace) {
#ifdef _WIN32
  // A device name stands for the device in every folder.
  TempDir dir;
  Lines({"to nowhere"}).SaveToFile(dir.File("NUL"));
  EXPECT_EQ(dir.Names(), std::vector<std::string>{});
#else
  // A device has to be written to directly. Replacing it by a temporary would leave an ordinary
  // file under its name.
  Lines({"to nowhere"}).SaveToFile("/dev/null");
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
#endif
}

TEST(Save, CreateFailuresNameTheTargetAndWriteNothing) {
  TempDir dir;
  std::string inMissingFolder = (dir.path() / "missing" / "out.srt").string();
  EXPECT_THROW_MSG(Lines({"x"}).SaveToFile(inMissingFolder), FileCreateError,
                   "Cannot create file \"" + inMissingFolder + "\". " + kNoSuchFolder);
  fs::create_directory(dir.path() / "folder.srt");
  std::string folder = dir.File("folder.srt");
  EXPECT_THROW_MSG(Lines({"x"}).SaveToFile(folder), FileCreateError,
                   "Cannot create file \"" + folder + "\". " + kIsAFolder);
  // Neither refused save may leave anything behind: no temporary, and no "missing" folder made on
  // the way.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"folder.srt"});
}

TEST(Save, RefusedWriteOnAFullDevice) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has no device that is always full";
#endif
  // Opening this Linux device works and each write to it fails for lack of space, so the error
  // comes from the write and not from the creation.
  EXPECT_THROW_MSG(Lines({"x"}).SaveToFile("/dev/full"), StreamWriteError,
                   "Stream write error: No space left on device");
}

#ifdef _WIN32
// Gives `folder` the access list written as SDDL in `access`.
bool SetFolderAccess(const fs::path& folder, const wchar_t* access) {
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(access, SDDL_REVISION_1, &descriptor,
                                                            nullptr)) {
    return false;
  }
  BOOL present = FALSE;
  BOOL defaulted = FALSE;
  // Points into the descriptor and is not a copy, so the descriptor may be freed only after the
  // list has been applied.
  PACL list = nullptr;
  GetSecurityDescriptorDacl(descriptor, &present, &list, &defaulted);
  std::wstring name = folder.wstring();
  // The protected flag keeps entries of the parent folder from being inherited, which could
  // otherwise add rights to those given here. The call takes a writable name, hence the local
  // copy.
  DWORD result = SetNamedSecurityInfoW(
      name.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
      nullptr, nullptr, list, nullptr);
  LocalFree(descriptor);
  return result == ERROR_SUCCESS;
}

// Everyone may do anything but add files or folders to it.
constexpr const wchar_t* kNoNewFiles = L"D:P(D;;0x6;;;WD)(A;OICI;FA;;;WD)";
// Put back once a test is done with the restricted list, so that files can be added to the folder
// again.
constexpr const wchar_t* kEverything = L"D:P(A;OICI;FA;;;WD)";

// Finds out by trying, since a system may accept an access list and not apply it. The probe is
// deleted when its handle closes, so it does not show up in a later listing of the folder.
bool CanAddFileTo(const fs::path& folder) {
  HANDLE probe = CreateFileW((folder / L"probe").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                             FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (probe == INVALID_HANDLE_VALUE) return false;
  CloseHandle(probe);
  return true;
}
#endif

#ifdef _WIN32
// The replaced file's attributes stay, as they did when ReplaceFileW did the
// replacing; a read-only file is refused whole and nothing is left beside it.
TEST(Save, KeepsTheReplacedFilesAttributesAndRefusesAReadOnlyOne) {
  TempDir dir;
  std::string file = dir.Write("out.srt", "old");
  const std::wstring wide = testing::Utf8Path(file).wstring();
  SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_HIDDEN);
  Lines({"new"}).SaveToFile(file);
  EXPECT_EQ(ReadBytes(file), std::string(kMark) + "new\r\n");
  // Tests the one bit, because the system may set others, such as the archive bit, on a file that
  // was written.
  EXPECT_TRUE(GetFileAttributesW(wide.c_str()) & FILE_ATTRIBUTE_HIDDEN);

  SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY);
  EXPECT_THROW_MSG(Lines({"newer"}).SaveToFile(file), FileCreateError,
                   "Cannot create file \"" + file + "\". " + testing::kAccessDenied);
  // Lifts the read-only attribute again, since Windows refuses to delete a file that has it.
  SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(ReadBytes(file), std::string(kMark) + "new\r\n");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.srt"});
}
#endif

#ifndef _WIN32
// The inode number tells a file rewritten in place, which keeps it, from another file renamed over
// the name. If stat fails, the test is marked as failed and 0 is returned.
ino_t FileNumber(const std::string& file) {
  struct stat info {};
  EXPECT_EQ(stat(file.c_str(), &info), 0) << file;
  return info.st_ino;
}

// Root writes anywhere, so as root `lines` are saved by a child process that
// has become nobody, made the owner of `file` and its folder beforehand;
// otherwise they are saved here.
void SaveWithoutRoot(const LineList& lines, const std::string& file) {
  // Saving as root would prove nothing, because permission bits do not stop root from adding a
  // file to the folder.
  if (geteuid() != 0) {
    lines.SaveToFile(file);
    return;
  }
  const passwd* nobody = getpwnam("nobody");
  // An ASSERT returns from this function only; the calling test is marked as failed but carries
  // on.
  ASSERT_NE(nobody, nullptr) << "no user nobody to save as";
  const uid_t user = nobody->pw_uid;
  const gid_t group = nobody->pw_gid;
  const std::string folder = fs::path(file).parent_path().string();
  // The test takes away the owner's write bit, and that bit binds only the owner. The saving user
  // must therefore own the folder, and the file too so that it can write it.
  ASSERT_EQ(chown(folder.c_str(), user, group), 0) << folder;
  ASSERT_EQ(chown(file.c_str(), user, group), 0) << file;
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The order matters: once the user ID is given up, the process may no longer change its
    // groups. Real, effective and saved IDs are all set, so root cannot be taken back.
    if (setgroups(0, nullptr) != 0 || setresgid(group, group, group) != 0 ||
        setresuid(user, user, user) != 0) {
      _exit(2);
    }
    try {
      lines.SaveToFile(file);
    } catch (const Error& error) {
      std::fprintf(stderr, "saving as nobody: %s\n", error.what());
      _exit(1);
    }
    // The child leaves by _exit, which runs no destructors and no later tests. Otherwise it would
    // go on as a second copy of the test program.
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal has no exit status to read, so that is ruled out first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save was refused, 2: root could not become nobody";
}
#endif

// With no right to add a file beside the target (a folder without write
// permission on POSIX, an access list that denies adding files on Windows),
// no temporary can be made, so the file is rewritten in place.
TEST(Save, FolderWithoutWriteAccessIsWrittenInPlace) {
  TempDir dir;
  std::string file = dir.Write("out.srt", "old");
#ifdef _WIN32
  // In the list set here, 0x6 joins the right to add a file (0x2) and the right to add a folder
  // (0x4). The entry that denies them stands before the one that allows all, and so takes effect.
  ASSERT_TRUE(SetFolderAccess(dir.path(), kNoNewFiles));
  const bool enforced = !CanAddFileTo(dir.path());
  if (!enforced) {
    SetFolderAccess(dir.path(), kEverything);
    GTEST_SKIP() << "this system does not apply folder access lists (as Wine)";
  }
  Lines({"new"}).SaveToFile(file);
#else
  // Must be read before the save, to compare with the number afterwards.
  const ino_t before = FileNumber(file);
  fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::remove);
  SaveWithoutRoot(Lines({"new"}), file);
  // The same file, not a temporary renamed over it.
  EXPECT_EQ(FileNumber(file), before);
#endif
  // The new content must be there in full although no temporary could be used.
  EXPECT_EQ(ReadBytes(file), std::string(kMark) + "new\r\n");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.srt"});
#ifdef _WIN32
  SetFolderAccess(dir.path(), kEverything);
#endif
}

TEST(Save, NameTooLongForATemporaryBesideItIsWrittenInPlace) {
  TempDir dir;
  // Many file systems allow 255 bytes in a name. At 250 the target itself fits, but a temporary
  // name made by adding more than five characters to it does not.
  std::string file = dir.Write(std::string(250, 'n'), "old");
  Lines({"new"}).SaveToFile(file);
  EXPECT_EQ(ReadBytes(file), std::string(kMark) + "new\r\n");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{std::string(250, 'n')});
}

// A child process saves under a file-size limit, so the refusal comes from
// the real file system midway through the write.
TEST(Save, RefusedWriteMidwayKeepsThePreviousFileAndRemovesTheTemporary) {
#ifdef _WIN32
  GTEST_SKIP() << "Windows has neither fork nor a file-size limit";
#else
  TempDir dir;
  const std::string old = "previous file\r\n";
  std::string file = dir.Write("out.srt", old);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Going over the limit raises this signal, which ends the process by default. When it is
    // ignored, the write fails with an error that the save can report.
    std::signal(SIGXFSZ, SIG_IGN);
    // Set in the child alone, so the test program keeps its own limit. The lines below come to
    // 10000 times 25 bytes plus the mark, 250003 bytes in all, so the write breaks off long before
    // its end.
    rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    LineList big;
    for (int i = 0; i < 10000; ++i) big.Add("a line of subtitle text");
    try {
      big.SaveToFile(file);
    } catch (const StreamWriteError& error) {
      // Exit status 0 means the expected refusal, 2 a refusal with other wording, and 1, further
      // down, a save that went through despite the limit.
      _exit(std::string(error.what()) == "Stream write error: File too large" ? 0 : 2);
    }
    _exit(1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The target must still have its old bytes after the refusal, which holds only if it was not
  // touched before the new content was complete.
  EXPECT_EQ(ReadBytes(file), old);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.srt"});
#endif
}

}  // namespace
}  // namespace kestrum
