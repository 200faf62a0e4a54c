#include "core/ass/ass_text.h"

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

}  // namespace

bool HasAssMarkup(std::string_view text) {
  return text.find_first_of("{\\") != std::string_view::npos;
}

void AppendAssLines(std::string_view text, std::string& scratch,
                    std::vector<std::string_view>& lines) {
  // Line breaks are written as '\n' first; the views are made once the
  // scratch no longer grows.
  scratch.clear();
  bool drawing = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '{') {
      const std::size_t close = text.find('}', i + 1);
      if (close != std::string_view::npos) {
        drawing = DrawingAfter(text.substr(i + 1, close - i - 1), drawing);
        i = close;
        continue;
      }
    } else if (c == '\\' && i + 1 < text.size()) {
      const char next = text[i + 1];
      if (next == 'N' || next == 'n' || next == 'h') {
        scratch.push_back(next == 'h' ? ' ' : '\n');
        ++i;
        continue;
      }
    }
    if (!drawing) scratch.push_back(c);
  }
  std::string_view rest = scratch;
  for (;;) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = TrimBlanks(rest.substr(0, end));
    if (!line.empty()) lines.push_back(line);
    if (end == std::string_view::npos) return;
    rest.remove_prefix(end + 1);
  }
}

}  // namespace kestrum
