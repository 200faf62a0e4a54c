// The timeline as a picture file: cues, silences and block bounds in SVG.
#pragma once

#include <string>
#include <string_view>

#include "core/output/block_writer.h"
#include "core/output/timeline_recorder.h"
#include "core/timeline/timeline.h"

namespace kestrum {

/// The size the picture is drawn at; its viewBox lets it scale to any width.
inline constexpr double kSvgWidth = 1000;
inline constexpr double kSvgHeight = 200;

/// The whole SVG document of `timeline`, headed by `filmName` and the cue
/// bars' legend: plain and self-contained, its texts real text, each block a
/// rect whose title tells its times and counts (the short ones on top), each
/// long silence a hatched rect with its length, one LF after each element.
std::string TimelineSvg(const Timeline& timeline, std::string_view filmName);

/// Records the merge it is the sink of and writes its picture at the end.
class SvgBlockWriter : public BlockWriter {
 public:
  SvgBlockWriter(ByteOutput& output, std::string_view filmName)
      : BlockWriter(output), filmName_(filmName) {}

  void Begin(const MergeSettings& settings) override { recorder_.Begin(settings); }
  void CueEnded(Milliseconds end) override { recorder_.CueEnded(end); }
  void AddBlock(std::int32_t number, std::string_view start, std::string_view end,
                std::span<const std::string_view> texts) override {
    recorder_.AddBlock(number, start, end, texts);
  }

 protected:
  void WriteEnd() override { out_.Write(TimelineSvg(recorder_.Recorded(), filmName_)); }

 private:
  std::string filmName_;
  TimelineRecorder recorder_;
};

}  // namespace kestrum
