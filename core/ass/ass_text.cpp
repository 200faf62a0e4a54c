#include "core/ass/ass_text.h"

#include <algorithm>
#include <array>

#include "core/text/entities.h"
#include "core/text/text_helpers.h"

namespace kestrum {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the override block `block` leaves drawing mode on: its last
// "\p<scale>" says so ("\pos" and "\pbo" are other tags).
bool DrawingAfter(std::string_view block, bool drawing) {
  for (std::size_t at = block.find("\\p"); at != std::string_view::npos;
       at = block.find("\\p", at + 2)) {
    std::size_t digit = at + 2;
    if (digit >= block.size() || !IsDigit(block[digit])) continue;
    bool nonZero = false;
    for (; digit < block.size() && IsDigit(block[digit]); ++digit) nonZero |= block[digit] != '0';
    drawing = nonZero;
  }
  return drawing;
}

// Where the next override block or escape starts, from `from`; the size of
// `text` for none. (find_first_of would search its set once per character.)
std::size_t FindMarkup(std::string_view text, std::size_t from) {
  const auto* found = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                                   [](char c) { return c == '{' || c == '\\'; });
  return static_cast<std::size_t>(found - text.begin());
}

bool IsBreak(std::string_view text, std::size_t at) {
  return text[at] == '\\' && at + 1 < text.size() && (text[at + 1] == 'N' || text[at + 1] == 'n');
}

// Where the next character from `from` is that the views below cannot take
// as it is: an override block, an escape, or a '<' or '&' that SRT may read
// as markup; the size of `text` for none. A table, so that the search costs
// one look a byte, as two comparisons did before '<' and '&' joined them.
std::size_t FindSpecial(std::string_view text, std::size_t from) {
  static constexpr std::array<bool, 256> kSpecial = [] {
    std::array<bool, 256> special{};
    for (unsigned char c : std::string_view("{\\<&")) special[c] = true;
    return special;
  }();
  const auto* found = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                                   [](char c) { return kSpecial[static_cast<unsigned char>(c)]; });
  return static_cast<std::size_t>(found - text.begin());
}

// Appends the lines of `text` as views into it, when its only markup is
// line breaks and it holds nothing SRT would read as markup (entities.h); false,
// with `lines` as it was, otherwise.
bool AppendBrokenLines(std::string_view text, std::vector<std::string_view>& lines) {
  const std::size_t before = lines.size();
  std::size_t begin = 0;
  for (std::size_t at = FindSpecial(text, 0);;) {
    if (at < text.size() && text[at] == '&' && ReadSrtReference(text.substr(at)).length == 0) {
      at = FindSpecial(text, at + 1);  // an ampersand that reads as nothing is text as it is
      continue;
    }
    if (at < text.size() && !IsBreak(text, at)) {
      lines.resize(before);
      return false;
    }
    const std::string_view line = TrimBlanks(text.substr(begin, at - begin));
    if (!line.empty()) lines.push_back(line);
    if (at == text.size()) return true;
    begin = at + 2;
    at = FindSpecial(text, begin);
  }
}

}  // namespace

bool AppendAssLines(std::string_view text, std::string& scratch,
                    std::vector<std::string_view>& lines) {
  // Most events are plain text, at most broken by "\N": read where they lie.
  if (AppendBrokenLines(text, lines)) return true;
  const std::size_t first = FindMarkup(text, 0);
  // Line breaks are written as '\n' first; the views are made once the
  // scratch no longer grows.
  scratch.clear();
  AppendPlainTextAsSrt(text.substr(0, first), scratch);
  bool drawing = false;
  for (std::size_t i = first; i < text.size();) {
    // Plain text up to the next override block or escape goes in whole.
    const std::size_t special = FindMarkup(text, i);
    if (!drawing) AppendPlainTextAsSrt(text.substr(i, special - i), scratch);
    i = special;
    if (i == text.size()) break;
    if (text[i] == '{') {
      const std::size_t close = text.find('}', i + 1);
      if (close != std::string_view::npos) {
        drawing = DrawingAfter(text.substr(i + 1, close - i - 1), drawing);
        i = close + 1;
        continue;
      }
    } else if (i + 1 < text.size()) {
      const char next = text[i + 1];
      if (next == 'N' || next == 'n' || next == 'h') {
        scratch.push_back(next == 'h' ? ' ' : '\n');
        i += 2;
        continue;
      }
    }
    if (!drawing) scratch.push_back(text[i]);
    ++i;
  }
  std::string_view rest = scratch;
  for (;;) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = TrimBlanks(rest.substr(0, end));
    if (!line.empty()) lines.push_back(line);
    if (end == std::string_view::npos) return false;
    rest.remove_prefix(end + 1);
  }
}

}  // namespace kestrum
