// Where a writer's bytes go: a file being replaced, or a stream such as
// standard output.
#pragma once

#include <string_view>

namespace kestrum {

class ByteOutput {
 public:
  virtual ~ByteOutput() = default;
  /// Writes all of `bytes`; throws StreamWriteError when that fails.
  virtual void Write(std::string_view bytes) = 0;
};

}  // namespace kestrum
