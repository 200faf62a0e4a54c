#include "core/text/entities.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/base/ascii.h"
#include "core/base/unicode.h"

namespace kestrum {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// `code` as a character within one line of text: a line end (CR or LF),
// which would split the line, becomes a blank.
constexpr char32_t OnOneLine(char32_t code) { return code == U'\r' || code == U'\n' ? U' ' : code; }

struct NamedReference {
  std::string_view name;
  char32_t code;
};

// The names subtitle text uses in practice; any other name stays as it is
// written.
constexpr std::array<NamedReference, 12> kNamedReferences = {{
    {"amp", U'&'},
    {"lt", U'<'},
    {"gt", U'>'},
    {"quot", U'"'},
    {"apos", U'\''},
    {"nbsp", 0xA0},
    {"lrm", 0x200E},
    {"rlm", 0x200F},
    {"hellip", 0x2026},
    {"mdash", 0x2014},
    {"ndash", 0x2013},
    {"shy", 0xAD},
}};

// The longest reference worth reading between '&' and ';': "#x0010FFFF".
constexpr std::size_t kLongestBody = 10;

// "#65" or "#x41": the code point, U+FFFD for one that may not stand in
// text; false when `body` is no number.
bool NumericReference(std::string_view body, char32_t& code) {
  const bool hex = body.size() > 1 && (body[1] == 'x' || body[1] == 'X');
  std::string_view digits = body.substr(hex ? 2 : 1);
  if (digits.empty()) return false;
  std::uint32_t value = 0;
  for (char c : digits) {
    const int digit = hex ? HexDigitValue(c) : DigitValue(c);
    if (digit < 0) return false;
    // Past the last code point the value only has to stay too large.
    if (value <= kMaxCodePoint) value = value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
  }
  const bool valid = value != 0 && value <= kMaxCodePoint && !IsSurrogate(value);
  code = valid ? static_cast<char32_t>(value) : kReplacementCharacter;
  return true;
}

}  // namespace

CharacterReference ReadCharacterReference(std::string_view text) {
  if (!text.starts_with('&')) return {};
  const std::size_t semicolon = text.substr(0, kLongestBody + 2).find(';', 1);
  if (semicolon == std::string_view::npos) return {};
  const std::string_view body = text.substr(1, semicolon - 1);
  char32_t code = 0;
  if (body.starts_with('#')) {
    if (!NumericReference(body, code)) return {};
  } else {
    const auto* named = std::find_if(kNamedReferences.begin(), kNamedReferences.end(),
                                     [body](const NamedReference& n) { return n.name == body; });
    if (named == kNamedReferences.end()) return {};
    code = named->code;
  }
  return {semicolon + 1, OnOneLine(code)};
}

}  // namespace kestrum
