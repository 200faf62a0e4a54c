// Reading SBV files, the captions video sites export: a time line
// "0:00:01.000,0:00:03.500" and the cue's text lines under it.
#pragma once

#include "core/merge/block_sink.h"
#include "core/merge/merge_settings.h"
#include "core/merge/source_merge.h"
#include "core/source/line_list.h"
#include "core/source/read_settings.h"

namespace kestrum {

/// Whether `source` reads as SBV: its first line that is not blank is an SBV
/// time line, two times with milliseconds ("h:mm:ss.mmm") and a comma
/// between them.
bool ReadsAsSbv(const LineList& source);

/// Merges the cues of `source` into blocks as `settings` say and hands each
/// to `sink` as it closes. A cue is a time line and the text lines up to an
/// empty line (or the next time line); a cue without text is one, as in SRT.
/// A block that does not start with a time line is skipped.
/// Throws AllBlocksSkippedError when blocks were skipped and no cue read.
SourceMerge CondenseSbv(const LineList& source, BlockSink& sink, const MergeSettings& settings,
                        const ReadSettings& read);

}  // namespace kestrum
