// Code points and their UTF-8 and UTF-16 forms: the small conversions the
// loader, the decoders, the merge and the platform layer share. They trust
// their input (the strict check is ValidateUtf8's job) and keep a lone
// surrogate in its three-byte form, as file names and cut text need.
// Inline where they sit on a per-character path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestrum {

/// The largest code point, U+10FFFF.
inline constexpr char32_t kMaxCodePoint = 0x10FFFF;

/// Whether `code` is a UTF-16 surrogate (U+D800..U+DFFF).
constexpr bool IsSurrogate(char32_t code) { return code >= 0xD800 && code < 0xE000; }

/// Whether `unit` is the first half of a surrogate pair (U+D800..U+DBFF).
constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; }

/// Whether `unit` is the second half of a surrogate pair (U+DC00..U+DFFF).
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

struct SurrogatePair {
  char16_t high;
  char16_t low;
};

/// The two UTF-16 units of `code`, which lies above U+FFFF.
constexpr SurrogatePair SplitSurrogates(char32_t code) {
  code -= 0x10000;
  return {static_cast<char16_t>(0xD800 + (code >> 10)),
          static_cast<char16_t>(0xDC00 + (code & 0x3FF))};
}

/// The code point of the surrogate pair `high`, `low`.
constexpr char32_t JoinSurrogates(char32_t high, char32_t low) {
  return 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00);
}

/// Whether every byte of `text` is ASCII; there a byte is a UTF-16 unit.
inline bool IsAscii(std::string_view text) {
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

/// Whether `byte` continues a UTF-8 sequence (10xxxxxx) rather than
/// starting one.
constexpr bool IsUtf8Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

/// The length in bytes of the UTF-8 sequence that starts with `lead`:
/// 1 below 0x80, then 2, 3 or 4 by the lead's high bits.
constexpr std::size_t Utf8SequenceLength(unsigned char lead) {
  return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

/// The code point of the `length`-byte UTF-8 sequence at `p`, read without
/// checking it (a single byte is its own value).
constexpr char32_t DecodeUtf8(const char* p, std::size_t length) {
  auto byte = [p](std::size_t i) {
    return static_cast<char32_t>(static_cast<unsigned char>(p[i]));
  };
  if (length == 1) return byte(0);
  char32_t code = byte(0) & (0x7Fu >> length);
  for (std::size_t k = 1; k < length; ++k) code = (code << 6) | (byte(k) & 0x3F);
  return code;
}

/// Writes the UTF-8 form of `code` (at most four bytes) at `out` and
/// returns the end of what it wrote.
inline char* EncodeUtf8(char32_t code, char* out) {
  auto put = [&out](char32_t value) { *out++ = static_cast<char>(value); };
  if (code < 0x80) {
    put(code);
  } else if (code < 0x800) {
    put(0xC0 | (code >> 6));
    put(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    put(0xE0 | (code >> 12));
    put(0x80 | ((code >> 6) & 0x3F));
    put(0x80 | (code & 0x3F));
  } else {
    put(0xF0 | (code >> 18));
    put(0x80 | ((code >> 12) & 0x3F));
    put(0x80 | ((code >> 6) & 0x3F));
    put(0x80 | (code & 0x3F));
  }
  return out;
}

/// Appends the UTF-8 form of `code` to `out`.
void AppendUtf8(std::string& out, char32_t code);

/// The code unit of `unitSize` bytes (1, 2 or 4) at `p`, in the byte order
/// `bigEndian` says. With constant arguments it compiles to one load.
inline std::uint32_t UnitAt(const unsigned char* p, std::size_t unitSize, bool bigEndian) {
  std::uint32_t unit = 0;
  for (std::size_t k = 0; k < unitSize; ++k)
    unit = (unit << 8) | p[bigEndian ? k : unitSize - 1 - k];
  return unit;
}

/// `text` with each NUL shown as the symbol for NUL (U+2400), so that a
/// terminal or a message box neither ends nor hides what follows it.
std::string NulsShown(std::string_view text);

}  // namespace kestrum
