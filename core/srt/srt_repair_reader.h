// Reading a damaged SRT file as players read it, and saying what was
// mended.
//
// A cue starts at a time line, or at a number line followed by one; every
// other line up to the next cue is its text, blank lines and all. So a cue
// without a number, a blank line inside a text, a missing blank line between
// two cues or a cue without a time line loses no text; times are read by
// value (see ReadTimeLine), lines before the first cue are skipped and cues
// out of order are sorted by their start, stably. For a file that
// CondenseLines reads without an error or a finding, the cues, texts and
// blocks are the same, with times of the same value, written hh:mm:ss,mmm,
// but in a file under a WEBVTT line (an SRT body, or WebVTT cues no time
// line of which reads): there a block after an empty line that starts with
// NOTE, STYLE, REGION, WEBVTT or X-TIMESTAMP-MAP= runs to the next empty
// line or time line and is left out, as WebVTT reads it.
#pragma once

#include "core/merge/block_sink.h"
#include "core/merge/merge_settings.h"
#include "core/source/line_list.h"
#include "core/srt/srt_findings.h"

namespace kestrum {

/// Merges the cues of `source`, read as described above, into blocks as
/// `settings` say, handing each to `sink` as it closes; what was mended goes
/// to `findings`. Never throws for the layout: a file without a time line
/// gives no cue.
CondenseCounts CondenseRepairing(const LineList& source, BlockSink& sink,
                                 const MergeSettings& settings, SrtFindings& findings);

/// Whether the repairing reading finds a cue in `source`; what it mended on
/// the way goes to `findings`, a file under a WEBVTT line read as SRT
/// throughout (its blocks without cues kept), as the plain reading reads it.
bool RepairFindsCues(const LineList& source, SrtFindings& findings);

}  // namespace kestrum
