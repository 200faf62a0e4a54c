// What a user chooses about the merge: the threshold, in whole minutes.
#pragma once

namespace kestrum {

/// The threshold's bounds and its default. The merge itself takes any value.
inline constexpr int kMinimumThreshold = 1;
inline constexpr int kMaximumThreshold = 100;
inline constexpr int kDefaultThreshold = 10;

}  // namespace kestrum
