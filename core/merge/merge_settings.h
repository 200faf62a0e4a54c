// How cues are merged, as a user chooses: the threshold and whether silences
// are skipped.
#pragma once

#include <cstdint>

namespace kestrum {

/// The threshold's bounds and its default. The merge itself takes any value.
inline constexpr int kMinimumThreshold = 1;
inline constexpr int kMaximumThreshold = 100;
inline constexpr int kDefaultThreshold = 10;

/// How cues are merged into blocks. By default block k closes with the
/// first cue that ends strictly after k times `threshold` minutes, counted
/// from 00:00:00, so a film whose subtitles start late, or that falls silent
/// for longer than a block, gets one-cue blocks until the count catches up.
/// With `skipSilences` a block closes with the first cue that ends strictly
/// after its own boundary: the first multiple of `threshold` minutes that
/// lies strictly after both the start of the block's first cue and the
/// boundary of the block before (0 for the first block). A block whose first
/// cue starts exactly on a multiple therefore runs to the next one. Where
/// every block's first cue starts before the boundary the default counts for
/// it, both give the same blocks. A threshold whose minutes are not a
/// positive number of milliseconds has no multiples to skip to, and merges
/// by the default rule.
struct MergeSettings {
  std::int64_t threshold = kDefaultThreshold;
  bool skipSilences = false;
  /// When above 0, a block also closes before the cue that would take it
  /// past this many words (a longer cue is a block of its own), and after a
  /// cue that ends a sentence once it holds nine tenths of them: blocks a
  /// language model can take whole. The minutes still close blocks too.
  std::int64_t maxWords = 0;
  /// Whether lines a cue repeats from the cue before are dropped: a cue that
  /// begins with the last line or lines of the one before, as rolling
  /// captions do, keeps only what is new. Lines within one cue are kept.
  bool removeRepeats = false;
};

}  // namespace kestrum
