// Condensing a loaded source: the one place its reader is chosen, so the
// window and the command line read every file alike.
#pragma once

#include "core/condense/source_format.h"
#include "core/merge/source_merge.h"
#include "core/source/line_list.h"
#include "core/srt/srt_findings.h"
#include "core/srt/srt_reader.h"
#include "core/webvtt/webvtt_reader.h"

namespace kestrum {

/// Merges the cues of `source` into blocks as `settings` say and hands each
/// to `sink` as it closes, read in the format ChooseSourceFormat picks for
/// it and its name in `read` (SRT by the repairing reading when `read` asks). Returns the counts,
/// the pieces the reader skipped and its warnings, in order, for each front end to report in its
/// own way. Throws as the readers do.
SourceMerge CondenseSource(const LineList& source, BlockSink& sink, const MergeSettings& settings,
                           const ReadSettings& read = {});

}  // namespace kestrum
