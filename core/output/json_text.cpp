#include "core/output/json_text.h"

#include <cstdint>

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
  out.reserve(out.size() + text.size() + 2);
  out += '"';
  std::size_t plain = 0;  // where the bytes not yet copied start
  for (std::size_t i = 0; i < text.size();) {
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
  out += '"';
}

}  // namespace kestrum
