/*
 * Defines the same MakeCharsetDetector as uchardet_detector.cpp, so a program links one or the
 * other; here every guess is empty.
 */
#include <string>
#include <string_view>

#include "detector/detector.h"

namespace kestrum {
namespace {

class NoGuess : public CharsetDetector {
 public:
  std::string Guess(std::string_view) override { return {}; }
};

}  // namespace

std::unique_ptr<CharsetDetector> MakeCharsetDetector() { return std::make_unique<NoGuess>(); }

bool HasCharsetDetector() { return false; }

}  // namespace kestrum
