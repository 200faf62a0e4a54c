// Merging the cues of an SRT file into long blocks.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/line_list.h"

namespace kestrum {

/// The threshold a user can choose, in whole minutes: its bounds and its
/// default. The merge itself takes any value.
inline constexpr int kMinimumThreshold = 1;
inline constexpr int kMaximumThreshold = 100;
inline constexpr int kDefaultThreshold = 10;

/// How cues are merged into blocks. By default block k closes with the
/// first cue that ends strictly after k times `threshold` minutes, counted
/// from 00:00:00, so a film whose subtitles start late, or that falls silent
/// for longer than a block, gets one-cue blocks until the count catches up.
/// With `skipSilences` a block closes with the first cue that ends strictly
/// after its own boundary: the first multiple of `threshold` minutes that
/// lies strictly after both the start of the block's first cue and the
/// boundary of the block before (0 for the first block). A block whose first
/// cue starts exactly on a multiple therefore runs to the next one. Where
/// every block's first cue starts before the boundary the default counts for
/// it, both give the same blocks. A threshold whose minutes are not a
/// positive number of milliseconds has no multiples to skip to, and merges
/// by the default rule.
struct MergeSettings {
  std::int64_t threshold = kDefaultThreshold;
  bool skipSilences = false;
};

struct CondenseCounts {
  std::int32_t cues = 0;
  std::int32_t blocks = 0;
};

/// Receives the merged blocks one by one as they close.
class BlockSink {
 public:
  virtual ~BlockSink() = default;
  /// Block `number` (from 1): its time line's start and end texts and the
  /// trimmed, non-empty texts of its cues.
  virtual void AddBlock(std::int32_t number, std::string_view start, std::string_view end,
                        std::span<const std::string_view> texts) = 0;
};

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

/// The merges by the default rule, blocks of `threshold` minutes.
CondenseCounts CondenseLines(const LineList& source, LineList& result, std::int64_t threshold);
CondenseCounts CondenseLines(const LineList& source, BlockSink& sink, std::int64_t threshold);

}  // namespace kestrum
