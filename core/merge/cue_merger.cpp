#include "core/merge/cue_merger.h"

#include <algorithm>

#include "core/text/words.h"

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

// Rolling captions carry a few lines over; looking no further back keeps a
// cue of thousands of lines from costing their square.
constexpr std::size_t kMostRepeatedLines = 8;

}  // namespace

// Room for every text up front spares a block of a whole film from being
// moved as it grows.
CueMerger::CueMerger(BlockSink& sink, const MergeSettings& settings, std::size_t maxTexts)
    : sink_(sink),
      unit_(WrappingProduct(settings.threshold, kMsPerMinute)),
      skipSilences_(settings.skipSilences && unit_ > 0),
      wantsCues_(sink.WantsCues()),
      everyStart_(wantsCues_ || settings.maxWords > 0),
      maxWords_(std::max<std::int64_t>(settings.maxWords, 0)),
      removeRepeats_(settings.removeRepeats) {
  texts_.reserve(maxTexts);
  sink_.Begin(settings);
}

void CueMerger::BeginCue(std::string_view start, Milliseconds startMs) {
  cueStartMs_ = startMs;
  if (maxWords_ > 0) cueStart_.assign(start);
  if (open_) return;
  if (everyStart_) {
    // The reader formats every start where it formatted this one.
    blockStart_.assign(start);
    start_ = blockStart_;
  } else {
    start_ = start;
  }
  boundary_ = BoundaryFrom(startMs);
  open_ = true;
}

std::int64_t CueMerger::BoundaryFrom(Milliseconds startMs) const {
  if (!skipSilences_) return WrappingProduct(minuteCloses_ + 1, unit_);
  // Never before the next multiple after the last block's boundary: a cue
  // that starts before the block before it ended does not close at once.
  const std::int64_t earliest = closedByWords_ ? boundary_ : WrappingSum(boundary_, unit_);
  return std::max(earliest, MultipleAfter(startMs, unit_));
}

bool CueMerger::ClosesWith(Milliseconds endMs) const { return endMs > boundary_; }

bool CueMerger::EndCue(std::string_view end, Milliseconds endMs) {
  ++counts_.cues;
  sink_.CueEnded(endMs);
  if (removeRepeats_) DropRepeats();
  const bool byWords = maxWords_ > 0 && ClosesByWords();
  const bool byMinutes = ClosesWith(endMs);
  if (wantsCues_) {
    marks_.push_back({cueStartMs_, endMs, static_cast<std::uint32_t>(texts_.size())});
  }
  if (maxWords_ > 0) {
    // The block may yet close before the next cue, whose reading moves on.
    lastEnd_.assign(end);
    end = lastEnd_;
  }
  end_ = end;
  if (!byWords && !byMinutes) {
    cueFrom_ = texts_.size();
    return false;
  }
  closedByWords_ = !byMinutes;
  if (byMinutes) ++minuteCloses_;
  Close();
  return true;
}

void CueMerger::DropRepeats() {
  const std::size_t lines = texts_.size() - cueFrom_;
  if (lines == 0) return;
  const auto cue = texts_.begin() + static_cast<std::ptrdiff_t>(cueFrom_);
  const auto lastLine = [this](std::size_t fromEnd) {
    const std::size_t index = lastCueEnds_.size() - fromEnd;
    const std::size_t begin = index == 0 ? 0 : lastCueEnds_[index - 1];
    return std::string_view(lastCueBytes_).substr(begin, lastCueEnds_[index] - begin);
  };
  // The most lines the cue begins with that end the cue before.
  std::size_t repeated = std::min(lines, lastCueEnds_.size());
  for (; repeated > 0; --repeated) {
    std::size_t line = 0;
    while (line < repeated && cue[static_cast<std::ptrdiff_t>(line)] == lastLine(repeated - line)) {
      ++line;
    }
    if (line == repeated) break;
  }
  const std::size_t kept = std::min(lines, kMostRepeatedLines);
  lastCueBytes_.clear();
  lastCueEnds_.clear();
  for (auto text = texts_.end() - static_cast<std::ptrdiff_t>(kept); text != texts_.end(); ++text) {
    lastCueBytes_.append(*text);
    lastCueEnds_.push_back(lastCueBytes_.size());
  }
  texts_.erase(cue, cue + static_cast<std::ptrdiff_t>(repeated));
  counts_.repeatsRemoved += static_cast<std::int64_t>(repeated);
}

std::span<const std::string_view> CueMerger::CueTexts() const {
  return {texts_.data() + cueFrom_, texts_.size() - cueFrom_};
}

bool CueMerger::ClosesByWords() {
  const std::int64_t words = WordCount(CueTexts());
  if (blockWords_ > 0 && blockWords_ + words > maxWords_) CloseBeforeCue();
  blockWords_ += words;
  counts_.largestBlockWords = std::max(counts_.largestBlockWords, blockWords_);
  if (blockWords_ >= maxWords_) return true;
  // Near the limit, a sentence's end is the better place to stop than
  // wherever the limit falls.
  const std::span<const std::string_view> cue = CueTexts();
  return !cue.empty() && blockWords_ >= maxWords_ - maxWords_ / 10 && EndsSentence(cue.back());
}

void CueMerger::CloseBeforeCue() {
  Hand(lastEnd_, cueFrom_);
  texts_.erase(texts_.begin(), texts_.begin() + static_cast<std::ptrdiff_t>(cueFrom_));
  cueFrom_ = 0;
  blockWords_ = 0;
  closedByWords_ = true;
  blockStart_ = cueStart_;
  start_ = blockStart_;
  boundary_ = BoundaryFrom(cueStartMs_);
}

CondenseCounts CueMerger::Finish() {
  if (!texts_.empty()) Close();
  return counts_;
}

void CueMerger::Close() {
  Hand(end_, texts_.size());
  texts_.clear();
  cueFrom_ = 0;
  blockWords_ = 0;
  open_ = false;
}

void CueMerger::Hand(std::string_view end, std::size_t texts) {
  ++counts_.blocks;
  if (wantsCues_) {
    sink_.AddCues(marks_);
    marks_.clear();
  }
  sink_.AddBlock(counts_.blocks, start_, end,
                 std::span<const std::string_view>(texts_.data(), texts));
}

}  // namespace kestrum
