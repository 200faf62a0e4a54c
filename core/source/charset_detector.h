// The seam to a detector of character sets: the guess that automatic
// reading starts from. The core only asks; what answers lives outside it.
#pragma once

#include <string>
#include <string_view>

namespace kestrum {

class CharsetDetector {
 public:
  virtual ~CharsetDetector() = default;
  /// The character set `sample` looks most like, by the detector's own name
  /// for it ("WINDOWS-1252"); empty when it cannot tell.
  virtual std::string Guess(std::string_view sample) = 0;
};

}  // namespace kestrum
