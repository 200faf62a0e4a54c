#include "core/webvtt/webvtt_time.h"

#include <cstdint>

#include "core/base/ascii.h"

namespace kestrum {
namespace {

// Blanks a time line may hold around its times.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\f'; }

class TimeLineReader {
 public:
  explicit TimeLineReader(std::string_view line) : line_(line) {}

  void SkipSpaces() {
    while (pos_ < line_.size() && IsSpace(line_[pos_])) ++pos_;
  }

  bool Take(std::string_view expected) {
    if (line_.substr(pos_).starts_with(expected)) {
      pos_ += expected.size();
      return true;
    }
    return false;
  }

  // A run of digits: its value (held below overflow) and its length.
  struct Digits {
    std::uint64_t value = 0;
    std::size_t count = 0;
  };
  Digits TakeDigits() {
    Digits digits;
    while (pos_ < line_.size() && IsDigit(line_[pos_])) {
      if (digits.value <= kMostLongHours) digits.value = digits.value * 10 + (line_[pos_] - '0');
      ++digits.count;
      ++pos_;
    }
    return digits;
  }

  bool At(char c) const { return pos_ < line_.size() && line_[pos_] == c; }

  // A time stamp: hours are there when the first number has other than
  // two digits or is above 59, or when three numbers are given.
  std::optional<Milliseconds> Timestamp() {
    if (pos_ >= line_.size() || !IsDigit(line_[pos_])) return std::nullopt;
    Digits first = TakeDigits();
    const bool hoursFirst = first.count != 2 || first.value > 59;
    if (!Take(":")) return std::nullopt;
    Digits second = TakeDigits();
    if (second.count != 2) return std::nullopt;
    Digits hours{};
    Digits minutes = first;
    Digits seconds = second;
    if (hoursFirst || At(':')) {
      if (!Take(":")) return std::nullopt;
      seconds = TakeDigits();
      if (seconds.count != 2) return std::nullopt;
      hours = first;
      minutes = second;
    }
    if (!Take(".")) return std::nullopt;
    Digits fraction = TakeDigits();
    if (fraction.count != 3) return std::nullopt;
    if (minutes.value > 59 || seconds.value > 59) return std::nullopt;
    const std::uint64_t ms =
        ((hours.value * 60 + minutes.value) * 60 + seconds.value) * 1000 + fraction.value;
    return static_cast<Milliseconds>(ms);
  }

 private:
  std::string_view line_;
  std::size_t pos_ = 0;
};

}  // namespace

std::optional<CueTimes> ParseWebVttTimes(std::string_view line) {
  TimeLineReader reader(line);
  reader.SkipSpaces();
  std::optional<Milliseconds> start = reader.Timestamp();
  if (!start) return std::nullopt;
  reader.SkipSpaces();
  if (!reader.Take("-->")) return std::nullopt;
  reader.SkipSpaces();
  std::optional<Milliseconds> end = reader.Timestamp();
  if (!end) return std::nullopt;
  // What follows is cue settings, which an SRT file has no place for.
  return CueTimes{*start, *end};
}

bool IsSrtStyleTimeLine(std::string_view line) {
  TimeLineReader reader(line);
  reader.SkipSpaces();
  if (reader.TakeDigits().count == 0 || !reader.Take(":") || reader.TakeDigits().count == 0) {
    return false;
  }
  if (reader.Take(":") && reader.TakeDigits().count == 0) return false;
  if (!reader.Take(",") || reader.TakeDigits().count == 0) return false;
  reader.SkipSpaces();
  return reader.Take("-->");
}

}  // namespace kestrum
