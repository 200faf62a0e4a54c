// Writes merged blocks straight into an SRT file as they close, so a large
// merge needs no list of its result in memory.
#pragma once

#include <memory>

#include "core/buffered_writer.h"
#include "core/condense.h"
#include "core/platform.h"

namespace kestrum {

/// A BlockSink that writes a byte-order mark and then each block as four
/// CR LF lines, exactly as saving the merged LineList would. The file is
/// replaced only by Commit(); a writer destroyed before leaves it untouched.
class SrtFileWriter : public BlockSink {
 public:
  /// Writes into `file`, which ReplacingFile::WithTemporary made.
  explicit SrtFileWriter(std::unique_ptr<platform::ReplacingFile> file);

  void AddBlock(std::int32_t number, std::string_view start, std::string_view end,
                std::span<const std::string_view> texts) override;

  /// Throws StreamWriteError.
  void Commit();

 private:
  std::unique_ptr<platform::ReplacingFile> file_;
  BufferedWriter out_;
};

}  // namespace kestrum
