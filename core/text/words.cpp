#include "core/text/words.h"

#include <array>

namespace kestrum {
namespace {

// What may follow a sentence's end without ending it: closing quotes and
// brackets, in ASCII and as the UTF-8 of ” ’ » 」 』 ）.
constexpr std::string_view kClosingAscii = "\"')]";
constexpr std::array<std::string_view, 6> kClosingMarks = {
    "\xE2\x80\x9D", "\xE2\x80\x99", "\xC2\xBB", "\xE3\x80\x8D", "\xE3\x80\x8F", "\xEF\xBC\x89"};
// Sentence ends beyond ASCII: … 。 ！ ？
constexpr std::array<std::string_view, 4> kSentenceEnds = {"\xE2\x80\xA6", "\xE3\x80\x82",
                                                           "\xEF\xBC\x81", "\xEF\xBC\x9F"};

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// `text` without what closes a sentence's quote, bracket or tag.
std::string_view WithoutClosings(std::string_view text) {
  for (;;) {
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return text;
    if (kClosingAscii.find(text.back()) != std::string_view::npos) {
      text.remove_suffix(1);
      continue;
    }
    if (text.back() == '>') {
      const std::size_t open = text.rfind('<');
      if (open == std::string_view::npos) return text;
      text = text.substr(0, open);
      continue;
    }
    bool removed = false;
    for (std::string_view mark : kClosingMarks) {
      if (text.ends_with(mark)) {
        text.remove_suffix(mark.size());
        removed = true;
        break;
      }
    }
    if (!removed) return text;
  }
}

}  // namespace

// Goes over every byte of a film's text once a merge: written as a plain sum
// over the bytes, so that the compiler can take them 16 at a time.
std::int64_t WordCount(std::span<const std::string_view> texts) {
  std::int64_t words = 0;
  for (std::string_view text : texts) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    if (!text.empty()) words += bytes[0] > 0x20;
    for (std::size_t i = 1; i < text.size(); ++i) {
      words += static_cast<int>(bytes[i - 1] <= 0x20) & static_cast<int>(bytes[i] > 0x20);
    }
  }
  return words;
}

bool EndsSentence(std::string_view text) {
  text = WithoutClosings(text);
  if (text.empty()) return false;
  if (std::string_view(".!?").find(text.back()) != std::string_view::npos) return true;
  for (std::string_view end : kSentenceEnds) {
    if (text.ends_with(end)) return true;
  }
  return false;
}

}  // namespace kestrum
