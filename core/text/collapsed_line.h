// A line of text gathered in pieces, its runs of blanks (line ends too) made
// one blank and none kept at either end: text laid out as HTML and XML lay
// it out.
#pragma once

#include <string>
#include <string_view>

#include "core/base/ascii.h"

namespace kestrum {

class CollapsedLine {
 public:
  void Add(std::string_view text) {
    for (char c : text) {
      if (IsBlank(c)) {
        blank_ = !text_.empty();
      } else {
        if (blank_) text_.push_back(' ');
        blank_ = false;
        text_.push_back(c);
      }
    }
  }

  /// The line gathered, valid until the next Take(); the next line starts.
  std::string_view Take() {
    blank_ = false;
    taken_.swap(text_);
    text_.clear();
    return taken_;
  }

 private:
  std::string text_;
  std::string taken_;
  bool blank_ = false;  // a blank is owed before the next character
};

}  // namespace kestrum
