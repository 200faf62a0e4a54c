// The detector of character sets that automatic reading starts from, made
// for the programs and the tests that read files the way they do.
#pragma once

#include <memory>

#include "core/charset_detector.h"

namespace kestrum {

/// uchardet behind the core's CharsetDetector; where the build has no
/// uchardet (the Windows build, for now), a detector that never guesses,
/// which leaves the choice to the plausibility check alone.
std::unique_ptr<CharsetDetector> MakeCharsetDetector();

/// Whether MakeCharsetDetector gives the real detector.
bool HasCharsetDetector();

}  // namespace kestrum
