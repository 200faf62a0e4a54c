// The long silences of a film as its picture shows them: stretches in which
// no cue ends, the picture's cue marks standing at the cues' ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/timeline/timeline.h"

namespace kestrum {

/// From the end of one cue (or 0) to the end of the next cue read that ends
/// later.
struct Silence {
  Milliseconds start = 0;
  Milliseconds end = 0;
};

/// The stretches of more than the merge's minutes in which no cue ended, in
/// the order read, the first from 0 when the first cue ends that late.
std::vector<Silence> LongSilences(const Timeline& timeline);

/// "23 min": the whole minutes of `silence`, as its label reads.
std::string SilenceLabel(const Silence& silence);

/// What hovering a silence tells: "Silence: 00:09:03 - 00:35:23, 26 min".
std::string SilenceSummary(const Silence& silence);

}  // namespace kestrum
