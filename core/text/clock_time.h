// Clock times as the subtitle formats with a decimal fraction write them:
// "0:01:02.34" (ASS, SubViewer) and "0:01:02.345" (SBV).
#pragma once

#include <optional>
#include <string_view>

#include "core/text/srt_time.h"

namespace kestrum {

/// A clock time read, and how many digits its fraction of a second had.
struct ClockTime {
  Milliseconds ms = 0;
  int fractionDigits = 0;
};

/// Reads "h:mm:ss.f": hours of 1 to 6 digits, minutes and seconds of 1 or 2,
/// a full stop, a fraction of 1 to 3 digits (tenths, hundredths or
/// thousandths); blanks around it are left out. Nothing when the text is
/// not one.
std::optional<ClockTime> ParseClockTime(std::string_view text);

/// Two clock times, as in "0:00:01.000,0:00:02.500": split at the first
/// comma. Nothing unless both read.
struct ClockTimes {
  ClockTime start;
  ClockTime end;
};
std::optional<ClockTimes> ParseClockTimePair(std::string_view line);

}  // namespace kestrum
