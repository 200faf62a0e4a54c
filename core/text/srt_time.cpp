#include "core/text/srt_time.h"

#include <algorithm>
#include <string>

#include "core/base/ascii.h"
#include "core/base/unicode.h"
#include "core/text/text_helpers.h"

namespace kestrum {
namespace {

constexpr std::size_t kFixedLength = 12;

// The piece at 1-based `position`, `count` characters long. Positions count
// UTF-16 units; in plain ASCII those are bytes.
std::string_view Piece(std::string_view time, bool ascii, std::size_t position, std::size_t count,
                       std::string& storage) {
  if (ascii) return position > time.size() ? std::string_view() : time.substr(position - 1, count);
  storage = Utf16Copy(time, position, count);
  return storage;
}

void TwoDigits(std::int64_t value, char* out) {
  out[0] = static_cast<char>('0' + value / 10);
  out[1] = static_cast<char>('0' + value % 10);
}

// The common stamp, plain digits at every fixed position, read directly;
// it gives what the piece-by-piece conversion gives.
bool ReadPlainDigits(std::string_view time, Milliseconds& ms) {
  constexpr std::size_t kDigitAt[] = {0, 1, 3, 4, 6, 7, 9, 10, 11};
  if (time.size() < kFixedLength) return false;
  for (std::size_t at : kDigitAt) {
    if (!IsDigit(time[at])) return false;
  }
  auto number = [time](std::size_t at, std::size_t count) {
    Milliseconds value = 0;
    for (std::size_t i = at; i < at + count; ++i) value = value * 10 + (time[i] - '0');
    return value;
  };
  ms = ((number(0, 2) * 3600 + number(3, 2) * 60 + number(6, 2)) * 1000) + number(9, 3);
  return true;
}

// Converts the pieces in order; the first that is not a number is handed
// to `bad` and ends the conversion.
template <typename Bad>
std::optional<Milliseconds> ConvertPieces(std::string_view time, Bad bad) {
  bool ascii = IsAscii(time.substr(0, kFixedLength));
  std::string storage;
  Milliseconds values[3];
  constexpr std::size_t kPositions[] = {1, 4, 7};
  for (std::size_t i = 0; i < 3; ++i) {
    std::string_view piece = Piece(time, ascii, kPositions[i], 2, storage);
    std::int32_t value = 0;
    if (!TryParseInt(piece, value)) {
      bad(piece);
      return std::nullopt;
    }
    values[i] = value;
  }
  std::string millis(Piece(time, ascii, 10, 3, storage));
  millis.append(3 - std::min<std::size_t>(3, Utf16Length(millis)), '0');
  std::int32_t ms = 0;
  if (!TryParseInt(millis, ms)) {
    bad(millis);
    return std::nullopt;
  }
  return ((values[0] * 3600 + values[1] * 60 + values[2]) * 1000) + ms;
}

}  // namespace

Milliseconds SrtTimeToMs(std::string_view time) {
  if (std::optional<Milliseconds> ms = TrySrtTimeToMs(time)) return *ms;
  throw SrtTimeError(time);
}

std::optional<Milliseconds> TrySrtTimeToMs(std::string_view time) {
  if (Milliseconds ms = 0; ReadPlainDigits(time, ms)) return ms;
  return ConvertPieces(time, [](std::string_view) {});
}

ConvertError SrtTimeError(std::string_view time) {
  std::string piece;
  ConvertPieces(time, [&piece](std::string_view bad) { piece = bad; });
  return ParseIntError(piece);
}

std::optional<Milliseconds> TryBlockTimeToMs(std::string_view time) {
  // Only FormatLongSrtTime's layout: no stamp the fixed positions read has it.
  std::size_t digits = 0;
  while (digits < time.size() && IsDigit(time[digits])) ++digits;
  if (digits < 3 || digits > 9 || time.size() < digits + 10 || time[digits] != ':' ||
      time[digits + 3] != ':' || time[digits + 6] != ',') {
    return TrySrtTimeToMs(time);
  }
  // The hours' last two digits read at the fixed positions with the rest.
  std::optional<Milliseconds> rest = TrySrtTimeToMs(time.substr(digits - 2));
  if (!rest) return std::nullopt;
  Milliseconds hundreds = 0;
  for (char c : time.substr(0, digits - 2)) hundreds = hundreds * 10 + (c - '0');
  return hundreds * kMsPerHundredHours + *rest;
}

std::size_t FormatLongSrtTime(Milliseconds time, char* out) {
  if (time <= kLastSrtTime) {
    FormatSrtTime(time, out);
    return kSrtTimeLength;
  }
  // The hours past the last two, then the usual stamp of what is left.
  const std::string hundreds = std::to_string(time / kMsPerHundredHours);
  std::copy(hundreds.begin(), hundreds.end(), out);
  FormatSrtTime(time % kMsPerHundredHours, out + hundreds.size());
  return hundreds.size() + kSrtTimeLength;
}

void FormatSrtTime(Milliseconds time, char* out) {
  const Milliseconds seconds = time / 1000;
  TwoDigits(seconds / 3600, out);
  out[2] = ':';
  TwoDigits(seconds / 60 % 60, out + 3);
  out[5] = ':';
  TwoDigits(seconds % 60, out + 6);
  out[8] = ',';
  const Milliseconds ms = time % 1000;
  out[9] = static_cast<char>('0' + ms / 100);
  TwoDigits(ms % 100, out + 10);
}

}  // namespace kestrum
