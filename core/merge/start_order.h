// Cues out of order: the readers that gather their cues before merging them
// sort them by start when one starts before the one before it, and warn of
// it once, on the line of the first.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/merge/source_merge.h"
#include "core/text/srt_time.h"

namespace kestrum {

/// The starts of a reader's cues in the order of the file.
class StartOrder {
 public:
  /// Notes the next cue in the order of the file, starting at `start` (0 or
  /// later) on `line`; returns whether it starts before the one noted last.
  bool Note(Milliseconds start, std::int64_t line) {
    const bool late = start < last_;
    if (late && !anyLate_) {
      anyLate_ = true;
      firstLate_ = line;
    }
    last_ = start;
    return late;
  }

  /// The start noted last; 0 before the first.
  Milliseconds Last() const { return last_; }

  /// The line of the first cue that starts before the one noted before it;
  /// 0 while all come in order.
  std::int64_t FirstLate() const { return firstLate_; }

  /// Sorts `cues` by `start` (a projection), stably, when one came late.
  template <typename Cues, typename Start>
  void Sort(Cues& cues, Start start) const {
    if (anyLate_) std::ranges::stable_sort(cues, {}, start);
  }

 private:
  Milliseconds last_ = 0;
  bool anyLate_ = false;
  std::int64_t firstLate_ = 0;
};

/// Adds to `warnings`, kept in line order, that all `pieces` ("events") were
/// sorted by their start, on `firstLate`, the line of the first that came
/// late; nothing when `firstLate` is 0.
void WarnSorted(std::int64_t firstLate, std::string_view pieces,
                std::vector<ReadWarning>& warnings);

}  // namespace kestrum
