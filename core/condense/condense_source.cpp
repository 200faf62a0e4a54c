#include "core/condense/condense_source.h"

#include <utility>

namespace kestrum {

SourceMerge CondenseSource(const LineList& source, BlockSink& sink, const MergeSettings& settings) {
  if (!ReadsAsWebVtt(source)) return {CondenseLines(source, sink, settings), {}};
  WebVttMerge merge = CondenseWebVtt(source, sink, settings);
  return {merge.counts, std::move(merge.skipped)};
}

}  // namespace kestrum
