// A source merged into a line list, for tests that look at the result as a
// whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/source/line_list.h"
#include "core/srt/srt_reader.h"
#include "support/line_lists.h"

namespace kestrum::testing {

struct Merged {
  std::vector<std::string> lines;
  std::int32_t cues;
  std::int32_t blocks;
};

/// `text` loaded as from a file and merged as `settings` say.
inline Merged Condense(std::string_view text, const MergeSettings& settings) {
  LineList result;
  CondenseCounts counts = CondenseLines(Loaded(text), result, settings);
  return {LinesOf(result), counts.cues, counts.blocks};
}

/// `text` loaded as from a file and merged at `threshold` minutes.
inline Merged Condense(std::string_view text, std::int64_t threshold = 10) {
  return Condense(text, MergeSettings{.threshold = threshold});
}

}  // namespace kestrum::testing
