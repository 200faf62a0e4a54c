#include "core/merge/cue_feed.h"

namespace kestrum {

void CueFeed::Cue(const CueTimes& times, std::span<const std::string_view> texts, bool lasting) {
  ++cues_;
  if (merger_.Opening()) {
    FormatSrtTime(times.start, start_);
    merger_.BeginCue({start_, kSrtTimeLength}, times.start);
  }
  for (std::string_view text : texts) merger_.AddText(lasting ? text : store_.Keep(text));
  // Only the end a block closes with is ever written out.
  lastEnd_ = times.end;
  if (merger_.ClosesWith(times.end)) FormatSrtTime(times.end, end_);
  if (merger_.EndCue({end_, kSrtTimeLength}, times.end)) store_.Clear();
}

CondenseCounts CueFeed::Finish() {
  FormatSrtTime(lastEnd_, end_);
  return merger_.Finish();
}

}  // namespace kestrum
