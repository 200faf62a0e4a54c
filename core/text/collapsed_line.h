// A line of text gathered in pieces, its runs of blanks (line ends too) made
// one blank and none kept at either end: text laid out as HTML and XML lay
// it out.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "core/base/ascii.h"

namespace kestrum {

class CollapsedLine {
 public:
  /// Adds `text`, copied.
  void Add(std::string_view text) {
    if (IsPlain(text)) return Append(text);
    std::size_t at = 0;
    while (at < text.size()) {
      if (IsBlank(text[at])) {
        blank_ = !Empty();
        at = BlanksEnd(text, at);
        continue;
      }
      const std::size_t word = at;
      while (++at < text.size() && !IsBlank(text[at])) {
      }
      Append(text.substr(word, at - word));
    }
  }

  /// Adds `text`, which stays valid until the line is taken: a line made of
  /// one such text that needs no change is taken as a view of it, not a copy.
  void AddLasting(std::string_view text) {
    if (!Empty()) return Add(text);
    const std::size_t first = BlanksEnd(text, 0);
    std::size_t end = first;
    while (end < text.size() && !EndsWords(text, end)) ++end;
    if (BlanksEnd(text, end) != text.size()) return Add(text);
    view_ = text.substr(first, end - first);
    blank_ = end < text.size() && !view_.empty();
  }

  /// The line gathered: a view of a lasting text, or of a copy valid until
  /// the next Take(). The next line starts.
  std::string_view Take() {
    blank_ = false;
    if (!view_.empty()) return std::exchange(view_, {});
    taken_.swap(text_);
    text_.clear();
    return taken_;
  }

 private:
  bool Empty() const { return view_.empty() && text_.empty(); }

  // Whether `text` is words with single spaces between them, so that it
  // goes in as it is. (A loop that compilers turn into vector code: most
  // texts are plain, and this is most of the time spent on them.)
  static bool IsPlain(std::string_view text) {
    if (text.empty() || IsBlank(text.front()) || IsBlank(text.back())) return false;
    bool blankRun = false;
    for (std::size_t i = 1; i < text.size(); ++i) {
      const bool control = static_cast<unsigned char>(text[i]) < 0x20;
      blankRun |= control | (text[i] == ' ' && text[i - 1] == ' ');
    }
    return !blankRun;
  }

  static std::size_t BlanksEnd(std::string_view text, std::size_t at) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    return at;
  }

  // Whether the blank at `at` ends the words before it in a collapsed line:
  // any blank but a single space between two words.
  static bool EndsWords(std::string_view text, std::size_t at) {
    if (!IsBlank(text[at])) return false;
    return text[at] != ' ' || at + 1 == text.size() || IsBlank(text[at + 1]);
  }

  // Words go in whole: a byte at a time was a tenth of reading a file.
  void Append(std::string_view word) {
    if (!view_.empty()) text_.assign(std::exchange(view_, {}));
    if (blank_) text_.push_back(' ');
    blank_ = false;
    text_.append(word);
  }

  std::string_view view_;  // the line so far, when it is one lasting text
  std::string text_;
  std::string taken_;
  bool blank_ = false;  // a blank is owed before the next character
};

}  // namespace kestrum
