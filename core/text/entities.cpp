#include "core/text/entities.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "core/base/ascii.h"
#include "core/base/unicode.h"
#include "core/text/byte_mask.h"

namespace kestrum {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// `code` as a character within one line of text: a line end (CR or LF),
// which would split the line, becomes a blank.
constexpr char32_t OnOneLine(char32_t code) { return code == U'\r' || code == U'\n' ? U' ' : code; }

struct NamedReference {
  std::string_view name;
  char32_t code;
  char32_t second;
};

constexpr NamedReference kHtmlNames[] = {
#include "core/text/html_references.inc"
};

constexpr std::size_t kNameCount = std::size(kHtmlNames);

// The names are found by a hash table made when the program is compiled:
// one probe for most names, where a search of the sorted table took eleven.
// The hash reads the first four and the last four bytes of a name and its
// length, so that it costs the same for any name.
constexpr std::size_t kSlotBits = 13;
constexpr std::size_t kSlotCount = std::size_t{1} << kSlotBits;  // a quarter of them filled

// The four bytes at `at` as a little-endian number, whatever the machine's
// order: one load where it is the machine's.
constexpr std::uint32_t Little32(const char* at) {
  std::uint32_t value = 0;
  if (std::endian::native == std::endian::little && !std::is_constant_evaluated()) {
    std::memcpy(&value, at, sizeof value);
    return value;
  }
  for (int i = 0; i < 4; ++i) value |= std::uint32_t{static_cast<unsigned char>(at[i])} << (8 * i);
  return value;
}

// A name of two or three characters as the four bytes of "&name;" from its
// '&' ("&lt;", "&amp"), read where it lies in a text, or put together from
// its characters for the table.
constexpr std::uint32_t FramedLittle32(std::string_view name) {
  if (!std::is_constant_evaluated()) return Little32(name.data() - 1);
  const auto byte = [](char c) { return std::uint32_t{static_cast<unsigned char>(c)}; };
  return byte('&') | byte(name[0]) << 8 | byte(name[1]) << 16 |
         byte(name.size() == 3 ? name[2] : ';') << 24;
}

// The hash of a name of two characters or more; one read from a text is
// framed by its '&' and ';' there.
constexpr std::size_t NameHash(std::string_view name) {
  const bool whole = name.size() >= 4;
  const std::uint32_t first = whole ? Little32(name.data()) : FramedLittle32(name);
  const std::uint32_t last = whole ? Little32(name.data() + name.size() - 4) : first;
  const std::uint64_t mixed = first ^ (std::uint64_t{last} << 3) ^ name.size();
  return static_cast<std::size_t>((mixed * 0x9E3779B97F4A7C15U) >> (64 - kSlotBits));
}

constexpr std::size_t kShortestName = std::ranges::min(kHtmlNames, {}, [](const NamedReference& n) {
                                        return n.name.size();
                                      }).name.size();
static_assert(kShortestName >= 2, "a name is hashed with the '&' and ';' around it");

constexpr std::uint16_t kNoName = 0xFFFF;
static_assert(kNameCount <= kSlotCount / 3 && kNameCount < kNoName);

// Each name's index in the slot its hash points to, or in the next free one.
constexpr std::array<std::uint16_t, kSlotCount> kSlots = [] {
  std::array<std::uint16_t, kSlotCount> slots{};
  slots.fill(kNoName);
  for (std::size_t i = 0; i < kNameCount; ++i) {
    std::size_t slot = NameHash(kHtmlNames[i].name);
    while (slots[slot] != kNoName) slot = (slot + 1) % kSlotCount;
    slots[slot] = static_cast<std::uint16_t>(i);
  }
  return slots;
}();

constexpr std::size_t kLongestName = std::ranges::max(kHtmlNames, {}, [](const NamedReference& n) {
                                       return n.name.size();
                                     }).name.size();

// The names SRT files carry in practice, which the plain writers have always
// read in SRT text; any other name stays as it is written there.
constexpr std::array<std::string_view, 12> kSrtNames = {
    "amp", "lt", "gt", "quot", "apos", "nbsp", "lrm", "rlm", "hellip", "mdash", "ndash", "shy"};

// The longest number worth reading between '&' and ';': "#x0010FFFF".
constexpr std::size_t kLongestNumber = 10;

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

CharacterReference Numeric(std::string_view text) {
  const std::size_t semicolon = text.substr(0, kLongestNumber + 2).find(';', 1);
  if (semicolon == std::string_view::npos) return {};
  char32_t code = 0;
  if (!NumericReference(text.substr(1, semicolon - 1), code)) return {};
  return {semicolon + 1, OnOneLine(code)};
}

// The name of the reference at the start of `text` ("&name;"); empty when
// no ';' ends one. A name of other characters than HTML's is none of the
// table's, so only the ';' is looked for.
std::string_view ReferenceName(std::string_view text) {
  const std::size_t semicolon = text.substr(0, kLongestName + 2).find(';', 1);
  return semicolon == std::string_view::npos ? std::string_view() : text.substr(1, semicolon - 1);
}

// Names are short: compared here, a call of memcmp took longer than the rest
// of the look-up.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

CharacterReference Named(std::string_view name) {
  if (name.size() < kShortestName) return {};
  for (std::size_t slot = NameHash(name); kSlots[slot] != kNoName; slot = (slot + 1) % kSlotCount) {
    const NamedReference& found = kHtmlNames[kSlots[slot]];
    if (SameName(found.name, name)) {
      return {name.size() + 2, OnOneLine(found.code), OnOneLine(found.second)};
    }
  }
  return {};
}

void AppendAsSrt(char32_t code, std::string& out) {
  switch (code) {
    case U'&':
      out += "&amp;";
      break;
    case U'<':
      out += "&lt;";
      break;
    case U'>':
      out += "&gt;";
      break;
    default:
      AppendUtf8(out, code);
  }
}

}  // namespace

