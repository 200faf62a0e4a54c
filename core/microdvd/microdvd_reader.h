// Reading MicroDVD files: one cue a line, "{start}{end}text", its times in
// frames of the film, "|" breaking its text.
#pragma once

#include <string_view>

#include "core/merge/block_sink.h"
#include "core/merge/merge_settings.h"
#include "core/merge/source_merge.h"
#include "core/source/line_list.h"
#include "core/source/read_settings.h"

namespace kestrum {

/// The frame rate a MicroDVD file is read at when neither it nor the user
/// names one: that of most films.
inline constexpr double kDefaultFrameRate = 23.976;

/// Whether `source` reads as MicroDVD: its first line that is not blank
/// starts with two frame numbers in braces, "{1}{25}" (the second may be
/// empty).
bool ReadsAsMicroDvd(const LineList& source);

/// Merges the cues of `source` into blocks as `settings` say and hands each
/// to `sink` as it closes, their frames counted at `read.frameRate` frames a
/// second; with a rate of 0, at the rate a first cue such as
/// "{1}{1}23.976" names, and without one at kDefaultFrameRate, with a
/// warning. Control codes ("{y:i}", "{c:$0000FF}", "{f:Arial}") are removed.
/// A line that is not a cue is skipped.
/// Throws AllBlocksSkippedError when lines were skipped and no cue read.
SourceMerge CondenseMicroDvd(const LineList& source, BlockSink& sink, const MergeSettings& settings,
                             const ReadSettings& read);

/// Reads a frame rate as written in a file or by the user ("25", "23.976"):
/// above 0 and at most 1000; 0 when `text` is none.
double ParseFrameRate(std::string_view text);

}  // namespace kestrum
