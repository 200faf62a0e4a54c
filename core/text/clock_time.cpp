/*
 * Parses clock times strictly from left to right: Digits and Skip share one position, each moving
 * it past what it accepts, and the first mismatch rejects the whole text. A pair is two such times
 * around a comma.
 */
#include "core/text/clock_time.h"

#include "core/text/text_helpers.h"

namespace kestrum {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads 1 to `most` digits at `pos`, moving past them.
std::optional<Milliseconds> Digits(std::string_view text, std::size_t& pos, std::size_t most,
                                   int* count = nullptr) {
  Milliseconds value = 0;
  std::size_t read = 0;
  // A digit beyond `most` is left unread, so the separator or end expected next fails:
  // "0:001:02.3" is no time.
  while (pos < text.size() && IsDigit(text[pos]) && read < most) {
    value = value * 10 + (text[pos] - '0');
    ++pos;
    ++read;
  }
  if (read == 0) return std::nullopt;
  if (count != nullptr) *count = static_cast<int>(read);
  return value;
}

bool Skip(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

std::optional<ClockTime> ParseClockTime(std::string_view text) {
  text = TrimBlanks(text);
  std::size_t pos = 0;
  const auto hours = Digits(text, pos, 6);
  if (!hours || !Skip(text, pos, ':')) return std::nullopt;
  const auto minutes = Digits(text, pos, 2);
  if (!minutes || !Skip(text, pos, ':')) return std::nullopt;
  const auto seconds = Digits(text, pos, 2);
  if (!seconds || !Skip(text, pos, '.')) return std::nullopt;
  int digits = 0;
  auto fraction = Digits(text, pos, 3, &digits);
  if (!fraction || pos != text.size()) return std::nullopt;
  // Scales the fraction to milliseconds: "5" becomes 500 and "34" becomes 340, so "0:01:02.34"
  // gives 62340 with `digits` still 2.
  for (int d = digits; d < 3; ++d) *fraction *= 10;
  return ClockTime{((*hours * 60 + *minutes) * 60 + *seconds) * 1000 + *fraction, digits};
}

std::optional<ClockTimes> ParseClockTimePair(std::string_view line) {
  // A second comma ends up in the end text, which then does not parse.
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto start = ParseClockTime(line.substr(0, comma));
  if (!start) return std::nullopt;
  const auto end = ParseClockTime(line.substr(comma + 1));
  if (!end) return std::nullopt;
  return ClockTimes{*start, *end};
}

}  // namespace kestrum
