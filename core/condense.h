// Merging the cues of an SRT file into long blocks.
#pragma once

#include <cstdint>

#include "line_list.h"

namespace kestrum {

struct CondenseCounts {
  std::int32_t cues = 0;
  std::int32_t blocks = 0;
};

/// Merges the cues of `source` into blocks that close with the first cue
/// ending after each next multiple of `threshold` minutes; `result` is
/// emptied first and receives four lines per block. Throws ConvertError for
/// a bad time and ListIndexError when a time line lies past the end; then
/// `result` keeps the blocks closed so far. `source` and `result` must be
/// different lists.
CondenseCounts CondenseLines(const LineList& source, LineList& result, std::int64_t threshold);

}  // namespace kestrum
