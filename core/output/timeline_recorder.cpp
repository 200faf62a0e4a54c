/*
 * Builds a Timeline from the calls a merge makes and hands each call on to the next sink if there
 * is one. CueEnded counts cues up in cuesInBlock_; AddBlock stores that count with the block and
 * resets it, so a block's cues must be reported before the block itself. Where the recorder leaves
 * the texts uncounted, CountBlockTexts fills the counts in afterwards from the merged list.
 */
#include "core/output/timeline_recorder.h"

namespace kestrum {
namespace {

// A block's time as the picture places it: the merge has read it already,
// and one before zero lies at zero.
Milliseconds PlacedTime(std::string_view time) {
  const std::optional<Milliseconds> ms = TryBlockTimeToMs(time);
  // A time that cannot be read lies at zero too. The sign is tested apart from the value, so a
  // leading '-' gives zero whatever number was read.
  return !ms || *ms < 0 || time.starts_with('-') ? 0 : *ms;
}

}  // namespace

void TimelineRecorder::Begin(const MergeSettings& settings) {
  timeline_.thresholdMinutes = settings.threshold;
  timeline_.skipSilences = settings.skipSilences;
  if (next_ != nullptr) next_->Begin(settings);
}

void TimelineRecorder::CueEnded(Milliseconds end) {
  timeline_.cueEnds.push_back(end);
  ++cuesInBlock_;
  if (next_ != nullptr) next_->CueEnded(end);
}

void TimelineRecorder::AddBlock(std::int32_t number, std::string_view start, std::string_view end,
                                std::span<const std::string_view> texts) {
  timeline_.blocks.push_back(
      {.number = number, .start = PlacedTime(start), .end = PlacedTime(end), .cues = cuesInBlock_});
  if (texts_ == BlockTexts::kCounted) {
    timeline_.blocks.back().words = WordCount(texts);
    timeline_.blocks.back().characters = CharacterCount(texts);
  }
  cuesInBlock_ = 0;
  if (next_ != nullptr) next_->AddBlock(number, start, end, texts);
}

void CountBlockTexts(Timeline& timeline, const LineList& condensed) {
  LineList::Reader lines(condensed);
  // Blocks and list are paired by position alone, four lines to a block; if the list ends first,
  // the remaining blocks keep their counts.
  for (TimelineBlock& block : timeline.blocks) {
    if (lines.AtEnd()) return;
    lines.Next();  // the number
    lines.Next();  // the times
    const std::string_view text = lines.Next();
    lines.Next();  // the empty line
    const std::span<const std::string_view> texts(&text, 1);
    block.words = WordCount(texts);
    block.characters = CharacterCount(texts);
  }
}

}  // namespace kestrum
