// A merge drawn as it runs: the picture's data gathered from what the merge
// tells its sink, on the way to another sink or none.
#pragma once

#include "core/merge/block_sink.h"
#include "core/source/line_list.h"
#include "core/timeline/timeline.h"

namespace kestrum {

/// Whether a recorder counts the words and characters of each block as it
/// closes, or leaves that to CountBlockTexts: a block's texts are many short
/// pieces, its line in a merged list one long one, counted several times as
/// fast.
enum class BlockTexts { kCounted, kLeft };

/// Records a Timeline of the merge it is the sink of, and hands everything
/// on to `next` when there is one. `cueRoom` is room reserved for cue ends,
/// never touched when not used: the source's lines divided by 3 hold every
/// cue.
class TimelineRecorder : public BlockSink {
 public:
  explicit TimelineRecorder(BlockSink* next = nullptr, BlockTexts texts = BlockTexts::kCounted,
                            std::size_t cueRoom = 0)
      : next_(next), texts_(texts) {
    timeline_.cueEnds.reserve(cueRoom);
  }

  void Begin(const MergeSettings& settings) override;
  void CueEnded(Milliseconds end) override;
  bool WantsCues() const override { return next_ != nullptr && next_->WantsCues(); }
  void AddCues(std::span<const CueMark> cues) override {
    if (next_ != nullptr) next_->AddCues(cues);
  }
  void AddBlock(std::int32_t number, std::string_view start, std::string_view end,
                std::span<const std::string_view> texts) override;

  const Timeline& Recorded() const { return timeline_; }
  Timeline& Recorded() { return timeline_; }

 private:
  BlockSink* next_;
  BlockTexts texts_;
  Timeline timeline_;
  std::int32_t cuesInBlock_ = 0;
};

/// Counts the words and characters of each block of `timeline` in its text
/// line in `condensed`, the list the same merge filled.
void CountBlockTexts(Timeline& timeline, const LineList& condensed);

}  // namespace kestrum
