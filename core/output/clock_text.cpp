/*
 * Turns milliseconds into clock text: ClockOf splits a time into a sign and whole units, and the
 * two public functions differ in padding and in whether zero hours are shown.
 */
#include "core/output/clock_text.h"

namespace kestrum {
namespace {

struct Clock {
  std::string sign;
  Milliseconds hours;
  int minutes;
  int seconds;
};

Clock ClockOf(Milliseconds time) {
  Clock clock{time < 0 ? "-" : "", 0, 0, 0};
  // The sign comes off first and part seconds are cut, not rounded: 65999 gives 1 minute 5
  // seconds.
  const Milliseconds seconds = (time < 0 ? -time : time) / 1000;
  clock.hours = seconds / 3600;
  clock.minutes = static_cast<int>(seconds / 60 % 60);
  clock.seconds = static_cast<int>(seconds % 60);
  return clock;
}

// Pads but never cuts: 5 gives "05", 100 hours stay "100".
std::string TwoDigits(Milliseconds value) {
  std::string digits = std::to_string(value);
  if (digits.size() < 2) digits.insert(digits.begin(), '0');
  return digits;
}

}  // namespace

std::string ClockText(Milliseconds time) {
  const Clock clock = ClockOf(time);
  return clock.sign + TwoDigits(clock.hours) + ":" + TwoDigits(clock.minutes) + ":" +
         TwoDigits(clock.seconds);
}

std::string ChapterClockText(Milliseconds time) {
  const Clock clock = ClockOf(time);
  // 65000 gives "1:05" here, "00:01:05" from ClockText.
  if (clock.hours == 0) {
    return clock.sign + std::to_string(clock.minutes) + ":" + TwoDigits(clock.seconds);
  }
  return clock.sign + std::to_string(clock.hours) + ":" + TwoDigits(clock.minutes) + ":" +
         TwoDigits(clock.seconds);
}

}  // namespace kestrum
