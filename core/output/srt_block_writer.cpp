/*
 * Passes each block's times and texts unchanged through WriteBlockLines into out_; the constructor
 * writes the byte-order mark, so it comes before any block.
 */
#include "core/output/srt_block_writer.h"

#include "core/merge/block_layout.h"
#include "core/text/text_marks.h"

namespace kestrum {

SrtBlockWriter::SrtBlockWriter(ByteOutput& output) : BlockWriter(output) {
  out_.Write(kByteOrderMark);
}

void SrtBlockWriter::AddBlock(std::int32_t number, std::string_view start, std::string_view end,
                              std::span<const std::string_view> texts) {
  WriteBlockLines(number, start, end, texts, [this](std::string_view bytes) { out_.Write(bytes); });
}

}  // namespace kestrum
