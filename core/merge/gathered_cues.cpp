/*
 * Ends a gathering reader's merge: the skipped pieces move out of `read`, and WarnSorted runs once
 * `warnings` has moved in, so its warning joins them.
 */
#include "core/merge/gathered_cues.h"

#include <utility>

namespace kestrum {

SourceMerge GatheredMerge::Finish(GatheredRead& read, std::string_view pieces,
                                  std::vector<ReadWarning> warnings) {
  SourceMerge merge;
  merge.skipped = std::move(read.skipped);
  merge.warnings = std::move(warnings);
  WarnSorted(read.firstOutOfOrder, pieces, merge.warnings);
  merge.counts = feed_.Finish();
  return merge;
}

}  // namespace kestrum
