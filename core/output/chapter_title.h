// A chapter's title: the first words of its block.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrum {

/// The longest title a chapter gets, in UTF-16 code units, "…" included.
inline constexpr std::size_t kChapterTitleLength = 50;

/// `text` (clean, one blank between words) when it fits in
/// kChapterTitleLength; otherwise its first sentence, when that fits and is
/// long enough to name anything; otherwise its first words and "…", cut
/// after a word (and the punctuation that ends it) so the whole fits. A title
/// never ends inside a word: a first word too long for one is kept whole.
std::string ChapterTitle(std::string_view text);

}  // namespace kestrum
