#include "core/merge/cue_feed.h"

namespace kestrum {

void CueFeed::Cue(const CueTimes& times, std::span<const std::string_view> texts, bool lasting) {
  ++cues_;
  if (merger_.NeedsStart()) {
    const std::size_t length = FormatLongSrtTime(times.start, start_);
    merger_.BeginCue({start_, length}, times.start);
  }
  for (std::string_view text : texts) merger_.AddText(lasting ? text : store_.Keep(text));
  // Only the end a block closes with is ever written out.
  lastEnd_ = times.end;
  // Should this cue be the last, Finish writes its end where the view lies.
  if (merger_.NeedsEnd(times.end)) FormatLongSrtTime(times.end, end_);
  if (merger_.EndCue({end_, LongSrtTimeLength(times.end)}, times.end)) store_.Clear();
}

CondenseCounts CueFeed::Finish() {
  FormatLongSrtTime(lastEnd_, end_);
  return merger_.Finish();
}

}  // namespace kestrum
