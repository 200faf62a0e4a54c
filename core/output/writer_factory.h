// Writing merged blocks in the output format chosen, as they close or from a
// merged list: the one place that knows every writer.
#pragma once

#include <memory>
#include <string_view>

#include "core/base/byte_output.h"
#include "core/base/platform.h"
#include "core/merge/block_sink.h"
#include "core/output/block_writer.h"
#include "core/output/output_format.h"
#include "core/source/line_list.h"
#include "core/timeline/timeline.h"

namespace kestrum {

/// The writer of `format` into `output`, made by its row of the format
/// table and told `settings`.
std::unique_ptr<BlockWriter> MakeBlockWriter(OutputFormat format, ByteOutput& output,
                                             const WriterSettings& settings);

/// A BlockSink that writes the blocks into a file in `format`. The file is
/// replaced only by Commit(); a writer destroyed before leaves it untouched.
class BlockFileWriter : public BlockSink {
 public:
  /// Writes into `file`, which ReplacingFile::WithTemporary made.
  BlockFileWriter(std::unique_ptr<platform::ReplacingFile> file, OutputFormat format,
                  const WriterSettings& settings);

  void AddBlock(std::int32_t number, std::string_view start, std::string_view end,
                std::span<const std::string_view> texts) override {
    writer_->AddBlock(number, start, end, texts);
  }
  void Begin(const MergeSettings& settings) override { writer_->Begin(settings); }
  bool WantsCues() const override { return writer_->WantsCues(); }
  void AddCues(std::span<const CueMark> cues) override { writer_->AddCues(cues); }
  void CueEnded(Milliseconds end) override { writer_->CueEnded(end); }

  /// Throws StreamWriteError.
  void Commit();

 private:
  std::unique_ptr<platform::ReplacingFile> file_;
  std::unique_ptr<BlockWriter> writer_;
};

/// Writes `condensed`, a list that CondenseLines filled, into `output` in
/// `format`: for SRT exactly what LineList::SaveToFile writes. The list
/// keeps no cues, so a block is one paragraph.
void WriteCondensed(const LineList& condensed, OutputFormat format, const WriterSettings& settings,
                    ByteOutput& output);

/// The same for a result the merge also drew into `timeline` (a
/// TimelineRecorder): the formats that picture the cues take it from there,
/// the others write `condensed`.
void WriteCondensed(const LineList& condensed, const Timeline& timeline, OutputFormat format,
                    const WriterSettings& settings, ByteOutput& output);

/// WriteCondensed into the file `fileName`, replacing it only once all is
/// written. Throws FileCreateError or StreamWriteError.
void SaveCondensed(const LineList& condensed, OutputFormat format, const WriterSettings& settings,
                   const std::string& fileName);
void SaveCondensed(const LineList& condensed, const Timeline& timeline, OutputFormat format,
                   const WriterSettings& settings, const std::string& fileName);

}  // namespace kestrum
