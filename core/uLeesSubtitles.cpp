/*
 * Converts an SRT time to milliseconds purely by character position, without looking at the
 * separators between the numbers.
 */
#include "uLeesSubtitles.h"

#include <algorithm>
#include <string>

namespace kestrum {
namespace {

constexpr std::size_t kFixedLength = 12;

bool IsAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// The piece at 1-based `position`, `count` characters long. Positions count
// UTF-16 units; in plain ASCII those are bytes.
std::string_view Piece(std::string_view time, bool ascii, std::size_t position, std::size_t count,
                       std::string& storage) {
  // Past the end the piece is empty, where substr could throw.
  if (ascii) return position > time.size() ? std::string_view() : time.substr(position - 1, count);
  // The view returned points into `storage`, so it holds only until the next call with the same
  // string.
  storage = Utf16Copy(time, position, count);
  return storage;
}

}  // namespace

Milliseconds SrtTimeToMs(std::string_view time) {
  // No piece reaches beyond the twelfth character, so later text cannot matter.
  bool ascii = IsAscii(time.substr(0, kFixedLength));
  std::string storage;
  Milliseconds hours = ParseInt(Piece(time, ascii, 1, 2, storage));
  Milliseconds minutes = ParseInt(Piece(time, ascii, 4, 2, storage));
  Milliseconds seconds = ParseInt(Piece(time, ascii, 7, 2, storage));
  std::string millis(Piece(time, ascii, 10, 3, storage));
  // Missing digits are filled on the right, as in a fraction: "00:00:01,5" has "500" and gives
  // 1500 ms.
  millis.append(3 - std::min<std::size_t>(3, Utf16Length(millis)), '0');
  return ((hours * 3600 + minutes * 60 + seconds) * 1000) + ParseInt(millis);
}

}  // namespace kestrum
