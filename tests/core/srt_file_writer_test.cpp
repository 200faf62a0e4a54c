// The command line's writer of merged blocks: the same bytes as a saved
// result, and nothing left behind when the merge fails.
#include "core/srt_file_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/condense.h"
#include "core/errors.h"
#include "core/line_list.h"
#include "support/line_lists.h"
#include "support/temp_dir.h"

namespace kestrum {
namespace {

using testing::Loaded;
using testing::ReadBytes;
using testing::TempDir;

const std::string kTwoBlocks =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n"
    "2\r\n00:09:00,000 --> 00:10:00,500 X:1\r\n  B  \r\nb\r\n\r\n"
    "3\r\n00:11:00,000 --> 00:12:00,000\r\n\r\n";

TEST(SrtFileWriter, WritesTheBytesOfTheSavedResult) {
  TempDir dir;
  LineList result;
  CondenseLines(Loaded(kTwoBlocks), result, 10);
  result.SaveToFile(dir.File("saved.srt"));
  SrtFileWriter writer(platform::ReplacingFile::WithTemporary(dir.File("streamed.srt")));
  CondenseCounts counts = CondenseLines(Loaded(kTwoBlocks), writer, 10);
  writer.Commit();
  EXPECT_EQ(counts.cues, 3);
  EXPECT_EQ(counts.blocks, 1);
  EXPECT_EQ(ReadBytes(dir.File("streamed.srt")), ReadBytes(dir.File("saved.srt")));
}

TEST(SrtFileWriter, AFailedMergeLeavesTheOldFileAndNoTemporary) {
  TempDir dir;
  std::string file = dir.Write("out.srt", "old");
  {
    SrtFileWriter writer(platform::ReplacingFile::WithTemporary(file));
    // The first block is written before the second cue fails.
    EXPECT_THROW(
        CondenseLines(Loaded("1\n00:00:01,000 --> 00:10:00,500\nA\n\n2\nbroken\nB\n"), writer, 10),
        ConvertError);
  }
  EXPECT_EQ(ReadBytes(file), "old");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out.srt"});
}

}  // namespace
}  // namespace kestrum
