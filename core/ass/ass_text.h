// The text of an ASS or SSA event as the lines of a cue.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrum {

/// Whether `text` needs rewriting: it holds an override block or an escape.
bool HasAssMarkup(std::string_view text);

/// Appends to `lines` the lines of the event text `text`, trimmed, empty ones
/// left out: override blocks ("{\i1}") removed, "\N" and "\n" breaking a
/// line, "\h" a blank, drawings ("{\p1}m 0 0 l 10 0{\p0}") dropped. The
/// views point into `scratch`, which is overwritten.
void AppendAssLines(std::string_view text, std::string& scratch,
                    std::vector<std::string_view>& lines);

}  // namespace kestrum
