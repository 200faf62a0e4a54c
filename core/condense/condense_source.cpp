/*
 * Picks the reader by content and name, then runs it; what it throws passes straight through.
 */
#include "core/condense/condense_source.h"

namespace kestrum {

SourceMerge CondenseSource(const LineList& source, BlockSink& sink, const MergeSettings& settings,
                           const ReadSettings& read) {
  return ChooseSourceFormat(source, read.name).condense(source, sink, settings, read);
}

}  // namespace kestrum
