// A source read by one reader and merged into lines, with what the reader
// skipped and warned of; and the SRT that the same cues make, to hold it
// against.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/merge/source_merge.h"
#include "core/source/line_list.h"
#include "core/source/read_settings.h"
#include "core/srt/srt_reader.h"
#include "support/line_lists.h"

namespace kestrum::testing {

struct SourceRead {
  std::vector<std::string> lines;
  CondenseCounts counts;
  std::vector<std::int64_t> skippedLines;
  std::vector<std::string> skipReasons;
  std::vector<ReadWarning> warnings;
};

/// `bytes` loaded as from a file and merged by `condense`, a reader, told
/// blocks of `threshold` minutes and `reading`.
template <typename Condense>
SourceRead ReadWith(Condense condense, std::string_view bytes, std::int64_t threshold = 1,
                    const ReadSettings& reading = {}) {
  const LineList source = Loaded(bytes);
  LineList result;
  LineListSink sink(result, source);
  const SourceMerge merge = condense(source, sink, MergeSettings{.threshold = threshold}, reading);
  SourceRead read{LinesOf(result), merge.counts, {}, {}, merge.warnings};
  for (const SkippedBlock& block : merge.skipped) {
    read.skippedLines.push_back(block.line);
    read.skipReasons.push_back(block.reason);
  }
  return read;
}

/// The SRT file `srt` merged into lines, blocks of `threshold` minutes.
inline std::vector<std::string> SrtMerged(std::string_view srt, std::int64_t threshold = 1) {
  LineList result;
  CondenseLines(Loaded(srt), result, MergeSettings{.threshold = threshold});
  return LinesOf(result);
}

}  // namespace kestrum::testing
