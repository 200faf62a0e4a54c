// A merge drawn as it runs: the picture's data gathered from what the merge
// tells its sink, on the way to another sink or none.
#pragma once

#include "core/merge/block_sink.h"
#include "core/timeline/timeline.h"

namespace kestrum {

/// Records a Timeline of the merge it is the sink of, and hands everything
/// on to `next` when there is one.
class TimelineRecorder : public BlockSink {
 public:
  explicit TimelineRecorder(BlockSink* next = nullptr) : next_(next) {}

  void Begin(const MergeSettings& settings) override;
  void CueEnded(Milliseconds end) override;
  void AddBlock(std::int32_t number, std::string_view start, std::string_view end,
                std::span<const std::string_view> texts) override;

  const Timeline& Recorded() const { return timeline_; }
  Timeline& Recorded() { return timeline_; }

 private:
  BlockSink* next_;
  Timeline timeline_;
  std::int32_t cuesInBlock_ = 0;
};

}  // namespace kestrum
