// The paragraphs of a block, as the formats for reading lay it out: talk
// split where it pauses, and where a long stretch of it ends a sentence.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "core/merge/block_sink.h"
#include "core/text/srt_time.h"

namespace kestrum {

/// Past this many words, a paragraph ends with the first cue that ends a
/// sentence.
inline constexpr std::int64_t kParagraphWords = 80;

/// A paragraph: where its first cue starts, and which of the block's texts
/// it holds.
struct ParagraphSpan {
  Milliseconds start = 0;
  std::size_t textsBegin = 0;
  std::size_t textsEnd = 0;
};

/// Splits a block's `texts`, read as `cues` (CueMark), into `paragraphs`: a
/// new one starts with a cue that begins at least `pause` after every cue
/// before it has ended, or after a cue that ends a sentence once the
/// paragraph holds kParagraphWords words. Cues without text neither start
/// nor end one. Without cues or with a `pause` of 0 the block is one
/// paragraph from `blockStart`; a block without texts has none.
void SplitParagraphs(std::span<const std::string_view> texts, std::span<const CueMark> cues,
                     Milliseconds pause, Milliseconds blockStart,
                     std::vector<ParagraphSpan>& paragraphs);

}  // namespace kestrum
