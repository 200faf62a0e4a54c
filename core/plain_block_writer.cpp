#include "core/plain_block_writer.h"

#include "core/clean_text.h"

namespace kestrum {

void PlainBlockWriter::AddBlock(std::int32_t number, std::string_view start, std::string_view end,
                                std::span<const std::string_view> texts) {
  text_.clear();
  AppendCleanText(texts, text_);
  // The merge has read both times already; an end text keeps any cue
  // settings after its time, which SrtTimeToMs does not look at.
  WriteBlock({number, SrtTimeToMs(start), SrtTimeToMs(end), text_});
}

}  // namespace kestrum
