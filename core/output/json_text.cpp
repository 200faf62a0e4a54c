#include "core/output/json_text.h"

#include <cstdint>
#include <cstring>

namespace kestrum {
namespace {

constexpr std::string_view kReplacement = "\\ufffd";
constexpr std::string_view kHexDigits = "0123456789abcdef";

void AppendUnicodeEscape(std::uint32_t unit, std::string& out) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHexDigits[(unit >> shift) & 0xF];
}

// The escape of an ASCII byte, or empty when it stands for itself.
std::string_view AsciiEscape(unsigned char byte) {
  switch (byte) {
    case '"':
      return "\\\"";
    case '\\':
      return "\\\\";
    case '\n':
      return "\\n";
    case '\r':
      return "\\r";
    case '\t':
      return "\\t";
    default:
      return {};
  }
}

constexpr std::uint64_t kEach(unsigned char byte) { return 0x0101010101010101ULL * byte; }

// Whether some byte of `bytes` is zero: exact about whether one is.
constexpr std::uint64_t ZeroByte(std::uint64_t bytes) {
  return (bytes - kEach(0x01)) & ~bytes & kEach(0x80);
}

// Whether all eight bytes at `at` stand for themselves in a JSON string:
// printable ASCII, neither '"' nor '\\'. Most of a film's text is.
bool EightPlain(const char* at) {
  std::uint64_t bytes = 0;
  std::memcpy(&bytes, at, 8);
  if ((bytes & kEach(0x80)) != 0) return false;
  const std::uint64_t control = (bytes - kEach(0x20)) & ~bytes & kEach(0x80);
  return (control | ZeroByte(bytes ^ kEach('"')) | ZeroByte(bytes ^ kEach('\\'))) == 0;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed sequence at `text[at]` (lead byte at or
// above 0x80), 0 when there is none; `surrogate` tells one encoded alone.
std::size_t SequenceAt(std::string_view text, std::size_t at, bool& surrogate) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  const std::size_t left = text.size() - at;
  surrogate = false;
  if (lead >= 0xC2 && lead <= 0xDF) return left >= 2 && IsContinuation(byte(at + 1)) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (left < 3 || !IsContinuation(byte(at + 1)) || !IsContinuation(byte(at + 2))) return 0;
    if (lead == 0xE0 && byte(at + 1) < 0xA0) return 0;  // overlong
    surrogate = lead == 0xED && byte(at + 1) >= 0xA0;
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (left < 4 || !IsContinuation(byte(at + 1)) || !IsContinuation(byte(at + 2)) ||
        !IsContinuation(byte(at + 3))) {
      return 0;
    }
    if ((lead == 0xF0 && byte(at + 1) < 0x90) || (lead == 0xF4 && byte(at + 1) >= 0x90)) return 0;
    return 4;
  }
  return 0;
}

}  // namespace

void AppendJsonString(std::string_view text, std::string& out) {
  out += '"';
  AppendJsonEscaped(text, out);
  out += '"';
}

void AppendJsonEscaped(std::string_view text, std::string& out) {
  out.reserve(out.size() + text.size());
  std::size_t plain = 0;  // where the bytes not yet copied start
  for (std::size_t i = 0; i < text.size();) {
    if (i + 8 <= text.size() && EightPlain(text.data() + i)) {
      i += 8;
      continue;
    }
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x80 && byte != '"' && byte != '\\') {
      ++i;
      continue;
    }
    bool surrogate = false;
    const std::size_t length = byte < 0x80 ? 1 : SequenceAt(text, i, surrogate);
    if (length > 1 && !surrogate) {
      i += length;
      continue;
    }
    out.append(text.substr(plain, i - plain));
    if (surrogate) {
      out += kReplacement;
      i += 3;
    } else if (length == 1 && !AsciiEscape(byte).empty()) {
      out += AsciiEscape(byte);
      ++i;
    } else if (length == 1 && byte < 0x80) {
      AppendUnicodeEscape(byte, out);
      ++i;
    } else {
      out += kReplacement;
      ++i;
    }
    plain = i;
  }
  out.append(text.substr(plain));
}

}  // namespace kestrum
