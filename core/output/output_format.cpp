/*
 * Holds one constant table that ties each output format to its names, its file properties and a
 * function that makes its writer. Lookups search it from the front, by name or by enum value, and
 * hand out pointers and references into it; it has static storage, so these stay valid for the
 * whole run and the caller frees nothing. A writer comes from calling the row's makeWriter, which
 * hides from the caller that the writers' constructors take different arguments.
 */
#include "core/output/output_format.h"

#include <algorithm>
#include <array>
#include <type_traits>

#include "core/output/chapters_block_writer.h"
#include "core/output/ffmetadata_block_writer.h"
#include "core/output/json_block_writer.h"
#include "core/output/markdown_block_writer.h"
#include "core/output/srt_block_writer.h"
#include "core/output/svg_block_writer.h"
#include "core/output/txt_block_writer.h"
#include "core/text/text_marks.h"

namespace kestrum {
namespace {

// A row's writer, given what of the settings it takes: all of them, or the
// film's name it heads its output with, or nothing.
template <typename Writer>
std::unique_ptr<BlockWriter> MakeWriter(ByteOutput& output, const WriterSettings& settings) {
  // Decided at compile time for each Writer: the branches not taken are discarded, so they need
  // not compile for it. The order matters for a writer that could be made in more than one way, as
  // the first match wins. JsonBlockWriter and MarkdownBlockWriter take this branch.
  if constexpr (std::is_constructible_v<Writer, ByteOutput&, const WriterSettings&>) {
    return std::make_unique<Writer>(output, settings);
  } else if constexpr (std::is_constructible_v<Writer, ByteOutput&, std::string_view>) {
    return std::make_unique<Writer>(output, settings.filmName);
  } else {
    // FfmetadataBlockWriter ends here: its constructor takes the output alone, so the settings are
    // dropped.
    return std::make_unique<Writer>(output);
  }
}

// The array's size is deduced from the rows. Names and formats must each differ from row to row,
// since a search stops at the first match. MakeWriter does not pass byteOrderMark or lineEnd to
// the writer, so a change to either here must be matched by what the writer itself writes:
// FfmetadataBlockWriter writes kLf and no mark.
constexpr std::array kFormats = {
    OutputFormatInfo{.format = OutputFormat::kSrt,
                     .name = "srt",
                     .extension = ".srt",
                     .filterCaption = "srt-file",
                     .caption = "SRT",
                     .help = "the merged subtitles (the default)",
                     .byteOrderMark = kByteOrderMark,
                     .lineEnd = kCrLf,
                     .makeWriter = MakeWriter<SrtBlockWriter>},
    OutputFormatInfo{.format = OutputFormat::kTxt,
                     .name = "txt",
                     .extension = ".txt",
                     .filterCaption = "Text",
                     .caption = "Text",
                     .help = "a transcript: each block's times and text",
                     .byteOrderMark = "",
                     .lineEnd = kLf,
                     .makeWriter = MakeWriter<TxtBlockWriter>},
    OutputFormatInfo{.format = OutputFormat::kMarkdown,
                     .name = "md",
                     .extension = ".md",
                     .filterCaption = "Markdown",
                     .caption = "Markdown",
                     .help = "the transcript in Markdown",
                     .byteOrderMark = "",
                     .lineEnd = kLf,
                     .makeWriter = MakeWriter<MarkdownBlockWriter>},
    OutputFormatInfo{.format = OutputFormat::kChapters,
                     .name = "chapters",
                     .extension = ".chapters.txt",
                     .filterCaption = "Chapters",
                     .caption = "Chapters",
                     .help = "a chapter list for a video's description",
                     .byteOrderMark = "",
                     .lineEnd = kLf,
                     .makeWriter = MakeWriter<ChaptersBlockWriter>},
    OutputFormatInfo{.format = OutputFormat::kFfmetadata,
                     .name = "ffmetadata",
                     .extension = ".ffmetadata",
                     .filterCaption = "FFmpeg chapters",
                     .caption = "FFmpeg chapters",
                     .help = "chapters for ffmpeg's -map_metadata",
                     .byteOrderMark = "",
                     .lineEnd = kLf,
                     .makeWriter = MakeWriter<FfmetadataBlockWriter>},
    OutputFormatInfo{.format = OutputFormat::kSvg,
                     .name = "svg",
                     .extension = ".svg",
                     .filterCaption = "Timeline picture",
                     .caption = "Timeline picture",
                     .help = "a picture of the cues and blocks on a time line",
                     .byteOrderMark = "",
                     .lineEnd = kLf,
                     .makeWriter = MakeWriter<SvgBlockWriter>},
    OutputFormatInfo{.format = OutputFormat::kJson,
                     .name = "json",
                     .extension = ".json",
                     .filterCaption = "JSON",
                     .caption = "JSON",
                     .help = "the blocks as data, with their paragraphs",
                     .byteOrderMark = "",
                     .lineEnd = kLf,
                     .makeWriter = MakeWriter<JsonBlockWriter>},
};

}  // namespace

std::span<const OutputFormatInfo> OutputFormats() { return kFormats; }

const OutputFormatInfo* FindOutputFormat(std::string_view name) {
  // Compared whole and with case: "md" finds the Markdown row, while "MD", ".md" and "markdown"
  // find none.
  const auto* found = std::ranges::find(kFormats, name, &OutputFormatInfo::name);
  return found == kFormats.end() ? nullptr : found;
}

// The result of the search is dereferenced unchecked, so `format` must be a value that has a row
// in kFormats; a new enum value needs its row before it is passed here.
const OutputFormatInfo& InfoOf(OutputFormat format) {
  return *std::ranges::find(kFormats, format, &OutputFormatInfo::format);
}

}  // namespace kestrum
