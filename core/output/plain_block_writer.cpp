#include "core/output/plain_block_writer.h"

#include <algorithm>

#include "core/output/clean_text.h"

namespace kestrum {
namespace {

// A time as these formats show it. One before zero, which a time line such
// as "-0:00:04,567" gives, shows as zero: a clock, a chapter list and ffmpeg
// know no time before the film starts, and the time read without its sign
// would be plainly wrong.
Milliseconds ShownTime(std::string_view time) {
  const std::optional<Milliseconds> read = TryBlockTimeToMs(time);
  const Milliseconds ms = read ? *read : SrtTimeToMs(time);
  return ms < 0 || time.starts_with('-') ? 0 : ms;
}

}  // namespace

void PlainBlockWriter::AddBlock(std::int32_t number, std::string_view start, std::string_view end,
                                std::span<const std::string_view> texts) {
  // The merge has read both times already; an end text keeps any cue
  // settings after its time, which SrtTimeToMs does not look at.
  const Milliseconds blockStart = ShownTime(start);
  SplitParagraphs(texts, cues_, pause_, blockStart, spans_);
  text_.clear();
  pieces_.clear();
  for (const ParagraphSpan& span : spans_) {
    const std::size_t from = text_.size() + (text_.empty() ? 0 : 1);
    if (!text_.empty()) text_ += ' ';
    AppendCleanText(texts.subspan(span.textsBegin, span.textsEnd - span.textsBegin), text_);
    if (text_.size() == from) {
      // Nothing readable in it: no paragraph, and no blank before the next.
      text_.resize(from == 0 ? 0 : from - 1);
      continue;
    }
    pieces_.push_back({std::max<Milliseconds>(span.start, 0), from});
  }
  paragraphs_.clear();
  for (std::size_t i = 0; i < pieces_.size(); ++i) {
    const std::size_t to = i + 1 < pieces_.size() ? pieces_[i + 1].from - 1 : text_.size();
    paragraphs_.push_back(
        {pieces_[i].start, std::string_view(text_).substr(pieces_[i].from, to - pieces_[i].from)});
  }
  const auto cues = static_cast<std::int32_t>(cues_.size());
  cues_.clear();
  WriteBlock(
      {number, blockStart, ShownTime(end), text_, paragraphs_, cues, pause_ > 0 && cues > 0});
}

}  // namespace kestrum
