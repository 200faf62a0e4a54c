/*
 * Appends encoded code points to strings and makes the NULs in text visible.
 */
#include "core/base/unicode.h"

namespace kestrum {

void AppendUtf8(std::string& out, char32_t code) {
  char bytes[4];
  out.append(bytes, EncodeUtf8(code, bytes));
}

std::string NulsShown(std::string_view text) {
  constexpr std::string_view kSymbolForNul = "\xE2\x90\x80";
  std::string shown;
  // A lower bound: each NUL grows from one byte to three.
  shown.reserve(text.size());
  for (char c : text) {
    if (c == '\0') {
      shown += kSymbolForNul;
    } else {
      shown += c;
    }
  }
  return shown;
}

}  // namespace kestrum
