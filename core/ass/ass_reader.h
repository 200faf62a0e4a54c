// Reading ASS and SSA files: the Dialogue events of their [Events] section
// become the cues of the merge.
#pragma once

#include "core/merge/block_sink.h"
#include "core/merge/merge_settings.h"
#include "core/merge/source_merge.h"
#include "core/source/line_list.h"
#include "core/source/read_settings.h"

namespace kestrum {

/// Whether `source` reads as ASS or SSA: its first line that is not blank
/// is "[Script Info]" (in any case).
bool ReadsAsAss(const LineList& source);

/// Merges the Dialogue events of `source` into blocks as `settings` say and
/// hands each to `sink` as it closes. Only the [Events] section is read;
/// its fields are found by its last Format line (without one, the usual
/// Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect,
/// Text); times are h:mm:ss.cc; the Text field is the rest of the line,
/// commas and all. Comment lines and every other section ([Fonts] and
/// [Graphics] of any size included) are passed over. Events out of order
/// are sorted by their start, with one warning. An event that cannot be
/// read is skipped.
/// Throws FormatError when there is no [Events] section or its Format line
/// lacks Start, End or Text, and AllBlocksSkippedError when events were
/// skipped and none was read.
SourceMerge CondenseAss(const LineList& source, BlockSink& sink, const MergeSettings& settings,
                        const ReadSettings& read);

}  // namespace kestrum
