// Merging the cues of an SRT file into long blocks.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/merge/block_sink.h"
#include "core/merge/merge_settings.h"
#include "core/source/line_list.h"
#include "core/srt/srt_findings.h"

namespace kestrum {

/// Adds each block to a list as its four lines.
class LineListSink : public BlockSink {
 public:
  /// Empties `result`, with room made for the blocks merged from `source`.
  LineListSink(LineList& result, const LineList& source);
  void AddBlock(std::int32_t number, std::string_view start, std::string_view end,
                std::span<const std::string_view> texts) override;

 private:
  LineList& result_;
};

/// Merges the cues of `source` into blocks as `settings` say; `result` is
/// emptied first and receives four lines per block. Throws ConvertError for
/// a bad time and ListIndexError when a time line lies past the end, each
/// naming the line of `source` it comes from (read as a file's lines, from
/// 1) and explaining it; then `result` keeps the blocks closed so far.
/// `source` and `result` must be different lists.
CondenseCounts CondenseLines(const LineList& source, LineList& result,
                             const MergeSettings& settings);

/// The same merge, handing each block to `sink` as it closes.
CondenseCounts CondenseLines(const LineList& source, BlockSink& sink,
                             const MergeSettings& settings);

/// The same merge, noting in `findings` (when not null) what it reads
/// without an error but otherwise than CondenseRepairing: a time line
/// inside a cue's text, time lines before the first cue number, text where
/// a cue number stands, a cue that starts before the one above it.
CondenseCounts CondenseLines(const LineList& source, BlockSink& sink, const MergeSettings& settings,
                             SrtFindings* findings);

/// The merges by the default rule, blocks of `threshold` minutes.
CondenseCounts CondenseLines(const LineList& source, LineList& result, std::int64_t threshold);
CondenseCounts CondenseLines(const LineList& source, BlockSink& sink, std::int64_t threshold);

}  // namespace kestrum
