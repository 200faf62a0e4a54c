// Reading the formats whose cues are blocks of lines: a time line, then the
// cue's text lines up to an empty line (SBV, SubViewer).
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/merge/block_sink.h"
#include "core/merge/merge_settings.h"
#include "core/merge/source_merge.h"
#include "core/source/line_list.h"
#include "core/text/srt_time.h"

namespace kestrum {

/// What sets one such format apart.
struct TimedBlockFormat {
  /// The times of a time line; nothing for any other line.
  std::optional<CueTimes> (*times)(std::string_view line);
  /// Adds the texts of one of a cue's text lines, trimmed, to `texts`.
  void (*addText)(std::string_view line, std::vector<std::string_view>& texts);
  /// Whether a line outside every cue is passed over without a word (a
  /// header's tag); null when none is.
  bool (*quiet)(std::string_view line);
  /// What a cue looks like, for the error of a file whose every block was
  /// skipped.
  std::string_view hint;
};

/// Merges the cues of `source`, read in `format`, into blocks handed to
/// `sink` as they close. A block that does not start with a time line is
/// skipped with its reason; a cue timed past kLastSrtTime is written with
/// more hour digits; a cue without text is a cue, as in SRT. Throws AllBlocksSkippedError when
/// blocks were skipped and no cue was read.
SourceMerge CondenseTimedBlocks(const LineList& source, BlockSink& sink,
                                const MergeSettings& settings, const TimedBlockFormat& format);

}  // namespace kestrum
