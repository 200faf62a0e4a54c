// Times written as a reader sees them on a clock.
#pragma once

#include <string>
#include <string_view>

#include "core/text/srt_time.h"

namespace kestrum {

/// "hh:mm:ss", seconds rounded down; more hour digits past 99 hours.
std::string ClockText(Milliseconds time);

/// "m:ss" below an hour, "h:mm:ss" from one on, seconds rounded down: the
/// times video sites read chapters by ("0:00", "10:02", "1:20:00").
std::string ChapterClockText(Milliseconds time);

/// What stands between the start and the end of a block's times: " – ".
inline constexpr std::string_view kTimeSpanDash = " \xE2\x80\x93 ";

}  // namespace kestrum
