#include "core/ttml/ttml_time.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "core/base/ascii.h"
#include "core/text/text_helpers.h"

namespace kestrum {
namespace {

// The latest time a merged block can be written with: hours have two digits.
constexpr double kLastTime = ((99.0 * 60 + 59) * 60 + 59) * 1000 + 999;

// Reads the digits at the start of `text` and takes them off; nothing when
// there are none.
std::optional<std::int64_t> TakeDigits(std::string_view& text) {
  std::size_t count = 0;
  while (count < text.size() && IsDigit(text[count])) ++count;
  if (count == 0 || count > 15) return std::nullopt;
  std::int64_t value = 0;
  for (std::size_t i = 0; i < count; ++i) value = value * 10 + DigitValue(text[i]);
  text.remove_prefix(count);
  return value;
}

// A fraction ".ddd" at the start of `text`, taken off; 0 when there is none.
std::optional<double> TakeFraction(std::string_view& text) {
  if (text.empty() || text.front() != '.') return 0.0;
  std::size_t count = 1;
  while (count < text.size() && IsDigit(text[count])) ++count;
  if (count == 1) return std::nullopt;
  double value = 0;
  std::string digits = "0";
  digits.append(text.substr(0, count));
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  text.remove_prefix(count);
  return value;
}

std::optional<Milliseconds> Rounded(double milliseconds) {
  if (!std::isfinite(milliseconds) || milliseconds < 0 || milliseconds > kLastTime) {
    return std::nullopt;
  }
  return std::llround(milliseconds);
}

std::optional<Milliseconds> ParseClockTime(std::string_view text, const TtmlTiming& timing) {
  auto hours = TakeDigits(text);
  if (!hours || text.empty() || text.front() != ':') return std::nullopt;
  text.remove_prefix(1);
  auto minutes = TakeDigits(text);
  if (!minutes || *minutes > 59 || text.empty() || text.front() != ':') return std::nullopt;
  text.remove_prefix(1);
  auto seconds = TakeDigits(text);
  if (!seconds || *seconds > 60) return std::nullopt;
  const auto wholeSeconds = static_cast<double>((*hours * 60 + *minutes) * 60 + *seconds);
  if (!text.empty() && text.front() == ':') {
    text.remove_prefix(1);
    auto frames = TakeDigits(text);
    double subFrames = 0;
    if (frames && !text.empty() && text.front() == '.') {
      text.remove_prefix(1);
      auto sub = TakeDigits(text);
      if (!sub) return std::nullopt;
      subFrames = static_cast<double>(*sub) / timing.subFrameRate;
    }
    if (!frames || !text.empty()) return std::nullopt;
    return Rounded(wholeSeconds * 1000 +
                   (static_cast<double>(*frames) + subFrames) * 1000 / timing.frameRate);
  }
  if (text.size() <= 4 && *hours <= 99) {
    // Down to milliseconds ("01:02:03.456"), the usual form, met a million
    // times in a long file: exact in whole numbers.
    Milliseconds milliseconds = ((*hours * 60 + *minutes) * 60 + *seconds) * 1000;
    if (!text.empty()) {
      if (text.size() == 1 || text.front() != '.') return std::nullopt;
      Milliseconds scale = 100;
      for (char c : text.substr(1)) {
        if (!IsDigit(c)) return std::nullopt;
        milliseconds += DigitValue(c) * scale;
        scale /= 10;
      }
    }
    return Rounded(static_cast<double>(milliseconds));
  }
  auto fraction = TakeFraction(text);
  if (!fraction || !text.empty()) return std::nullopt;
  return Rounded((wholeSeconds + *fraction) * 1000);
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

std::optional<Milliseconds> ParseOffsetTime(std::string_view text, const TtmlTiming& timing) {
  auto count = TakeDigits(text);
  if (!count) return std::nullopt;
  auto fraction = TakeFraction(text);
  if (!fraction) return std::nullopt;
  auto unit = UnitInMilliseconds(text, timing);
  if (!unit) return std::nullopt;
  return Rounded((static_cast<double>(*count) + *fraction) * *unit);
}

// A positive rate, or nothing.
std::optional<double> ReadRate(std::string_view text) {
  text = TrimBlanks(text);
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !(value > 0)) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

TtmlTiming ReadTtmlTiming(std::string_view frameRate, std::string_view multiplier,
                          std::string_view subFrameRate, std::string_view tickRate) {
  TtmlTiming timing;
  if (auto rate = ReadRate(frameRate)) timing.frameRate = *rate;
  if (std::size_t blank = multiplier.find(' '); blank != std::string_view::npos) {
    auto numerator = ReadRate(multiplier.substr(0, blank));
    auto denominator = ReadRate(multiplier.substr(blank + 1));
    if (numerator && denominator) timing.frameRate *= *numerator / *denominator;
  }
  if (auto rate = ReadRate(subFrameRate)) timing.subFrameRate = *rate;
  if (auto rate = ReadRate(tickRate)) {
    timing.tickRate = *rate;
  } else if (ReadRate(frameRate)) {
    timing.tickRate = timing.frameRate * timing.subFrameRate;
  }
  return timing;
}

std::optional<Milliseconds> ParseTtmlTime(std::string_view text, const TtmlTiming& timing) {
  text = TrimBlanks(text);
  if (text.find(':') != std::string_view::npos) return ParseClockTime(text, timing);
  return ParseOffsetTime(text, timing);
}

}  // namespace kestrum
