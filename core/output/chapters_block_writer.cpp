/*
 * Writes one line per block; block 1 is timed at 0 whatever its start, and an empty title drops
 * the blank too.
 */
#include "core/output/chapters_block_writer.h"

#include "core/output/chapter_title.h"
#include "core/output/clock_text.h"

namespace kestrum {

void ChaptersBlockWriter::WriteBlock(const PlainBlock& block) {
  out_.Write(ChapterClockText(block.number == 1 ? 0 : block.start));
  const std::string title = ChapterTitle(block.text);
  if (!title.empty()) {
    out_.Write(" ");
    out_.Write(title);
  }
  out_.Write(kLf);
}

}  // namespace kestrum
