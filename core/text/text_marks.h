// The bytes that frame a text file: the mark it may start with and the ends
// of its lines. Readers look for them, writers write them.
#pragma once

#include <string_view>

namespace kestrum {

/// The UTF-8 byte-order mark: skipped once at the start of a loaded file,
/// written at the start of every saved SRT file.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// The line end of SRT files, the program's own lists and their saves.
inline constexpr std::string_view kCrLf = "\r\n";

/// The line end of the formats for reading.
inline constexpr std::string_view kLf = "\n";

}  // namespace kestrum
