// Words and sentences in subtitle text, as the merge and the formats for
// reading measure it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace kestrum {

/// Words (runs of bytes above the blank, as the readers trim) in `texts`.
std::int64_t WordCount(std::span<const std::string_view> texts);

/// Whether `text` ends a sentence: its last character, past closing quotes,
/// brackets and tags such as </i>, is one of . ! ? … or their full-width
/// forms. "Mr." ends one too: a cue that stops there is a pause all the same.
bool EndsSentence(std::string_view text);

}  // namespace kestrum
