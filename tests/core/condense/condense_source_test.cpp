// Condensing a loaded source: the reader chosen by its content, the settings
// handed on, and the blocks a reader skipped handed back.
#include "core/condense/condense_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/errors.h"
#include "core/output/writer_factory.h"
#include "support/case_names.h"
#include "support/expect_error.h"
#include "support/line_lists.h"
#include "xml/xml_parser.h"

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
// The same two cues as in kSrt, with the hours left out. A later row cuts off the first eight
// bytes, "WEBVTT" and two line ends, to put a block of its own before the cues.
constexpr std::string_view kWebVtt =
    "WEBVTT\n\n12:01.000 --> 12:02.000\n<v Ann>Hi\n\n13:01.000 --> 13:02.000\nthere\n";
// The first cue ends at 722,000 ms, past the unit of 600,000 ms, so with the silence counted it
// closes a block and the second cue gets its own.
const Lines kTwoBlocks = {"1", "00:12:01,000 --> 00:12:02,000", "<v Ann>Hi", "",
                          "2", "00:13:01,000 --> 00:13:02,000", "there",     ""};
// With the silence left out of the count both cues share a block, and their texts are joined by a
// space. The SRT reader leaves the tag in the text.
const Lines kOneSrtBlock = {"1", "00:12:01,000 --> 00:13:02,000", "<v Ann>Hi there", ""};
const Lines kOneWebVttBlock = {"1", "00:12:01,000 --> 00:13:02,000", "Ann: Hi there", ""};

struct SourceCase {
  const char* name;
  std::string bytes;
  bool skipSilences;
  Lines blocks;
  // Counted from 1 in the whole source, header included.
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
  // A block here is four lines: number, times, one line of text and an empty line.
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
  // Neither block can be read: the first has no times, and the second has hours of ten digits.
  // With no cue left the call throws instead of returning an empty merge.
  const LineList source =
      Loaded("WEBVTT\n\nstray\n\n1000000000:00:00.000 --> 1000000000:00:01.000\nC\n");
  LineList result;
  LineListSink sink(result, source);
  auto error = CaughtError<AllBlocksSkippedError>([&] { CondenseSource(source, sink, {}); });
  ASSERT_TRUE(error);
  // The error points at the first skipped block, not the last.
  EXPECT_EQ(error->Line(), 3);
}

// The output of a writer, gathered in memory.
class Collected : public ByteOutput {
 public:
  void Write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

struct LongTimeCase {
  const char* name;
  std::string bytes;
};

class TimesPastTheLastSrtTime : public ::testing::TestWithParam<LongTimeCase> {};

// Every reader but the SRT reading keeps a cue past 99:59:59,999 and writes
// its times with as many hour digits as they need; the text writers read
// them back.
TEST_P(TimesPastTheLastSrtTime, AreWrittenWithMoreHourDigits) {
  const LineList source = Loaded(GetParam().bytes);
  const std::unique_ptr<XmlParser> parser = MakeXmlParser();
  ReadSettings reading;
  // The settings hold a bare pointer, so the parser must outlive both calls that are given them.
  reading.xmlParser = parser.get();
  LineList result;
  LineListSink sink(result, source);
  const SourceMerge merge = CondenseSource(source, sink, {.threshold = 10}, reading);
  // The early cue ends at 601,000 ms, just past the first unit, so the late cue stands in a block
  // of its own and its times can be seen unmerged.
  EXPECT_EQ(LinesOf(result), (Lines{"1", "00:00:01,000 --> 00:10:01,000", "Early", "", "2",
                                    "100:00:01,000 --> 1234:05:06,780", "Late", ""}))
      << (merge.skipped.empty() ? "" : merge.skipped[0].reason);
  Collected text;
  const std::unique_ptr<BlockWriter> writer =
      MakeBlockWriter(OutputFormat::kTxt, text, ForFilm("film"));
  // The source is condensed a second time, now into the text writer, which drops the milliseconds
  // and puts an en dash between the times.
  CondenseSource(source, *writer, {.threshold = 10}, reading);
  writer->Finish();
  EXPECT_NE(text.text.find("100:00:01 \xE2\x80\x93 1234:05:06"), std::string::npos) << text.text;
}

// The same two cues in each format, written so that the times come out equal. MicroDVD's first
// line sets 1000 frames per second, so its frame numbers are milliseconds: 360001000 is
// 100:00:01.000, and 4442706780 is 1234:05:06.780. SAMI gives starts only, so a following blank
// SYNC ends the cue. Formats with two decimals write .78 for 780 ms.
INSTANTIATE_TEST_SUITE_P(
    Readers, TimesPastTheLastSrtTime,
    ::testing::Values(
        LongTimeCase{"WebVtt",
                     "WEBVTT\n\n00:01.000 --> 10:01.000\nEarly\n\n"
                     "100:00:01.000 --> 1234:05:06.780\nLate\n"},
        LongTimeCase{"Ass",
                     "[Script Info]\n[Events]\nFormat: Start, End, Text\n"
                     "Dialogue: 0:00:01.00,0:10:01.00,Early\n"
                     "Dialogue: 100:00:01.00,1234:05:06.78,Late\n"},
        LongTimeCase{"Sbv",
                     "0:00:01.000,0:10:01.000\nEarly\n\n100:00:01.000,1234:05:06.780\nLate\n"},
        LongTimeCase{"SubViewer",
                     "[INFORMATION]\n[END INFORMATION]\n[SUBTITLE]\n00:00:01.00,00:10:01.00\n"
                     "Early\n\n100:00:01.00,1234:05:06.78\nLate\n"},
        LongTimeCase{"MicroDvd", "{1}{1}1000\n{1000}{601000}Early\n{360001000}{4442706780}Late\n"},
        LongTimeCase{"Sami",
                     "<SAMI><BODY>\n<SYNC Start=1000><P>Early\n<SYNC Start=601000><P>&nbsp;\n"
                     "<SYNC Start=360001000><P>Late\n<SYNC Start=4442706780><P>&nbsp;\n"
                     "</BODY></SAMI>\n"},
        LongTimeCase{"Ttml",
                     "<tt><body><div><p begin=\"1s\" end=\"00:10:01.000\">Early</p>\n"
                     "<p begin=\"100:00:01.000\" end=\"1234:05:06.78\">Late</p>"
                     "</div></body></tt>\n"}),
    testing::CaseName());

}  // namespace
}  // namespace kestrum
