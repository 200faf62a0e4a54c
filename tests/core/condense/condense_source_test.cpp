// Condensing a loaded source: the reader chosen by its content, the settings
// handed on, and the blocks a reader skipped handed back.
#include "core/condense/condense_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/errors.h"
#include "support/case_names.h"
#include "support/expect_error.h"
#include "support/line_lists.h"

namespace kestrum {
namespace {

using testing::CaughtError;
using testing::LinesOf;
using testing::Loaded;
using Lines = std::vector<std::string>;

// Two cues after a silence of twelve minutes; a voice tag that only the
// WebVTT reader turns into a speaker's name.
constexpr std::string_view kSrt =
    "1\n00:12:01,000 --> 00:12:02,000\n<v Ann>Hi\n\n2\n00:13:01,000 --> 00:13:02,000\nthere\n";
constexpr std::string_view kWebVtt =
    "WEBVTT\n\n12:01.000 --> 12:02.000\n<v Ann>Hi\n\n13:01.000 --> 13:02.000\nthere\n";
const Lines kTwoBlocks = {"1", "00:12:01,000 --> 00:12:02,000", "<v Ann>Hi", "",
                          "2", "00:13:01,000 --> 00:13:02,000", "there",     ""};
const Lines kOneSrtBlock = {"1", "00:12:01,000 --> 00:13:02,000", "<v Ann>Hi there", ""};
const Lines kOneWebVttBlock = {"1", "00:12:01,000 --> 00:13:02,000", "Ann: Hi there", ""};

struct SourceCase {
  const char* name;
  std::string bytes;
  bool skipSilences;
  Lines blocks;
  std::vector<std::int64_t> skippedLines;
};

class CondensedSource : public ::testing::TestWithParam<SourceCase> {};

TEST_P(CondensedSource, IsReadByTheReaderItsContentCallsFor) {
  const SourceCase& row = GetParam();
  const LineList source = Loaded(row.bytes);
  LineList result;
  LineListSink sink(result, source);
  const SourceMerge merge =
      CondenseSource(source, sink, {.threshold = 10, .skipSilences = row.skipSilences});
  EXPECT_EQ(LinesOf(result), row.blocks);
  EXPECT_EQ(merge.counts.cues, 2);
  EXPECT_EQ(merge.counts.blocks, static_cast<std::int32_t>(row.blocks.size() / 4));
  std::vector<std::int64_t> skippedLines;
  for (const SkippedBlock& block : merge.skipped) {
    skippedLines.push_back(block.line);
    EXPECT_FALSE(block.reason.empty());
  }
  EXPECT_EQ(skippedLines, row.skippedLines);
}

INSTANTIATE_TEST_SUITE_P(
    Readers, CondensedSource,
    ::testing::Values(
        SourceCase{"Srt", std::string(kSrt), false, kTwoBlocks, {}},
        SourceCase{"SrtSkippingSilences", std::string(kSrt), true, kOneSrtBlock, {}},
        SourceCase{"SrtUnderAWebVttLine", "WEBVTT\n\n" + std::string(kSrt), true, kOneSrtBlock, {}},
        SourceCase{"WebVttSkippingSilences", std::string(kWebVtt), true, kOneWebVttBlock, {}},
        SourceCase{"WebVttWithSkippedBlocks",
                   "WEBVTT\n\nstray\n\n" + std::string(kWebVtt.substr(8)) +
                       "\n00:05,000 --> 00:06,000\nC\n",
                   true,
                   kOneWebVttBlock,
                   {3, 11}}),
    testing::CaseName());

TEST(CondenseSource, RefusesAWebVttSourceOfSkippedBlocksOnly) {
  const LineList source = Loaded("WEBVTT\n\nstray\n\n100:00:00.000 --> 100:00:01.000\nC\n");
  LineList result;
  LineListSink sink(result, source);
  auto error = CaughtError<AllBlocksSkippedError>([&] { CondenseSource(source, sink, {}); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Line(), 3);
}

}  // namespace
}  // namespace kestrum
