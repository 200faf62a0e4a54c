#include "core/merge/cue_merger.h"

namespace kestrum {
namespace {

// Products wrap around like the 64-bit arithmetic of the time line does,
// instead of overflowing into undefined behaviour on absurd thresholds.
std::int64_t WrappingProduct(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

}  // namespace

// Room for every text up front spares a block of a whole film from being
// moved as it grows.
CueMerger::CueMerger(BlockSink& sink, std::int64_t threshold, std::size_t maxTexts)
    : sink_(sink), unit_(WrappingProduct(threshold, kMsPerMinute)) {
  texts_.reserve(maxTexts);
}

void CueMerger::BeginCue(std::string_view start) {
  if (open_) return;
  start_ = start;
  open_ = true;
}

bool CueMerger::ClosesWith(Milliseconds endMs) const {
  return endMs > WrappingProduct(counts_.blocks + 1, unit_);
}

bool CueMerger::EndCue(std::string_view end, Milliseconds endMs) {
  end_ = end;
  ++counts_.cues;
  if (!ClosesWith(endMs)) return false;
  Close();
  return true;
}

CondenseCounts CueMerger::Finish() {
  if (!texts_.empty()) Close();
  return counts_;
}

void CueMerger::Close() {
  ++counts_.blocks;
  sink_.AddBlock(counts_.blocks, start_, end_, texts_);
  texts_.clear();
  open_ = false;
}

}  // namespace kestrum
