// The words that open a WebVTT file and its blocks that hold no cue: the
// WebVTT reader reads by them, and so does the repairing reading of an SRT
// body under a WEBVTT line.
#pragma once

#include <string_view>

namespace kestrum {

/// The first line of every WebVTT file, and of each segment joined into one.
inline constexpr std::string_view kWebVttHeader = "WEBVTT";

/// HLS segments map their times to the stream's in this header line; files
/// joined from segments repeat it, with the WEBVTT line, before each one.
inline constexpr std::string_view kTimestampMap = "X-TIMESTAMP-MAP=";

/// Whether `line` starts with `keyword` followed by a blank, a tab or nothing.
inline bool StartsWithKeyword(std::string_view line, std::string_view keyword) {
  if (!line.starts_with(keyword)) return false;
  return line.size() == keyword.size() || line[keyword.size()] == ' ' ||
         line[keyword.size()] == '\t';
}

/// Whether a block starting with `firstLine` holds no cue by design: a
/// comment, a style, a region, or a header repeated where files were joined.
inline bool IsQuietBlock(std::string_view firstLine) {
  return StartsWithKeyword(firstLine, "NOTE") || StartsWithKeyword(firstLine, "STYLE") ||
         StartsWithKeyword(firstLine, "REGION") || StartsWithKeyword(firstLine, kWebVttHeader) ||
         firstLine.starts_with(kTimestampMap);
}

}  // namespace kestrum
