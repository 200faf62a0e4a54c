/*
 * Reads 32-bit integers from text and cuts UTF-8 text at positions counted in UTF-16 code units.
 * An integer passes through TryParseInt, which strips blanks, sign and hex prefix, and then
 * ParseDigits, which does the range checks; ParseInt only turns a refusal into an exception. Both
 * cutting functions reduce their request to a half-open range of units and leave the walk to
 * CopyUnits. No state is kept between calls.
 */
#include "core/text/text_helpers.h"

#include <cstdint>

#include "core/base/ascii.h"
#include "core/base/errors.h"
#include "core/base/unicode.h"

namespace kestrum {
namespace {

// Walks `text` by UTF-16 unit, appending to `out` the units with 0-based
// index in [from, to).
std::string CopyUnits(std::string_view text, std::size_t from, std::size_t to) {
  std::string out;
  std::size_t unit = 0;
  for (std::size_t i = 0; i < text.size() && unit < to;) {
    std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(text[i]));
    // A sequence cut off by the end of the text shrinks to the bytes left, so the four-byte decode
    // below never reads past the end.
    if (i + length > text.size()) length = text.size() - i;
    if (length == 4) {
      auto [high, low] = SplitSurrogates(DecodeUtf8(text.data() + i, 4));
      bool takeHigh = unit >= from;
      // With from 1 and to 2, a four-byte character at unit 0 gives only its low half. The high
      // half needs no test against `to`, since the loop condition made it.
      bool takeLow = unit + 1 >= from && unit + 1 < to;
      if (takeHigh && takeLow) {
        out.append(text.substr(i, 4));
      } else if (takeHigh) {
        AppendUtf8(out, high);
      } else if (takeLow) {
        AppendUtf8(out, low);
      }
      unit += 2;
    } else {
      if (unit >= from) out.append(text.substr(i, length));
      unit += 1;
    }
    i += length;
  }
  return out;
}

// Parses the digits after sign and prefix; false when there are none, when
// something else follows, or when the value does not fit.
bool ParseDigits(std::string_view digits, bool hex, bool negative, std::int32_t& value) {
  if (digits.empty()) return false;
  std::uint64_t magnitude = 0;
  int significant = 0;
  for (char c : digits) {
    int digit = hex ? HexDigitValue(c) : DigitValue(c);
    if (digit < 0) return false;
    if (hex) {
      if (magnitude != 0 || digit != 0) ++significant;
      // Leading zeros are not counted, so "$00000000FF" is 255, while a ninth significant digit is
      // refused.
      if (significant > 8) return false;
      magnitude = magnitude * 16 + static_cast<unsigned>(digit);
    } else {
      magnitude = magnitude * 10 + static_cast<unsigned>(digit);
      // Tested after every digit, so the 64-bit sum cannot overflow however long the text is.
      // 2147483648 itself passes here because it is valid after a minus.
      if (magnitude > 2147483648u) return false;
    }
  }
  if (!hex && magnitude == 2147483648u && !negative) return false;
  // Hex digits give a 32-bit pattern read as signed; the sign then wraps.
  auto bits = static_cast<std::uint32_t>(magnitude);
  // Unsigned negation wraps without undefined behaviour: "-$FFFFFFFF" gives 1, and -2147483648
  // keeps its bit pattern.
  if (negative) bits = 0u - bits;
  value = static_cast<std::int32_t>(bits);
  return true;
}

}  // namespace

bool TryParseInt(std::string_view text, std::int32_t& value) {
  std::string_view rest = text;
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  bool negative = false;
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  bool hex = false;
  if (!rest.empty() && (rest.front() == '$' || rest.front() == 'x' || rest.front() == 'X')) {
    hex = true;
    rest.remove_prefix(1);
  } else if (rest.size() > 1 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) {
    hex = true;
    rest.remove_prefix(2);
  }
  return ParseDigits(rest, hex, negative, value);
}

ConvertError ParseIntError(std::string_view text) {
  std::string message = "'";
  message.append(text).append("' is not a valid integer value");
  ConvertError error(message);
  return error;
}

std::int32_t ParseInt(std::string_view text) {
  std::int32_t value = 0;
  if (!TryParseInt(text, value)) throw ParseIntError(text);
  return value;
}

std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (!IsUtf8Continuation(byte)) units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

std::string Utf16Copy(std::string_view text, std::size_t position, std::size_t count) {
  if (position < 1) position = 1;
  std::size_t from = position - 1;
  // Stops at SIZE_MAX, so a huge `count` means "to the end" instead of wrapping to a small bound.
  std::size_t to = count > SIZE_MAX - from ? SIZE_MAX : from + count;
  return CopyUnits(text, from, to);
}

std::string Utf16DropLast(std::string_view text, std::size_t count) {
  std::size_t length = Utf16Length(text);
  // Keeps the subtraction below from wrapping under zero.
  if (length <= count) return {};
  return CopyUnits(text, 0, length - count);
}

}  // namespace kestrum
