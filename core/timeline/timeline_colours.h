// The picture's colours, as "#rrggbb": mid tones that read on a light and on
// a dark background alike, so the window in either theme and the picture
// file on any page need no second set.
#pragma once

#include <string_view>

namespace kestrum {

inline constexpr std::string_view kTimelineTextColour = "#767676";
inline constexpr std::string_view kCueColour = "#6f8fb3";
/// The two colours the blocks take in turn.
inline constexpr std::string_view kBandColours[2] = {"#4e79a7", "#59a14f"};
/// A block much shorter than the grid's minutes.
inline constexpr std::string_view kShortBandColour = "#e8743b";
/// A block's number, on its band.
inline constexpr std::string_view kBandNumberColour = "#ffffff";

}  // namespace kestrum
