// What reading and merging a source comes to besides its blocks: the
// counts, the pieces a reader skipped and what it warns of, for each front
// end to report in its own way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/merge/block_sink.h"

namespace kestrum {

/// A piece of a source (a block, an event, a line) that a reader skipped
/// because no cue could be read from it; the merge goes on without it.
struct SkippedBlock {
  std::int64_t line = 0;  // where it starts, counted from 1
  std::string reason;     // what was wrong, for a warning
};

/// Something a reader did that the user should know of, though nothing was
/// lost: events sorted into order, a frame rate assumed.
struct ReadWarning {
  std::int64_t line = 0;  // where it lies, counted from 1; 0 for the whole file
  std::string text;
};

struct SourceMerge {
  CondenseCounts counts;
  std::vector<SkippedBlock> skipped;
  std::vector<ReadWarning> warnings;
  /// For SRT, the first places its reading found out of the usual layout,
  /// and how many places the repairing reading mended.
  std::vector<ReadWarning> places;
  std::int64_t repaired = 0;
};

/// Throws AllBlocksSkippedError on the line of `first`, the first of
/// `count` pieces skipped in a source that gave no cue at all: `piece` names
/// them ("event", "line"), `first.reason` says what was wrong with it and
/// `hint`, unless empty, what a good one looks like; `lies` says how it lies
/// on its line ("is on", or "starts on" a block read to its end).
[[noreturn]] void ThrowNothingRead(const SkippedBlock& first, std::size_t count,
                                   std::string_view piece, std::string_view hint,
                                   std::string_view lies = "is on");

}  // namespace kestrum
