#include "core/merge/cue_merger.h"

#include <algorithm>

namespace kestrum {
namespace {

// Products wrap around like the 64-bit arithmetic of the time line does,
// instead of overflowing into undefined behaviour on absurd thresholds.
std::int64_t WrappingProduct(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

std::int64_t WrappingSum(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}

// The first multiple of `unit` (positive) strictly after `ms`.
std::int64_t MultipleAfter(Milliseconds ms, std::int64_t unit) {
  std::int64_t below = ms / unit;  // rounded towards zero
  if (ms % unit < 0) --below;      // and so down
  return WrappingProduct(below + 1, unit);
}

}  // namespace

// Room for every text up front spares a block of a whole film from being
// moved as it grows.
CueMerger::CueMerger(BlockSink& sink, const MergeSettings& settings, std::size_t maxTexts)
    : sink_(sink),
      unit_(WrappingProduct(settings.threshold, kMsPerMinute)),
      skipSilences_(settings.skipSilences && unit_ > 0) {
  texts_.reserve(maxTexts);
  sink_.Begin(settings);
}

void CueMerger::BeginCue(std::string_view start, Milliseconds startMs) {
  if (open_) return;
  start_ = start;
  boundary_ = BoundaryFrom(startMs);
  open_ = true;
}

std::int64_t CueMerger::BoundaryFrom(Milliseconds startMs) const {
  if (!skipSilences_) return WrappingProduct(counts_.blocks + 1, unit_);
  // Never before the next multiple after the last block's boundary: a cue
  // that starts before the block before it ended does not close at once.
  return std::max(WrappingSum(boundary_, unit_), MultipleAfter(startMs, unit_));
}

bool CueMerger::ClosesWith(Milliseconds endMs) const { return endMs > boundary_; }

bool CueMerger::EndCue(std::string_view end, Milliseconds endMs) {
  end_ = end;
  ++counts_.cues;
  sink_.CueEnded(endMs);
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
