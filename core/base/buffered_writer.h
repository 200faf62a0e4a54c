// Gathers small pieces of output into large writes.
#pragma once

#include <string>
#include <string_view>

#include "core/base/byte_output.h"

namespace kestrum {

// Small pieces collect in a 64 KiB buffer, handed to `file_` when the next piece would not fit.
// Destruction writes nothing, so the last Write() must be followed by Flush().
class BufferedWriter {
 public:
  explicit BufferedWriter(ByteOutput& file) : file_(file) { buffer_.reserve(kSize); }

  void Write(std::string_view bytes) {
    // Flushing first keeps the bytes in order when a large piece bypasses the buffer.
    if (buffer_.size() + bytes.size() > kSize) Flush();
    if (bytes.size() >= kSize) {
      file_.Write(bytes);
    } else {
      buffer_.append(bytes);
    }
  }

  void Flush() {
    if (!buffer_.empty()) file_.Write(buffer_);
    buffer_.clear();
  }

 private:
  static constexpr std::size_t kSize = 1 << 16;
  ByteOutput& file_;
  std::string buffer_;
};

}  // namespace kestrum
