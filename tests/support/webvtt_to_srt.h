// The cues of a WebVTT file written out as the SRT file they make: what the
// tests and the fuzzer hold the merge straight from the cues against, since
// that merge must give the blocks the SRT merge makes of this file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/merge/block_layout.h"
#include "core/source/line_list.h"
#include "core/webvtt/webvtt_reader.h"
#include "core/webvtt/webvtt_time.h"

namespace kestrum::testing {

/// Adds each cue to a list in SRT layout: its number, its time line, its
/// text lines and an empty line.
class SrtLines : public CueOutput {
 public:
  void Cue(const CueTimes& times, std::span<const std::string_view> texts) override {
    char start[kLongSrtTimeLength];
    char end[kLongSrtTimeLength];
    const std::size_t startLength = FormatLongSrtTime(times.start, start);
    const std::size_t endLength = FormatLongSrtTime(times.end, end);
    lines_.Add(std::to_string(++cues_));
    lines_.Add(std::string(start, startLength) + std::string(kArrow) + std::string(end, endLength));
    for (std::string_view text : texts) lines_.Add(text);
    lines_.Add("");
  }

  /// The lines added so far, handed over.
  LineList Take() { return std::move(lines_); }

 private:
  LineList lines_;
  std::int64_t cues_ = 0;
};

/// Reads the cues of the WebVTT `source` (ReadWebVttCues) into `srt`,
/// emptied first, as the lines of an SRT file; returns the blocks skipped.
/// Throws as ReadWebVttCues does, leaving `srt` as it was.
inline std::vector<SkippedBlock> WebVttToSrt(const LineList& source, LineList& srt) {
  SrtLines out;
  std::vector<SkippedBlock> skipped = ReadWebVttCues(source, out);
  srt = out.Take();
  return skipped;
}

}  // namespace kestrum::testing
