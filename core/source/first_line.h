// The first line of a source that says anything: what most formats are
// told by.
#pragma once

#include <string_view>

#include "core/source/line_list.h"
#include "core/text/text_helpers.h"

namespace kestrum {

/// Reads `lines` up to the first line that is not blank and returns it
/// trimmed; empty when every line is blank. `lines` goes on after it.
inline std::string_view FirstLineNotBlank(LineList::Reader& lines) {
  while (!lines.AtEnd()) {
    const std::string_view line = TrimBlanks(lines.Next());
    if (!line.empty()) return line;
  }
  return {};
}

}  // namespace kestrum
