// Merging the cues of an SRT file into long blocks, and SRT as the table of
// formats reads it: known by its first cue, read by the plain or the
// repairing reading as the user chooses.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/merge/block_sink.h"
#include "core/merge/merge_settings.h"
#include "core/merge/source_merge.h"
#include "core/source/line_list.h"
#include "core/source/read_settings.h"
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

/// Whether `source` reads as SRT as written: its first line that is not
/// blank a cue number, the next a time line with its arrow.
bool ReadsAsSrt(const LineList& source);

/// Merges the cues of `source` into blocks as `settings` say, handing each
/// to `sink` as it closes: by CondenseRepairing when `read.repair`, else by
/// CondenseLines. Returns the counts and what the reading found out of the
/// usual layout. Throws as the reading does, and also when time lines gave
/// no cue for want of cue numbers: that file is read wrongly, not empty.
SourceMerge CondenseSrt(const LineList& source, BlockSink& sink, const MergeSettings& settings,
                        const ReadSettings& read);

}  // namespace kestrum
