// What every output format's writer is: a BlockSink that lays the blocks out
// into a ByteOutput. The writers know no format table; the table knows them.
#pragma once

#include "core/base/buffered_writer.h"
#include "core/base/byte_output.h"
#include "core/merge/block_sink.h"

namespace kestrum {

/// A BlockSink that lays each block out in one format and writes it to a
/// ByteOutput. The formats share the blocks: only their layout differs.
class BlockWriter : public BlockSink {
 public:
  explicit BlockWriter(ByteOutput& output) : out_(output) {}

  /// Writes what follows the last block and hands every byte on. Throws
  /// StreamWriteError.
  void Finish() {
    WriteEnd();
    out_.Flush();
  }

 protected:
  virtual void WriteEnd() {}
  BufferedWriter out_;
};

}  // namespace kestrum
