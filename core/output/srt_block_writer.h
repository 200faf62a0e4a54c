// The SRT output: the merged blocks as an SRT file, which any player reads
// as it reads the source.
#pragma once

#include "core/output/block_writer.h"

namespace kestrum {

/// Writes a byte-order mark and then each block as four CR LF lines,
/// exactly as saving the merged LineList would; the texts stay as they are.
class SrtBlockWriter : public BlockWriter {
 public:
  explicit SrtBlockWriter(ByteOutput& output);

  void AddBlock(std::int32_t number, std::string_view start, std::string_view end,
                std::span<const std::string_view> texts) override;
};

}  // namespace kestrum
