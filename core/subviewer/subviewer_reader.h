// Reading SubViewer 2 files: a header of tags ("[INFORMATION]", "[TITLE]",
// ...), then cues of a time line "00:00:01.00,00:00:03.50" and a text line
// whose "[br]" breaks it.
#pragma once

#include "core/merge/block_sink.h"
#include "core/merge/merge_settings.h"
#include "core/merge/source_merge.h"
#include "core/source/line_list.h"
#include "core/source/read_settings.h"

namespace kestrum {

/// Whether `source` reads as SubViewer: its first line that is not blank is
/// "[INFORMATION]" (in any case), or the first that is neither blank nor a
/// tag is a SubViewer time line, two times with hundredths
/// ("hh:mm:ss.cc") and a comma between them.
bool ReadsAsSubViewer(const LineList& source);

/// Merges the cues of `source` into blocks as `settings` say and hands each
/// to `sink` as it closes. Tag lines outside cues are passed over; a cue is a
/// time line and the text lines up to an empty line (or the next time
/// line), "[br]" a line break. A block of other lines is skipped.
/// Throws AllBlocksSkippedError when blocks were skipped and no cue read.
SourceMerge CondenseSubViewer(const LineList& source, BlockSink& sink,
                              const MergeSettings& settings, const ReadSettings& read);

}  // namespace kestrum
