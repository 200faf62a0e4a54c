/*
 * Writes blocks in a chosen format by two routes: as the merge closes them, through
 * BlockFileWriter, or later from a condensed list that ReplayBlocks feeds to a writer. SRT needs
 * no replay, since the list already has its layout, and SVG is drawn from the Timeline when one is
 * given. On both routes the writer's Finish comes after the last block and before the file's
 * Commit.
 */
#include "core/output/writer_factory.h"

#include <utility>

#include "core/merge/block_layout.h"
#include "core/output/svg_block_writer.h"
#include "core/output/timeline_recorder.h"

namespace kestrum {

std::unique_ptr<BlockWriter> MakeBlockWriter(OutputFormat format, ByteOutput& output,
                                             const WriterSettings& settings) {
  return InfoOf(format).makeWriter(output, settings);
}

// file_ is declared before writer_, so it is set by the time *file_ is passed on, and it outlives
// the writer that was given it.
BlockFileWriter::BlockFileWriter(std::unique_ptr<platform::ReplacingFile> file, OutputFormat format,
                                 const WriterSettings& settings)
    : file_(std::move(file)), writer_(MakeBlockWriter(format, *file_, settings)) {}

void BlockFileWriter::Commit() {
  // Finish must come first: the SVG writer, for one, holds its whole picture back until the end.
  writer_->Finish();
  file_->Commit();
}

namespace {

// Hands the blocks of `condensed`, a list that CondenseLines filled, to
// `sink` as the merge did: each block's text as one text.
void ReplayBlocks(const LineList& condensed, BlockSink& sink) {
  LineList::Reader lines(condensed);
  std::int32_t number = 0;
  while (!lines.AtEnd()) {
    lines.Next();  // the block's number: they count from 1
    const std::string_view timeLine = lines.Next();
    const std::string_view text = lines.Next();
    lines.Next();  // the empty line
    const std::size_t arrow = timeLine.find(kArrow);
    const std::string_view start = timeLine.substr(0, arrow);
    // Without an arrow the whole line becomes the start and the end stays empty; adding the
    // arrow's size to npos would wrap round to a small offset.
    const std::string_view end = arrow == std::string_view::npos
                                     ? std::string_view()
                                     : timeLine.substr(arrow + kArrow.size());
    // An empty text line becomes no texts at all, not one empty text. The span points at a local
    // of this pass, so it holds only during the AddBlock call.
    const std::span<const std::string_view> texts(&text, text.empty() ? 0 : 1);
    sink.AddBlock(++number, start, end, texts);
  }
}

}  // namespace

void WriteCondensed(const LineList& condensed, OutputFormat format, const WriterSettings& settings,
                    ByteOutput& output) {
  if (format == OutputFormat::kSrt) {
    condensed.WriteTo(output);
    return;
  }
  const std::unique_ptr<BlockWriter> writer = MakeBlockWriter(format, output, settings);
  ReplayBlocks(condensed, *writer);
  writer->Finish();
}

void WriteCondensed(const LineList& condensed, const Timeline& timeline, OutputFormat format,
                    const WriterSettings& settings, ByteOutput& output) {
  if (format == OutputFormat::kSvg) {
    // The counts go into a copy: the caller's timeline is const, and a recorder set to kLeft has
    // not counted the texts.
    Timeline counted = timeline;
    CountBlockTexts(counted, condensed);
    output.Write(TimelineSvg(counted, settings.filmName));
    return;
  }
  WriteCondensed(condensed, format, settings, output);
}

void SaveCondensed(const LineList& condensed, OutputFormat format, const WriterSettings& settings,
                   const std::string& fileName) {
  platform::ReplacingFile file(fileName);
  WriteCondensed(condensed, format, settings, file);
  file.Commit();
}

void SaveCondensed(const LineList& condensed, const Timeline& timeline, OutputFormat format,
                   const WriterSettings& settings, const std::string& fileName) {
  platform::ReplacingFile file(fileName);
  WriteCondensed(condensed, timeline, format, settings, file);
  file.Commit();
}

}  // namespace kestrum
