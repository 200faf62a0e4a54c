// An SRT source as the table of formats reads it: known by its first cue,
// read by the plain or the repairing reading as the user chooses.
#pragma once

#include "core/merge/block_sink.h"
#include "core/merge/merge_settings.h"
#include "core/merge/source_merge.h"
#include "core/source/line_list.h"
#include "core/source/read_settings.h"

namespace kestrum {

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
