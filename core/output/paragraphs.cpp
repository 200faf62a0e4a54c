/*
 * Walks the cues once and groups the texts they cover into index ranges that follow each other
 * without gaps. Here from marks the first text not yet placed, while words and talkEnd describe
 * the open paragraph, which grows until a cue starts the next.
 */
#include "core/output/paragraphs.h"

#include <algorithm>

#include "core/text/words.h"

namespace kestrum {

void SplitParagraphs(std::span<const std::string_view> texts, std::span<const CueMark> cues,
                     Milliseconds pause, Milliseconds blockStart,
                     std::vector<ParagraphSpan>& paragraphs) {
  paragraphs.clear();
  if (texts.empty()) return;
  if (cues.empty() || pause <= 0) {
    paragraphs.push_back({blockStart, 0, texts.size()});
    return;
  }
  std::int64_t words = 0;
  Milliseconds talkEnd = 0;
  std::size_t from = 0;
  for (const CueMark& cue : cues) {
    const std::size_t to = std::min<std::size_t>(cue.textsEnd, texts.size());
    if (to <= from) continue;
    // With a pause of 2000 and talk that ended at 10000, a cue at 12000 is late enough, one at
    // 11999 is not. The empty test comes first: past it, from is at least 1 and texts[from - 1]
    // exists.
    const bool starts = paragraphs.empty() || cue.start - talkEnd >= pause ||
                        (words >= kParagraphWords && EndsSentence(texts[from - 1]));
    if (starts) {
      paragraphs.push_back({cue.start, from, to});
      words = 0;
      talkEnd = cue.end;
    }
    paragraphs.back().textsEnd = to;
    words += WordCount(texts.subspan(from, to - from));
    // A long cue may outlast a later one.
    talkEnd = std::max(talkEnd, cue.end);
    from = to;
  }
  // Texts no cue claims, which a reader's last block may hold, end the last.
  if (paragraphs.empty()) {
    paragraphs.push_back({blockStart, 0, texts.size()});
  } else {
    paragraphs.back().textsEnd = texts.size();
  }
}

}  // namespace kestrum
