#include "core/timeline/silences.h"

#include <algorithm>
#include <limits>

namespace kestrum {

// One pass in the order read: a cue that ends before the latest end so far
// opens no silence, so overlapping and unsorted cues cost no sort. A film
// that starts late is silent from 0.
std::vector<Silence> LongSilences(const Timeline& timeline) {
  std::vector<Silence> silences;
  // Minutes beyond any time line have no silence that long.
  if (timeline.thresholdMinutes > std::numeric_limits<Milliseconds>::max() / kMsPerMinute) {
    return silences;
  }
  const Milliseconds longest = std::max<std::int64_t>(timeline.thresholdMinutes, 1) * kMsPerMinute;
  Milliseconds latest = 0;
  for (Milliseconds end : timeline.cueEnds) {
    if (end - latest > longest) silences.push_back({latest, end});
    latest = std::max(latest, end);
  }
  return silences;
}

std::string SilenceLabel(const Silence& silence) {
  return std::to_string((silence.end - silence.start) / kMsPerMinute) + " min";
}

std::string SilenceSummary(const Silence& silence) {
  return "Silence: " + ClockOf(silence.start) + " - " + ClockOf(silence.end) + ", " +
         SilenceLabel(silence);
}

}  // namespace kestrum
