#include "core/output/chapter_title.h"

#include "core/base/unicode.h"
#include "core/text/text_helpers.h"
#include "core/text/words.h"

namespace kestrum {
namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

// A sentence that ends sooner than this is too short to name a chapter:
// "No." or "Yes, sir." say nothing of what follows.
constexpr std::size_t kShortestSentenceTitle = 12;

// `title` and "…", without the comma or full stop that ended its last word.
std::string Shortened(std::string_view title) {
  while (title.size() > 1 &&
         std::string_view(".,;:-").find(title.back()) != std::string_view::npos) {
    title.remove_suffix(1);
  }
  return std::string(TrimBlanks(title)) + std::string(kEllipsis);
}

}  // namespace

std::string ChapterTitle(std::string_view text) {
  if (Utf16Length(text) <= kChapterTitleLength) return std::string(text);
  std::size_t units = 0;     // of the words taken so far, with the blanks between
  std::size_t wordsEnd = 0;  // bytes of the whole words that fit with "…"
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t blank = text.find(' ', start);
    const std::size_t end = blank == std::string_view::npos ? text.size() : blank;
    const std::string_view word = text.substr(start, end - start);
    const std::size_t wordUnits = Utf16Length(word);
    units += (start == 0 ? 0 : 1) + wordUnits;
    if (units > kChapterTitleLength) break;
    if (units >= kShortestSentenceTitle && EndsSentence(word))
      return std::string(text.substr(0, end));
    if (units < kChapterTitleLength) wordsEnd = end;  // room is left for the "…"
    start = end + 1;
  }
  // A first word too long for a title is kept whole: a title never ends
  // inside a word.
  if (wordsEnd == 0) wordsEnd = std::min(text.find(' '), text.size());
  return wordsEnd == text.size() ? std::string(text) : Shortened(text.substr(0, wordsEnd));
}

}  // namespace kestrum
