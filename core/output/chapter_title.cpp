#include "core/output/chapter_title.h"

#include "core/base/unicode.h"
#include "core/text/text_helpers.h"

namespace kestrum {
namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

}  // namespace

std::string ChapterTitle(std::string_view text) {
  if (Utf16Length(text) <= kChapterTitleLength) return std::string(text);
  const std::size_t room = kChapterTitleLength - 1;  // the ellipsis is one unit
  std::size_t units = 0;
  std::size_t fits = 0;     // bytes of the longest prefix that fits
  std::size_t wordEnd = 0;  // bytes up to the last blank that fits
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(text[i]));
    units += length == 4 ? 2 : 1;
    if (units > room) break;
    if (text[i] == ' ') wordEnd = i;
    i += length;
    fits = i;
  }
  if (fits < text.size() && text[fits] == ' ') wordEnd = fits;
  std::string_view title = text.substr(0, wordEnd > 0 ? wordEnd : fits);
  // A title ends on its last word, not on the comma or full stop after it.
  while (title.size() > 1 &&
         std::string_view(".,;:-").find(title.back()) != std::string_view::npos) {
    title.remove_suffix(1);
  }
  return std::string(TrimBlanks(title)) + std::string(kEllipsis);
}

}  // namespace kestrum
