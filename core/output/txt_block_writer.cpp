/*
 * Writes each PlainBlock to out_ as it arrives, its time span first and its paragraphs after.
 */
#include "core/output/txt_block_writer.h"

#include "core/output/clock_text.h"

namespace kestrum {

void TxtBlockWriter::WriteBlock(const PlainBlock& block) {
  out_.Write(ClockText(block.start));
  out_.Write(kTimeSpanDash);
  out_.Write(ClockText(block.end));
  out_.Write(kLf);
  for (const Paragraph& paragraph : block.paragraphs) {
    out_.Write(paragraph.text);
    out_.Write(kLf);
    out_.Write(kLf);
  }
  // The loop wrote nothing here, so this supplies the empty line that parts the block from the
  // next.
  if (block.paragraphs.empty()) out_.Write(kLf);
}

}  // namespace kestrum
