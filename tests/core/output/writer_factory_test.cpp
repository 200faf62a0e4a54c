// The command line's writers of merged blocks: in every format the same
// bytes as a saved result, and nothing left behind when the merge fails.
#include "core/output/writer_factory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/errors.h"
#include "core/output/timeline_recorder.h"
#include "core/source/line_list.h"
#include "core/srt/srt_reader.h"
#include "support/case_names.h"
#include "support/line_lists.h"
#include "support/temp_dir.h"

namespace kestrum {
namespace {

using testing::Loaded;
using testing::ReadBytes;
using testing::TempDir;

const std::string kTwoBlocks =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n"
    "2\r\n00:09:00,000 --> 00:10:00,500 X:1\r\n  <i>B</i>  \r\nb\r\n\r\n"
    "3\r\n00:11:00,000 --> 00:12:00,000\r\n\r\n";

class StreamedBlocks : public ::testing::TestWithParam<OutputFormatInfo> {};

// The command line streams the blocks as they close; a merged list kept in
// memory, with the timeline drawn while merging, is written from the list.
// A list keeps no cues, so with paragraphs off both must write the same
// bytes in every format but JSON, which counts each block's cues.
TEST_P(StreamedBlocks, AreTheBytesOfTheSavedResult) {
  if (GetParam().format == OutputFormat::kJson) GTEST_SKIP() << "a list keeps no cues to count";
  const WriterSettings settings{.filmName = "film", .sourceName = {}, .pause = 0};
  TempDir dir;
  LineList result;
  LineListSink lines(result, Loaded(kTwoBlocks));
  TimelineRecorder recorder(&lines);
  CondenseLines(Loaded(kTwoBlocks), recorder, 10);
  SaveCondensed(result, recorder.Recorded(), GetParam().format, settings, dir.File("saved"));
  BlockFileWriter writer(platform::ReplacingFile::WithTemporary(dir.File("streamed")),
                         GetParam().format, settings);
  CondenseCounts counts = CondenseLines(Loaded(kTwoBlocks), writer, 10);
  writer.Commit();
  EXPECT_EQ(counts.cues, 3);
  EXPECT_EQ(counts.blocks, 1);
  EXPECT_EQ(ReadBytes(dir.File("streamed")), ReadBytes(dir.File("saved")));
  if (GetParam().format == OutputFormat::kSrt) {
    result.SaveToFile(dir.File("list.srt"));
    EXPECT_EQ(ReadBytes(dir.File("streamed")), ReadBytes(dir.File("list.srt")));
  }
  if (GetParam().format != OutputFormat::kSvg) {
    SaveCondensed(result, GetParam().format, settings, dir.File("list"));
    EXPECT_EQ(ReadBytes(dir.File("streamed")), ReadBytes(dir.File("list")));
  }
}

TEST_P(StreamedBlocks, AFailedMergeLeavesTheOldFileAndNoTemporary) {
  TempDir dir;
  std::string file = dir.Write("out", "old");
  {
    BlockFileWriter writer(platform::ReplacingFile::WithTemporary(file), GetParam().format,
                           ForFilm("film"));
    // The first block is written before the second cue fails.
    EXPECT_THROW(
        CondenseLines(Loaded("1\n00:00:01,000 --> 00:10:00,500\nA\n\n2\nbroken\nB\n"), writer, 10),
        ConvertError);
  }
  EXPECT_EQ(ReadBytes(file), "old");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"out"});
}

// Every format in the table, a new one included.
INSTANTIATE_TEST_SUITE_P(Formats, StreamedBlocks, ::testing::ValuesIn(OutputFormats()),
                         testing::CaseName());

}  // namespace
}  // namespace kestrum
