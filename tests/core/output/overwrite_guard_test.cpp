// What one run may write: never a source of the run, never the result of an
// earlier source, however the file is named.
#include "core/output/overwrite_guard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/base/errors.h"
#include "support/expect_error.h"
#include "support/temp_dir.h"

namespace kestrum {
namespace {

using testing::TempDir;
using testing::Utf8Path;

TEST(OverwriteGuard, KnowsASourceByAnyOfItsNames) {
  TempDir dir;
  const std::string film = dir.Write("film.srt", "x");
  std::filesystem::create_hard_link(Utf8Path(film), Utf8Path(dir.File("linked.srt")));
  const OverwriteGuard run(std::vector<std::string>{film, dir.File("missing.srt")});
  EXPECT_TRUE(run.IsSource(film));
  EXPECT_TRUE(run.IsSource(dir.File("linked.srt")));
  EXPECT_TRUE(run.IsSource(dir.File("./film.srt")));
  // A source that is not there yet is known by its path, should a result
  // be about to make it.
  EXPECT_TRUE(run.IsSource(dir.File("./missing.srt")));
  EXPECT_FALSE(run.IsSource(dir.File("other.srt")));
  dir.Write("other.srt", "y");
  EXPECT_FALSE(run.IsSource(dir.File("other.srt")));
}

TEST(OverwriteGuard, RefusesASourceAndAnEarlierResultAndNothingElse) {
  TempDir dir;
  const std::string a = dir.Write("a.srt", "a");
  const std::string b = dir.Write("b.srt", "b");
  OverwriteGuard run(std::vector<std::string>{a, b});
  EXPECT_THROW_MSG(run.CheckFree(b), SameOutputError,
                   "would overwrite " + b + ", a source of this run");
  const std::string result = dir.File("a_10min.srt");
  EXPECT_NO_THROW(run.CheckFree(result));
  dir.Write("a_10min.srt", "written");
  run.Add(result, a);
  EXPECT_THROW_MSG(run.CheckFree(dir.File("./a_10min.srt")), SameOutputError,
                   "would overwrite " + result + ", written for " + a);
  // A file that was there before the run and is no source may be replaced.
  EXPECT_NO_THROW(run.CheckFree(dir.Write("b_10min.srt", "earlier")));
}

}  // namespace
}  // namespace kestrum
