// The chapter list that video sites read from a description.
#pragma once

#include "core/output/plain_block_writer.h"

namespace kestrum {

/// One line per block: its start as ChapterClockText ("0:00" for the first,
/// as the sites ask), a blank, and ChapterTitle of its clean text.
class ChaptersBlockWriter : public PlainBlockWriter {
 public:
  using PlainBlockWriter::PlainBlockWriter;

 protected:
  void WriteBlock(const PlainBlock& block) override;
};

}  // namespace kestrum
