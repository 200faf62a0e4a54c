// WebVTT time lines.
#pragma once

#include <optional>
#include <string_view>

#include "core/text/srt_time.h"

namespace kestrum {

/// The times of a WebVTT time line ("[hh:]mm:ss.ttt --> [hh:]mm:ss.ttt",
/// cue settings after it ignored), read as browsers read them; nothing when
/// the line is not one.
std::optional<CueTimes> ParseWebVttTimes(std::string_view line);

/// Whether `line` is a time line as SRT writes it: past its blanks, a time
/// with a comma before its fraction ("00:00:01,000", "1:02,5"), then blanks
/// and the arrow "-->"; what follows the arrow is not looked at.
bool IsSrtStyleTimeLine(std::string_view line);

}  // namespace kestrum
