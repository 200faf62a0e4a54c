// Reading WebVTT files: their cues become the cues of an SRT file, which
// then merges exactly as an SRT file does.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/merge/block_sink.h"
#include "core/merge/cue_feed.h"
#include "core/merge/merge_settings.h"
#include "core/merge/source_merge.h"
#include "core/source/line_list.h"
#include "core/source/read_settings.h"
#include "core/webvtt/webvtt_time.h"

namespace kestrum {

/// Whether `source` starts with the WebVTT header: a first line "WEBVTT",
/// alone or followed by a blank or a tab and more.
bool HasWebVttHeader(const LineList& source);

/// Whether `source` is read as WebVTT: it starts with the header, and the
/// first of its lines holding an arrow "-->" that reads as a WebVTT time line
/// (a full stop before the milliseconds) or as an SRT one (IsSrtStyleTimeLine)
/// is a WebVTT time line; lines holding an arrow that read as neither are
/// broken cues, which do not decide. Any other file, whatever its name, is
/// read as SRT: an SRT file under a WEBVTT line reads as the SRT it is.
bool ReadsAsWebVtt(const LineList& source);

/// Reads the cues of the WebVTT `source` into `out`, in order, their text
/// lines as SRT text (CueTextLine). Comments,
/// styles, regions, header lines, cue settings and blank text lines are
/// left out, and so are cues without text; so are, without a word, a header
/// repeated where files were joined (WEBVTT, X-TIMESTAMP-MAP=...), and
/// before the first cue a block of header lines ("Kind: captions"). A block
/// that is no cue otherwise (a time line that does not read, or none) is
/// skipped, and the rest read, as browsers do. A line of blanks ends a block as
/// an empty line does, except right after a time line, where it is the
/// cue's first (blank) text line.
/// Rolling captions (most of the first cues start by repeating the last
/// lines of the cue before) are read once: the lines a cue repeats from the
/// one before it (compared without tags and blanks) are dropped, and a cue
/// left without text lengthens the one before when it follows on at once.
/// Returns the blocks skipped.
/// Throws FormatError, on line 1, when the header is missing, and
/// AllBlocksSkippedError, on the first block skipped, when blocks were
/// skipped and no cue was read; `out` then has received nothing.
std::vector<SkippedBlock> ReadWebVttCues(const LineList& source, CueOutput& out);

/// Merges the cues ReadWebVttCues reads from `source` into the blocks
/// CondenseLines makes of an SRT file holding the same cues, and hands each
/// to `sink` as it closes; no SRT is made on the way. Returns the counts and
/// the blocks skipped. Throws as ReadWebVttCues does.
SourceMerge CondenseWebVtt(const LineList& source, BlockSink& sink, const MergeSettings& settings,
                           const ReadSettings& read);

}  // namespace kestrum
