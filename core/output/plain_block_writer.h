// What the formats for reading share: times as numbers and clean text.
#pragma once

#include <string>

#include "core/output/block_writer.h"
#include "core/text/srt_time.h"
#include "core/text/text_marks.h"

namespace kestrum {

/// A block as the formats for reading take it.
struct PlainBlock {
  std::int32_t number;
  /// The times, none before zero: a time read as before zero is zero here.
  Milliseconds start;
  Milliseconds end;
  /// The block's texts made clean (clean_text.h).
  std::string_view text;
};

/// A BlockWriter that hands each block on as a PlainBlock.
class PlainBlockWriter : public BlockWriter {
 public:
  using BlockWriter::BlockWriter;

  void AddBlock(std::int32_t number, std::string_view start, std::string_view end,
                std::span<const std::string_view> texts) final;

 protected:
  virtual void WriteBlock(const PlainBlock& block) = 0;

 private:
  std::string text_;  // kept from block to block, so its room is reused
};

}  // namespace kestrum
