// Condensing a loaded source: the one place its reader is chosen, so the
// window and the command line read every file alike.
#pragma once

#include <cstdint>
#include <vector>

#include "core/source/line_list.h"
#include "core/srt/srt_findings.h"
#include "core/srt/srt_reader.h"
#include "core/webvtt/webvtt_reader.h"

namespace kestrum {

/// What condensing a source came to: its counts, and the blocks the reader
/// skipped, in order, for each front end to report in its own way (only
/// WebVTT skips blocks); for SRT, what the reading found out of the usual
/// layout: one warning per kind, the first places found, and how many
/// places the repairing reading mended.
struct SourceMerge {
  CondenseCounts counts;
  std::vector<SkippedBlock> skipped;
  std::vector<SourceNote> warnings;
  std::vector<SourceNote> places;
  std::int64_t repaired = 0;
};

/// Merges the cues of `source` into blocks as `settings` say and hands each
/// to `sink` as it closes: read as WebVTT when ReadsAsWebVtt says so
/// (CondenseWebVtt), else as SRT: by CondenseRepairing with `repair`, else
/// by CondenseLines. Throws as those do.
SourceMerge CondenseSource(const LineList& source, BlockSink& sink, const MergeSettings& settings,
                           bool repair = false);

}  // namespace kestrum
