// Cues a reader hands on, kept as one line each ("1000 2500 first|second":
// start and end in milliseconds, then the texts), so that a test compares a
// whole reading at once and a failure shows it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/merge/cue_feed.h"

namespace kestrum::testing {

class CollectedCues : public CueOutput {
 public:
  void Cue(const CueTimes& times, std::span<const std::string_view> texts) override {
    std::string cue = std::to_string(times.start) + " " + std::to_string(times.end) + " ";
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (i > 0) cue += '|';
      cue += texts[i];
    }
    cues.push_back(std::move(cue));
  }

  std::vector<std::string> cues;
};

}  // namespace kestrum::testing
