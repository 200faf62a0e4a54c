// The text output: a transcript to read in parts.
#pragma once

#include "core/output/plain_block_writer.h"

namespace kestrum {

/// Per block a line "hh:mm:ss – hh:mm:ss", the clean text as one line, and
/// an empty line.
class TxtBlockWriter : public PlainBlockWriter {
 public:
  using PlainBlockWriter::PlainBlockWriter;

 protected:
  void WriteBlock(const PlainBlock& block) override;
};

/// What stands between the start and the end of a block's times: " – ".
inline constexpr std::string_view kTimeSpanDash = " \xE2\x80\x93 ";

}  // namespace kestrum
