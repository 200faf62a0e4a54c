// The formats a merged file can be written in.
#pragma once

#include <span>
#include <string_view>

namespace kestrum {

enum class OutputFormat {
  kSrt,         ///< the blocks as SRT, the texts as they are
  kTxt,         ///< "hh:mm:ss – hh:mm:ss" and a paragraph per block
  kMarkdown,    ///< the film's name as a heading, a heading and a paragraph per block
  kChapters,    ///< "m:ss title" per block, as video sites read chapters
  kFfmetadata,  ///< ffmpeg's metadata file with a chapter per block
};

struct OutputFormatInfo {
  OutputFormat format;
  /// The format's name on the command line: "srt", "txt", "md", ...
  std::string_view name;
  /// What replaces ".srt" at the end of the SRT output name.
  std::string_view extension;
};

/// Every format, SRT first.
std::span<const OutputFormatInfo> OutputFormats();

/// The format called `name` exactly, or null.
const OutputFormatInfo* FindOutputFormat(std::string_view name);

/// What is known of `format`.
const OutputFormatInfo& InfoOf(OutputFormat format);

}  // namespace kestrum
