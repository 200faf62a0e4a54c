// The Win32 side of the platform file on what only Windows has: drive
// letters, backslashes, UNC names and files shared between programs.
#include <gtest/gtest.h>

#include <string>

#include "core/base/platform.h"
#include "core/source/line_list.h"
#include "support/case_names.h"
#include "support/temp_dir.h"
#include "support/windows_api.h"

namespace kestrum {
namespace {

using testing::TempDir;

struct PathCase {
  const char* name;
  const char* path;
  const char* absolute;
};

class AbsoluteWindowsPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(AbsoluteWindowsPath, UsesBackslashesWithoutDotSteps) {
  EXPECT_EQ(platform::AbsolutePath(GetParam().path), GetParam().absolute);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, AbsoluteWindowsPath,
    ::testing::Values(PathCase{"DotSteps", "C:\\films\\sub\\..\\.\\movie.srt",
                               "C:\\films\\movie.srt"},
                      PathCase{"ForwardSlashes", "C:/films/movie.srt", "C:\\films\\movie.srt"},
                      PathCase{"CaseKept", "c:\\Films\\Movie.SRT", "c:\\Films\\Movie.SRT"},
                      PathCase{"UncName", "\\\\server\\share\\films\\..\\movie.srt",
                               "\\\\server\\share\\movie.srt"},
                      PathCase{"UnicodeNames", "C:\\\xE6\x98\xA0\xE7\x94\xBB\\\xF0\x9F\x99\x82.srt",
                               "C:\\\xE6\x98\xA0\xE7\x94\xBB\\\xF0\x9F\x99\x82.srt"}),
    testing::CaseName());

// Another program that only reads the file, with the same sharing, does not
// stand in the way of a load.
TEST(SharedFile, LoadsWhileAnotherProgramReadsIt) {
  TempDir dir;
  std::string file = dir.Write("\xE6\x98\xA0\xE7\x94\xBB.srt", "one\r\ntwo");
  HANDLE reader = CreateFileW(testing::Utf8Path(file).c_str(), GENERIC_READ, FILE_SHARE_READ,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  LineList list;
  list.LoadFromFile(file);
  CloseHandle(reader);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list[1], "two");
}

}  // namespace
}  // namespace kestrum
