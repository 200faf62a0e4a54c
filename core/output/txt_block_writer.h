// The text output: a transcript to read in parts.
#pragma once

#include "core/output/plain_block_writer.h"

namespace kestrum {

/// Per block a line "hh:mm:ss – hh:mm:ss", then each paragraph of its clean
/// text as one line followed by an empty line.
class TxtBlockWriter : public PlainBlockWriter {
 public:
  using PlainBlockWriter::PlainBlockWriter;

 protected:
  void WriteBlock(const PlainBlock& block) override;
};

}  // namespace kestrum
