// The ASCII character classes and conversions the whole program shares:
// names, tags and numbers in files and on the command line are ASCII, so
// these never look at a byte beyond it. Inline, as the readers and writers
// call them on every byte.
#pragma once

#include <string>
#include <string_view>

namespace kestrum {

/// Whether `c` is a blank as the readers trim it: a control character or a
/// space (every byte up to 0x20).
constexpr bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

/// Whether `text` holds blanks only.
constexpr bool IsBlankLine(std::string_view text) {
  for (char c : text) {
    if (!IsBlank(c)) return false;
  }
  return true;
}

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// The value of the decimal digit `c`; -1 when it is none.
constexpr int DigitValue(char c) { return IsDigit(c) ? c - '0' : -1; }

/// The value of the hexadecimal digit `c` in either case; -1 when it is none.
constexpr int HexDigitValue(char c) {
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return DigitValue(c);
}

/// The upper-case hexadecimal digit of `value`, 0 to 15.
constexpr char HexDigit(unsigned value) { return "0123456789ABCDEF"[value & 0x0F]; }

/// `c` with an ASCII capital made small; every other byte as it is.
constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// `text` with its ASCII capitals made small.
inline std::string AsciiLowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = AsciiLower(c);
  return lowered;
}

/// Whether `a` and `b` are the same but for the case of ASCII letters.
constexpr bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

}  // namespace kestrum
