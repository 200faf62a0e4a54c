#include "core/output/clean_text.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "core/base/ascii.h"
#include "core/base/unicode.h"
#include "core/text/byte_mask.h"
#include "core/text/entities.h"

namespace kestrum {
namespace {

// Bytes the cleaner must look at; every other byte is copied as it is.
constexpr ByteSet kSpecial{.bytes = "<{&", .blanks = true};

constexpr std::array<bool, 256> kSpecialTable = [] {
  std::array<bool, 256> special{};
  for (int c = 0; c < 256; ++c) special[c] = kSpecial.Holds(static_cast<char>(c));
  return special;
}();

bool IsSpecial(char c) { return kSpecialTable[static_cast<unsigned char>(c)]; }

constexpr std::ptrdiff_t kChunk = kMaskedBytes;

// How many of the 16 bytes at `in` can be copied as they are: no special
// byte, except a blank followed by a byte that is not (which looks at byte
// 16 too).
std::size_t PlainPrefix(const char* in) {
  const unsigned special = ByteMask(in, kSpecial);
  const unsigned space = ByteMask(in, {.bytes = " "});
  const unsigned nextSpecial = ByteMask(in + 1, kSpecial);
  return BytesBefore((special & ~space) | (space & nextSpecial));
}

// Whether `text` starts with the lower-case `word`, in any case.
bool StartsWithWord(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (AsciiLower(text[i]) != word[i]) return false;
  }
  return true;
}

// Length of the formatting tag at the start of `text` ("<i>", "</font>",
// "<font color=...>"), or 0 when there is none.
std::size_t TagLength(std::string_view text) {
  std::size_t name = text.size() > 1 && text[1] == '/' ? 2 : 1;
  std::string_view rest = text.substr(name);
  for (std::string_view tag : {"font", "i", "b", "u", "s"}) {
    if (!StartsWithWord(rest, tag)) continue;
    const std::size_t after = name + tag.size();
    if (after == text.size()) return 0;
    if (text[after] == '>') return after + 1;
    if (!IsBlank(text[after])) return 0;  // "<is", "<bold>": not ours
    const std::size_t close = text.find_first_of("<>", after);
    return close != std::string_view::npos && text[close] == '>' ? close + 1 : 0;
  }
  return 0;
}

// Length of the override block at the start of `text` ("{\an8}"), or 0.
std::size_t OverrideLength(std::string_view text) {
  if (text.size() < 2 || text[1] != '\\') return 0;
  const std::size_t close = text.find('}');
  return close == std::string_view::npos ? 0 : close + 1;
}

// Decodes the reference at the start of `text` into `out`, as SRT text
// reads it; returns its length, or 0 when it is none.
std::size_t DecodeEntity(std::string_view text, std::string& out) {
  const CharacterReference reference = ReadSrtReference(text);
  if (reference.length > 0) AppendUtf8(out, reference.code);
  return reference.length;
}

// Appends the clean form of `text` to `out`. Nothing it writes is longer
// than what it reads (a decoded entity is shorter than its reference), so it
// writes through a pointer into room made beforehand, and keeps its state
// in locals that the writes cannot alias: this runs over every byte of a
// transcript.
void Clean(std::string_view text, std::string& out) {
  const std::size_t start = out.size();
  out.resize(start + text.size());
  char* const begin = out.data() + start;
  char* next = begin;
  bool blankOwed = false;
  auto put = [&](std::string_view piece) {
    if (blankOwed && next != begin) *next++ = ' ';
    blankOwed = false;
    for (char c : piece) *next++ = c;
  };
  const char* in = text.data();
  const char* const end = in + text.size();
  while (in < end) {
    if (!blankOwed && next != begin && end - in > kChunk) {
      // Most of a transcript is words with one blank between them: whole
      // pieces of it go across at once, up to the first byte that needs a look.
      const std::size_t plain = PlainPrefix(in);
      if (plain > 0) {
        std::memcpy(next, in, kChunk);  // room enough: the output trails the input
        next += plain;
        in += plain;
        continue;
      }
    }
    const char c = *in;
    if (!IsSpecial(c)) {
      if (blankOwed && next != begin) *next++ = ' ';
      blankOwed = false;
      *next++ = c;
      ++in;
      continue;
    }
    if (c == ' ' && !blankOwed && in + 1 < end && !IsSpecial(in[1])) {
      // One blank between words, the common case.
      if (next != begin) *next++ = ' ';
      *next++ = in[1];
      in += 2;
      continue;
    }
    const std::string_view rest(in, static_cast<std::size_t>(end - in));
    std::size_t length = 0;
    if (IsBlank(c)) {
      blankOwed = true;
      length = 1;
    } else if (c == '<') {
      length = TagLength(rest);
    } else if (c == '{') {
      length = OverrideLength(rest);
    } else {
      std::string decoded;
      length = DecodeEntity(rest, decoded);
      if (length > 0) put(decoded);
    }
    if (length == 0) {  // a '<', '{' or '&' that starts nothing
      put(rest.substr(0, 1));
      length = 1;
    }
    in += length;
  }
  out.resize(static_cast<std::size_t>(next - out.data()));
}

}  // namespace

void AppendCleanText(std::span<const std::string_view> texts, std::string& out) {
  if (texts.size() == 1) {
    Clean(texts[0], out);
    return;
  }
  // Joined first: a tag may run on from one line into the next.
  std::string joined;
  for (std::string_view text : texts) {
    if (!joined.empty()) joined += ' ';
    joined += text;
  }
  Clean(joined, out);
}

std::string CleanText(std::string_view text) {
  std::string out;
  AppendCleanText(std::span<const std::string_view>(&text, 1), out);
  return out;
}

}  // namespace kestrum
