// Character references in subtitle text ("&amp;", "&#233;", "&#xE9;"): the one
// table and decoder that every reader of text shares, so that a text means
// the same wherever it is read.
#pragma once

#include <cstddef>
#include <string_view>

namespace kestrum {

/// A character reference read at the start of a text.
struct CharacterReference {
  /// The bytes it takes, from '&' to ';'; 0 when the text starts with none.
  std::size_t length = 0;
  /// The character it stands for, a line end (CR, LF) as a blank.
  char32_t code = 0;
};

/// The reference at the start of `text`: '&', then a name (amp, lt, gt,
/// quot, apos, nbsp, lrm, rlm, hellip, mdash, ndash, shy; case counts) or
/// '#' with decimal digits or 'x'/'X' with hexadecimal ones, then ';', at
/// most ten characters between the two. A number that names NUL, a
/// surrogate or nothing (past U+10FFFF) stands for U+FFFD, as browsers read
/// it. Anything else, such as "&copy;", "&amp" or "&#;", is no reference.
CharacterReference ReadCharacterReference(std::string_view text);

}  // namespace kestrum
