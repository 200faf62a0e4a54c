// Reading WebVTT files: their cues become the cues of an SRT file, which
// then merges exactly as an SRT file does.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/merge/block_sink.h"
#include "core/merge/merge_settings.h"
#include "core/merge/source_merge.h"
#include "core/source/line_list.h"
#include "core/webvtt/webvtt_time.h"

namespace kestrum {

/// Whether `source` starts with the WebVTT header: a first line "WEBVTT",
/// alone or followed by a blank or a tab and more.
bool HasWebVttHeader(const LineList& source);

/// Whether `source` is read as WebVTT: it starts with the header, and the
/// first of its lines that holds an arrow "-->" is a WebVTT time line (a full
/// stop before the milliseconds). Any other file, whatever its name, is read
/// as SRT: an SRT file under a WEBVTT line reads as the SRT it is.
bool ReadsAsWebVtt(const LineList& source);

/// Where the cues of a WebVTT file go once read: each with its times and
/// its text lines as SRT text (CueTextLine), trimmed, at least one. The
/// texts are valid only during the call.
class CueOutput {
 public:
  virtual ~CueOutput() = default;
  virtual void Cue(const CueTimes& times, std::span<const std::string_view> texts) = 0;
};

/// Reads the cues of the WebVTT `source` into `out`, in order. Comments,
/// styles, regions, header lines, cue settings and blank text lines are
/// left out, and so are cues without text. A line of blanks ends a block as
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

/// What merging a WebVTT file came to.
struct WebVttMerge {
  CondenseCounts counts;
  std::vector<SkippedBlock> skipped;
};

/// Merges the cues ReadWebVttCues reads from `source` into the blocks
/// CondenseLines makes of an SRT file holding the same cues, and hands each
/// to `sink` as it closes; no SRT is made on the way.
/// Throws as ReadWebVttCues does.
WebVttMerge CondenseWebVtt(const LineList& source, BlockSink& sink, const MergeSettings& settings);

/// The merge by the default rule, blocks of `threshold` minutes.
WebVttMerge CondenseWebVtt(const LineList& source, BlockSink& sink, std::int64_t threshold);

}  // namespace kestrum