CharacterReference ReadCharacterReference(std::string_view text) {
  if (!text.starts_with('&')) return {};
  if (text.size() > 1 && text[1] == '#') return Numeric(text);
  return Named(ReferenceName(text));
}

CharacterReference ReadSrtReference(std::string_view text) {
  if (!text.starts_with('&')) return {};
  if (text.size() > 1 && text[1] == '#') return Numeric(text);
  const std::string_view name = ReferenceName(text);
  if (std::ranges::find(kSrtNames, name) == kSrtNames.end()) return {};
  return Named(name);
}

void AppendReferenceAsSrt(const CharacterReference& reference, std::string& out) {
  AppendAsSrt(reference.code, out);
  if (reference.second != 0) AppendAsSrt(reference.second, out);
}

void AppendDecodedTextAsSrt(std::string_view text, std::string& out) {
  std::size_t from = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c != '&' && c != '<' && c != '>') continue;
    out.append(text.substr(from, at - from));
    AppendAsSrt(static_cast<unsigned char>(c), out);
    from = at + 1;
  }
  out.append(text.substr(from));
}

void AppendPlainTextAsSrt(std::string_view text, std::string& out) {
  std::size_t from = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c != '<' && (c != '&' || ReadSrtReference(text.substr(at)).length == 0)) continue;
    out.append(text.substr(from, at - from));
    AppendAsSrt(static_cast<unsigned char>(c), out);
    from = at + 1;
  }
  out.append(text.substr(from));
}

bool HoldsMarkupCharacters(std::string_view text) {
  // Sixteen bytes at a time, the last sixteen overlapping those before:
  // most texts hold none, and are asked whole.
  constexpr ByteSet kMarkup{.bytes = "&<>"};
  const std::size_t size = text.size();
  if (size < kMaskedBytes) {
    bool holds = false;
    for (char c : text) holds |= (c == '&') | (c == '<') | (c == '>');
    return holds;
  }
  for (std::size_t at = 0; at + kMaskedBytes < size; at += kMaskedBytes) {
    if (ByteMask(text.data() + at, kMarkup) != 0) return true;
  }
  return ByteMask(text.data() + size - kMaskedBytes, kMarkup) != 0;
}

}  // namespace kestrum
