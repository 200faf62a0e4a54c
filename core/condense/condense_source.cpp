#include "core/condense/condense_source.h"

#include <utility>

#include "core/srt/srt_repair_reader.h"

namespace kestrum {

SourceMerge CondenseSource(const LineList& source, BlockSink& sink, const MergeSettings& settings,
                           bool repair) {
  if (ReadsAsWebVtt(source)) {
    WebVttMerge merge = CondenseWebVtt(source, sink, settings);
    return {merge.counts, std::move(merge.skipped), {}, {}, 0};
  }
  SrtFindings findings;
  const CondenseCounts counts = repair ? CondenseRepairing(source, sink, settings, findings)
                                       : CondenseLines(source, sink, settings, &findings);
  return {counts, {}, findings.Warnings(), findings.Places(), findings.Repaired()};
}

}  // namespace kestrum
