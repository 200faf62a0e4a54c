#include "core/output/srt_block_writer.h"

#include "core/merge/block_layout.h"
#include "core/text/text_marks.h"

namespace kestrum {

SrtBlockWriter::SrtBlockWriter(ByteOutput& output) : BlockWriter(output) {
  out_.Write(kByteOrderMark);
}

void SrtBlockWriter::AddBlock(std::int32_t number, std::string_view start, std::string_view end,
                              std::span<const std::string_view> texts) {
  AddBlockLines(number, start, end, texts,
                [this](std::span<const std::string_view> parts, std::string_view separator) {
                  for (std::size_t i = 0; i < parts.size(); ++i) {
                    if (i > 0) out_.Write(separator);
                    out_.Write(parts[i]);
                  }
                  out_.Write(kCrLf);
                });
}

}  // namespace kestrum
