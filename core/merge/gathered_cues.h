// The readers that gather every cue of a source before handing any on
// (TTML, SAMI): what they skipped, their cues handed on in the order of their
// starts, and their merge.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/merge/block_sink.h"
#include "core/merge/cue_feed.h"
#include "core/merge/cue_merger.h"
#include "core/merge/merge_settings.h"
#include "core/merge/source_merge.h"
#include "core/merge/start_order.h"

namespace kestrum {

/// What gathering the cues of a source came to besides them.
struct GatheredRead {
  /// The pieces skipped, each on the line where it lies, with why.
  std::vector<SkippedBlock> skipped;
  /// The line of the first cue that starts before the one before it, 0 when
  /// all come in order; the cues are handed on sorted by start.
  std::int64_t firstOutOfOrder = 0;
};

/// Ends the gathering of `cues`, noted in `order`: refuses a source that
/// gave no cue and skipped pieces (ThrowNothingRead, with `piece` and
/// `hint`), else sorts `cues` by `start` (a projection), stably, when one
/// came late, which `read` is told.
template <typename Cues, typename Start>
void SortGathered(Cues& cues, Start start, const StartOrder& order, GatheredRead& read,
                  std::string_view piece, std::string_view hint) {
  if (cues.empty() && !read.skipped.empty()) {
    ThrowNothingRead(read.skipped.front(), read.skipped.size(), piece, hint);
  }
  read.firstOutOfOrder = order.FirstLate();
  order.Sort(cues, start);
}

/// The merge of the cues such a reader hands to Out(), their texts copied.
class GatheredMerge {
 public:
  /// `lines`: the source's, more than a block ever holds texts.
  GatheredMerge(BlockSink& sink, const MergeSettings& settings, std::size_t lines)
      : merger_(sink, settings, lines), feed_(merger_), out_(feed_) {}

  CueOutput& Out() { return out_; }

  /// Closes the last block; returns the merge's counts, what `read` skipped
  /// and `warnings` (in line order), with the warning that the `pieces`
  /// ("paragraphs") were sorted by start when they were.
  SourceMerge Finish(GatheredRead& read, std::string_view pieces,
                     std::vector<ReadWarning> warnings);

 private:
  CueMerger merger_;
  CueFeed feed_;
  FeedingOutput out_;
};

}  // namespace kestrum
