// Text helpers shared by the whole program.
//
// Text is held as UTF-8. Lengths and positions the user can observe count
// UTF-16 code units (a character outside the BMP counts two); the helpers
// here that cut by position do that counting, so callers never see bytes.
// A cut through the middle of a surrogate pair keeps the lone half, encoded
// the generalised-UTF-8 way (three bytes), exactly as a UTF-16 string would.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/base/ascii.h"
#include "core/base/errors.h"

namespace kestrum {

/// Removes every code unit at or below U+0020 from both ends. (Inline: the
/// merge trims every line it reads.)
inline std::string_view TrimBlanks(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.substr(begin, end - begin);
}

/// Converts `text` to a 32-bit integer (decimal, or hex after "$", "x" or
/// "0x"); throws ConvertError "'<text>' is not a valid integer value".
std::int32_t ParseInt(std::string_view text);

/// The error ParseInt raises for `text`.
ConvertError ParseIntError(std::string_view text);

/// The syntax of ParseInt; returns false instead of throwing.
bool TryParseInt(std::string_view text, std::int32_t& value);

/// Number of UTF-16 code units that encode `text`.
std::size_t Utf16Length(std::string_view text);

/// The `count` UTF-16 code units of `text` starting at 1-based `position`;
/// cut short at the end, empty when `position` lies past it.
std::string Utf16Copy(std::string_view text, std::size_t position, std::size_t count);

/// `text` without its last `count` UTF-16 code units (empty when shorter).
std::string Utf16DropLast(std::string_view text, std::size_t count);

}  // namespace kestrum
