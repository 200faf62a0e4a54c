// The formats a merged file can be written in: one row each, which the save
// dialog, the "Write as" choice, the command line's -f and its help, the
// output names and the making of a writer all read.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "core/output/writer_settings.h"

namespace kestrum {

class BlockWriter;
class ByteOutput;

enum class OutputFormat {
  kSrt,         ///< the blocks as SRT, the texts as they are
  kTxt,         ///< "hh:mm:ss – hh:mm:ss" and a paragraph per block
  kMarkdown,    ///< the film's name as a heading, a heading and a paragraph per block
  kChapters,    ///< "m:ss title" per block, as video sites read chapters
  kFfmetadata,  ///< ffmpeg's metadata file with a chapter per block
  kSvg,         ///< a picture of the cues and the blocks on a time line
  kJson,        ///< the blocks as data: times, counts, text and paragraphs
};

/// Makes a format's writer into `output`, told the film's name and the
/// paragraphs' pause.
using MakeWriterFunction = std::unique_ptr<BlockWriter> (*)(ByteOutput& output,
                                                            const WriterSettings& settings);

struct OutputFormatInfo {
  OutputFormat format;
  /// The format's name on the command line: "srt", "txt", "md", ...
  std::string_view name;
  /// What replaces ".srt" at the end of the SRT output name.
  std::string_view extension;
  /// The caption of the save dialog's filter; the filter's pattern is the
  /// extension's last part ("*.txt" for ".chapters.txt").
  std::string_view filterCaption;
  /// The format's item in the window's "Write as" choice.
  std::string_view caption;
  /// What the command line's help says the format is.
  std::string_view help;
  /// What the writer writes before anything else: a byte-order mark or nothing.
  std::string_view byteOrderMark;
  /// What ends each line the writer writes.
  std::string_view lineEnd;
  MakeWriterFunction makeWriter;
};

/// Every format, SRT first.
std::span<const OutputFormatInfo> OutputFormats();

/// The format called `name` exactly, or null.
const OutputFormatInfo* FindOutputFormat(std::string_view name);

/// What is known of `format`.
const OutputFormatInfo& InfoOf(OutputFormat format);

}  // namespace kestrum
