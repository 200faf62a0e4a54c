// The text of an ASS or SSA event as the lines of a cue.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestrum {

/// Appends to `lines` the lines of the event text `text`, trimmed, empty ones
/// left out: override blocks ("{\i1}") removed, "\N" and "\n" breaking a
/// line, "\h" a blank, drawings ("{\p1}m 0 0 l 10 0{\p0}") dropped. A '<' or
/// '&', which ASS shows as text, goes in as SRT text carries text
/// (AppendPlainTextAsSrt: "&lt;", and "&amp;" before what reads as a
/// reference), so that "<i>" in an event never becomes a tag. Returns
/// whether the views point into `text` itself (it held nothing to rewrite);
/// otherwise they point into `scratch`, which is overwritten.
bool AppendAssLines(std::string_view text, std::string& scratch,
                    std::vector<std::string_view>& lines);

}  // namespace kestrum
