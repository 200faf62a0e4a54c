/*
 * Turns time expressions into whole milliseconds, and the root's rate attributes into the timing
 * that frames and ticks are measured by. A text with a colon is parsed as a clock time, any other
 * as an offset. Both parsers cut pieces off the front of the text, and what is left over decides
 * the form or makes the time unreadable. A time that is read lies between 0 and kLastLongTime.
 */
#include "core/ttml/ttml_time.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/base/ascii.h"
#include "core/text/text_helpers.h"

namespace kestrum {
namespace {

// Reads the digits at the start of `text` and takes them off; nothing when
// there are none.
std::optional<std::int64_t> TakeDigits(std::string_view& text) {
  std::size_t count = 0;
  while (count < text.size() && IsDigit(text[count])) ++count;
  // Fifteen digits, leading zeros included, fit 64 bits with room to spare and convert to a double
  // exactly. A longer run is refused and `text` is left as it was.
  if (count == 0 || count > 15) return std::nullopt;
  std::int64_t value = 0;
  for (std::size_t i = 0; i < count; ++i) value = value * 10 + DigitValue(text[i]);
  text.remove_prefix(count);
  return value;
}

bool TakeChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

// A fraction ".ddd" at the start of `text`, taken off; 0 when there is none.
std::optional<double> TakeFraction(std::string_view& text) {
  if (text.empty() || text.front() != '.') return 0.0;
  std::size_t count = 1;
  while (count < text.size() && IsDigit(text[count])) ++count;
  // A full stop without digits after it is an error, unlike a missing fraction, which is 0.
  if (count == 1) return std::nullopt;
  double value = 0;
  std::string digits = "0";
  digits.append(text.substr(0, count));
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  text.remove_prefix(count);
  return value;
}

std::optional<Milliseconds> Rounded(double milliseconds) {
  // The range is tested before rounding because llround gives no defined result for a value that
  // does not fit; the first test also stops NaN, which compares false with both limits.
  if (!std::isfinite(milliseconds) || milliseconds < 0 ||
      milliseconds > static_cast<double>(kLastLongTime)) {
    return std::nullopt;
  }
  return std::llround(milliseconds);
}

// The milliseconds of the fraction of a second `digits` (after its full
// stop or comma), rounded to the nearest, halves up; exact in whole numbers.
std::optional<Milliseconds> FractionMilliseconds(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  Milliseconds milliseconds = 0;
  Milliseconds scale = 100;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (!IsDigit(digits[i])) return std::nullopt;
    // The first three digits weigh 100, 10 and 1, the fourth only rounds, and later ones are
    // merely checked to be digits. "1995" gives 100 + 90 + 9 = 199, then 200; "9996" gives 1000, a
    // full second that the caller's addition carries over.
    if (i < 3) milliseconds += DigitValue(digits[i]) * scale;
    if (i == 3 && DigitValue(digits[i]) >= 5) ++milliseconds;
    scale /= 10;
  }
  return milliseconds;
}

// "seconds[.fraction]" ended: `text` is what follows the whole seconds.
std::optional<Milliseconds> WithFraction(Milliseconds wholeSeconds, std::string_view text,
                                         TtmlOddities& oddities) {
  Milliseconds milliseconds = wholeSeconds * 1000;
  if (!text.empty()) {
    if (text.front() == ',') {
      oddities.Add(TtmlOddity::kCommaFraction);
    } else if (text.front() != '.') {
      return std::nullopt;
    }
    const std::optional<Milliseconds> fraction = FractionMilliseconds(text.substr(1));
    if (!fraction) return std::nullopt;
    milliseconds += *fraction;
  }
  // Tested after the fraction is added, since that can push a time just below the limit past it.
  if (milliseconds > kLastLongTime) return std::nullopt;
  return milliseconds;
}

// "frames[.subframes]" after the whole seconds, each count past its rate
// read as the last one.
std::optional<Milliseconds> WithFrames(Milliseconds wholeSeconds, std::string_view text,
                                       const TtmlTiming& timing, TtmlOddities& oddities) {
  auto frames = TakeDigits(text);
  if (!frames) return std::nullopt;
  double subFrames = 0;
  if (TakeChar(text, '.')) {
    auto sub = TakeDigits(text);
    if (!sub) return std::nullopt;
    subFrames = static_cast<double>(*sub);
  }
  if (!text.empty()) return std::nullopt;
  // Frames are counted from 0 against the rate as named, but last as long as the multiplied rate
  // says. At 30 frames a second, "00:00:01:30" becomes frame 29: 1000 + 29 * 1000 / 30, rounded to
  // 1967 ms. With a sub-frame rate of 1 the last sub-frame is 0.
  const double lastFrame = std::ceil(timing.framesPerSecond) - 1;
  const double lastSubFrame = std::ceil(timing.subFrameRate) - 1;
  auto frameCount = static_cast<double>(*frames);
  if (frameCount > lastFrame || subFrames > lastSubFrame) {
    oddities.Add(TtmlOddity::kFrameOutOfRange);
    frameCount = std::min(frameCount, lastFrame);
    subFrames = std::min(subFrames, lastSubFrame);
  }
  return Rounded(static_cast<double>(wholeSeconds) * 1000 +
                 (frameCount + subFrames / timing.subFrameRate) * 1000 / timing.frameRate);
}

std::optional<Milliseconds> ParseClockTime(std::string_view text, const TtmlTiming& timing,
                                           TtmlOddities& oddities) {
  auto first = TakeDigits(text);
  if (!first || !TakeChar(text, ':')) return std::nullopt;
  auto second = TakeDigits(text);
  if (!second) return std::nullopt;
  if (!TakeChar(text, ':')) {
    // Minutes and seconds, as lyric files write them.
    if (*second > 59) return std::nullopt;
    oddities.Add(TtmlOddity::kNoHours);
    if (*first > kMostLongHours) return std::nullopt;
    // "3:58.640" is 3 * 60 + 58 = 238 seconds, so 238640 ms.
    return WithFraction(*first * 60 + *second, text, oddities);
  }
  if (*first > kMostLongHours || *second > 59) return std::nullopt;
  auto seconds = TakeDigits(text);
  // A count of 60 is let through and simply runs on: "00:00:60" is 60000 ms, the same as
  // "00:01:00".
  if (!seconds || *seconds > 60) return std::nullopt;
  const Milliseconds wholeSeconds = (*first * 60 + *second) * 60 + *seconds;
  if (TakeChar(text, ':')) return WithFrames(wholeSeconds, text, timing, oddities);
  return WithFraction(wholeSeconds, text, oddities);
}

std::optional<double> UnitInMilliseconds(std::string_view unit, const TtmlTiming& timing) {
  if (unit == "h") return 3600000.0;
  if (unit == "m") return 60000.0;
  if (unit == "s") return 1000.0;
  if (unit == "ms") return 1.0;
  if (unit == "f") return 1000 / timing.frameRate;
  if (unit == "t") return 1000 / timing.tickRate;
  return std::nullopt;
}

std::optional<Milliseconds> ParseOffsetTime(std::string_view text, const TtmlTiming& timing,
                                            TtmlOddities& oddities) {
  auto count = TakeDigits(text);
  if (!count) return std::nullopt;
  auto fraction = TakeFraction(text);
  if (!fraction) return std::nullopt;
  std::optional<double> unit;
  if (text.empty()) {
    oddities.Add(TtmlOddity::kBareSeconds);
    unit = 1000.0;
  } else {
    // The whole rest must be the unit, so "ms" is not taken for "m", and a blank before the unit
    // makes the time unreadable.
    unit = UnitInMilliseconds(text, timing);
  }
  if (!unit) return std::nullopt;
  // Rounded once, after the unit is applied, so that "1.5h" keeps its fraction: 1.5 * 3600000 =
  // 5400000 ms.
  return Rounded((static_cast<double>(*count) + *fraction) * *unit);
}

// A positive rate, or nothing.
std::optional<double> ReadRate(std::string_view text) {
  text = TrimBlanks(text);
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the text, so "25fps" is no rate. Writing the test as !(value > 0) refuses
  // NaN too, and keeps zero out of the divisions by these rates.
  if (error != std::errc() || end != text.data() + text.size() || !(value > 0)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

TtmlTiming ReadTtmlTiming(std::string_view frameRate, std::string_view multiplier,
                          std::string_view subFrameRate, std::string_view tickRate) {
  TtmlTiming timing;
  const std::optional<double> namedFrameRate = ReadRate(frameRate);
  // framesPerSecond keeps the named rate while the multiplier below changes only frameRate: 30
  // with "1000 1001" counts 30 frames to a second but times them at about 29.97.
  if (namedFrameRate) timing.frameRate = timing.framesPerSecond = *namedFrameRate;
  if (std::size_t blank = multiplier.find(' '); blank != std::string_view::npos) {
    auto numerator = ReadRate(multiplier.substr(0, blank));
    auto denominator = ReadRate(multiplier.substr(blank + 1));
    // Both halves must be readable, or the multiplier is ignored as a whole.
    if (numerator && denominator) timing.frameRate *= *numerator / *denominator;
  }
  if (auto rate = ReadRate(subFrameRate)) timing.subFrameRate = *rate;
  if (auto rate = ReadRate(tickRate)) {
    timing.tickRate = *rate;
  } else if (namedFrameRate) {
    // Needs the multiplier and the sub-frame rate already applied: 25 frames of 2 sub-frames make
    // 50 ticks a second, 20 ms each.
    timing.tickRate = timing.frameRate * timing.subFrameRate;
  }
  return timing;
}

std::optional<Milliseconds> ParseTtmlTime(std::string_view text, const TtmlTiming& timing,
                                          TtmlOddities& oddities) {
  text = TrimBlanks(text);
  // Gathered apart from the caller's set, because the parsers note an oddity before they know
  // whether the rest of the text can be read.
  TtmlOddities found;
  const std::optional<Milliseconds> time = text.find(':') != std::string_view::npos
                                               ? ParseClockTime(text, timing, found)
                                               : ParseOffsetTime(text, timing, found);
  if (time) oddities.bits |= found.bits;
  return time;
}

std::optional<Milliseconds> ParseTtmlTime(std::string_view text, const TtmlTiming& timing) {
  TtmlOddities oddities;
  return ParseTtmlTime(text, timing, oddities);
}

}  // namespace kestrum
