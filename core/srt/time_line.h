// SRT time lines read by value, as players read them: times with fields of
// any length, other separators and arrows, settings after the end time.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/text/srt_time.h"

namespace kestrum {

/// How a time line departs from "00:01:02,345 --> 00:01:04,000".
enum class TimeLineOddity {
  kNone,
  kNegative,    ///< a time with a minus sign, read as 0
  kSeparators,  ///< blanks inside a time, or an arrow other than " --> "
  kFields,      ///< fields of other lengths, or hours or milliseconds missing
};

/// The times of a time line.
struct TimeLineTimes {
  Milliseconds start = 0;
  Milliseconds end = 0;
  bool startKnown = true;  ///< false when only the end time reads
  /// What was mended: kNone where the fixed places read the same times.
  TimeLineOddity oddity = TimeLineOddity::kNone;
  /// The fixed places read other times than these.
  bool placesDiffer = false;
};

/// The times of the trimmed `line` when it is a time line; nothing when it
/// is not. Times are read by value: "h:m:s[,fraction]" or "m:s[,fraction]",
/// digits of any number (the fraction a decimal fraction of a second), a
/// minus sign making the time 0, an arrow "-->", "->", "-- >", "—>" or "→"
/// between the times and anything after a blank following the end time
/// ignored. A line that only the fixed positions read (an arrow " --> " and
/// an end that converts) is a time line too, with the times they give.
/// `afterNumber`: the line follows a cue's number line, where the end alone,
/// read from the fifth character when there is no arrow, makes it a time
/// line as well.
std::optional<TimeLineTimes> ReadTimeLine(std::string_view line, bool afterNumber);

/// Whether `line` is a cue's number line: a whole number once trimmed, even
/// behind a stray byte-order mark that a doubled mark in the file leaves in
/// the first line.
bool IsCueNumberLine(std::string_view line);

/// Whether `line` is laid out exactly as "00:01:02,345 --> 00:01:04,000"
/// (settings after a blank allowed), where both readings agree.
bool IsUsualTimeLine(std::string_view line);

/// Whether the trimmed `line` can be a cue's number line or a time line at
/// all; false, found cheaply, for most text lines (which start with
/// something a number or a time cannot start with and hold no '>').
bool MayBeCueLine(std::string_view line);

/// How a time that the fixed positions read is written otherwise than
/// "00:01:02,345"; each kind a bit.
enum TimeForm : std::uint8_t {
  kUsualTimeForm = 0,
  kDotBeforeMilliseconds = 1,  ///< "00:01:02.345"
  kNoMilliseconds = 2,         ///< "00:01:02"
  kShortMilliseconds = 4,      ///< "00:01:02,5", "00:01:02.34"
};

/// The forms of `time`, a start or end text as the result copies it
/// (anything after a blank ignored); kUsualTimeForm for a time that does
/// not start with "00:01:02", which is read otherwise or not at all.
std::uint8_t TimeFormOf(std::string_view time);

/// The end text of a time line as the fixed positions take it: after the
/// first " --> ", or from the fifth character without one (`storage` holds
/// it when it cannot be a view into `line`).
std::string_view FixedEndText(std::string_view line, std::string& storage);

}  // namespace kestrum
