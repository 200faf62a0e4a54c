// The merge's errors, raised with the line of the source they come from and
// what the layout there most likely means. Only a failing merge builds them.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/source/line_list.h"

namespace kestrum {

/// Throws the ConvertError of SrtTimeToMs for `time`, taken from
/// `timeLine` (trimmed), which is line `line` of the source (from 1).
[[noreturn]] void ThrowBadTime(std::string_view time, std::string_view timeLine, std::int64_t line);

/// Throws the ListIndexError of a source that ends right after the line
/// `lines` read last, which was read as the number line of a cue.
[[noreturn]] void ThrowCueCutOff(const LineList::Reader& lines);

}  // namespace kestrum
