// Condensing a loaded source: the one place its reader is chosen, so the
// window and the command line read every file alike.
#pragma once

#include <vector>

#include "core/source/line_list.h"
#include "core/srt/srt_reader.h"
#include "core/webvtt/webvtt_reader.h"

namespace kestrum {

/// What condensing a source came to: its counts, and the blocks the reader
/// skipped, in order, for each front end to report in its own way (only
/// WebVTT skips blocks).
struct SourceMerge {
  CondenseCounts counts;
  std::vector<SkippedBlock> skipped;
};

/// Merges the cues of `source` into blocks as `settings` say and hands each
/// to `sink` as it closes: read as WebVTT when ReadsAsWebVtt says so
/// (CondenseWebVtt), else as SRT (CondenseLines). Throws as those do.
SourceMerge CondenseSource(const LineList& source, BlockSink& sink, const MergeSettings& settings);

}  // namespace kestrum
