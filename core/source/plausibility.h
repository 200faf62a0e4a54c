// How unlikely a decoded text is to be what someone wrote: the measure that
// tells a file read in its own encoding from the same bytes read in another.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/source/letters.h"

namespace kestrum {

struct Plausibility {
  std::size_t characters = 0;  // characters beyond ASCII
  std::size_t oddities = 0;    // weighted count of what written text hardly holds
  // Letters that the one language of their script that fits best does not
  // write: telling between code pages of one script, but found in real text
  // too, in names and borrowed words.
  std::size_t foreignLetters = 0;
  Script script = Script::kNone;  // the script most of its letters beyond ASCII are in

  /// Whether the oddities are few enough for a text someone wrote.
  bool Plausible() const { return oddities * kOddityShare <= characters; }
  /// Lower for a likelier text, to compare readings of the same bytes.
  std::size_t Score() const { return oddities + 2 * foreignLetters; }
  static constexpr std::size_t kOddityShare = 8;
};

/// Rates UTF-8 `text`. Counted as oddities: control characters beyond ASCII
/// (C1) and characters no text holds, characters subtitles hardly hold, a
/// symbol or mark where a letter should be, letters of two scripts in one
/// word and a capital after a small letter; apart from them, its foreign
/// letters.
Plausibility RatePlausibility(std::string_view text);

}  // namespace kestrum
