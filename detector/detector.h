// The detector of character sets that automatic reading starts from, made
// for the programs and the tests that read files the way they do.
#pragma once

#include <memory>

#include "core/source/charset_detector.h"

namespace kestrum {

/// uchardet behind the core's CharsetDetector.
std::unique_ptr<CharsetDetector> MakeCharsetDetector();

}  // namespace kestrum
