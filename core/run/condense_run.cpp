#include "core/run/condense_run.h"

#include <utility>

#include "core/base/byte_buffer.h"
#include "core/condense/condense_source.h"
#include "core/condense/source_format.h"
#include "core/output/output_name.h"
#include "core/output/timeline_recorder.h"
#include "core/output/writer_factory.h"
#include "core/source/load_source.h"
#include "core/srt/srt_reader.h"

namespace kestrum {
namespace {

// Room for the end of every cue: a cue takes at least three lines of its
// source (number, time line, text).
std::size_t CueRoom(const LineList& lines) { return static_cast<std::size_t>(lines.Count() / 3); }

// What a writer of a source's result is told: the film's name for its
// headings and pictures, the source's file name, the paragraphs' pause.
class ResultNames {
 public:
  ResultNames(std::string_view sourceName, const RunSettings& settings)
      : film_(sourceName.empty() ? std::string() : FilmName(sourceName)),
        file_(FileNameOf(sourceName)),
        pause_(settings.pause) {}

  WriterSettings Settings() const {
    return {.filmName = film_, .sourceName = file_, .pause = pause_};
  }

 private:
  std::string film_;
  std::string_view file_;
  Milliseconds pause_;
};

// The formats a kept merge holds whole: the SRT blocks and the picture of
// the timeline. The others lay blocks out by their cues.
bool KeptHoldsLayout(OutputFormat format) {
  return format == OutputFormat::kSrt || format == OutputFormat::kSvg;
}

// Bytes kept in memory until the merge they come from is whole.
class MemoryOutput : public ByteOutput {
 public:
  void Write(std::string_view bytes) override { bytes_.Append(bytes); }
  std::string_view Bytes() const { return bytes_.view(); }

 private:
  ByteBuffer bytes_;
};

}  // namespace

CondenseRun::CondenseRun(std::span<const std::string> sources, RunLibraries libraries)
    : libraries_(std::move(libraries)), guard_(sources) {}

CharsetDetector* CondenseRun::Detector() {
  if (detector_ == nullptr && libraries_.makeDetector) detector_ = libraries_.makeDetector();
  return detector_.get();
}

XmlParser* CondenseRun::Parser() {
  if (xmlParser_ == nullptr && libraries_.makeXmlParser) xmlParser_ = libraries_.makeXmlParser();
  return xmlParser_.get();
}

const Encoding& CondenseRun::Load(const RunSource& source, const Encoding* encoding,
                                  LineList& lines) {
  const EncodingChoice choice{.encoding = encoding, .detector = Detector()};
  if (source.IsFile()) return LoadSource(source.path, choice, lines);
  return LoadSource(source.bytes, choice, lines);
}

SourceMerge CondenseRun::MergeInto(const LineList& lines, std::string_view name,
                                   const RunSettings& settings, BlockSink& sink) {
  return CondenseSource(lines, sink, settings.merge,
                        {.name = name,
                         .frameRate = settings.frameRate,
                         .repair = settings.repair,
                         .xmlParser = Parser()});
}

// Into a list in memory, drawing the timeline on the way; `result` is
// replaced only by a whole merge.
SourceMerge CondenseRun::MergeInMemory(const LineList& lines, std::string_view name,
                                       const RunSettings& settings, Condensed& result) {
  Condensed merged;
  LineListSink sink(merged.blocks, lines);
  TimelineRecorder recorder(&sink, BlockTexts::kLeft, CueRoom(lines));
  SourceMerge outcome = MergeInto(lines, name, settings, recorder);
  merged.timeline = std::move(recorder.Recorded());
  result = std::move(merged);
  return outcome;
}

SourceMerge CondenseRun::Merge(const LineList& lines, std::string_view name,
                               const RunSettings& settings, Condensed& result) {
  SourceMerge merge = MergeInMemory(lines, name, settings, result);
  // A result kept to be shown tells each block's words and characters.
  CountBlockTexts(result.timeline, result.blocks);
  return merge;
}

// Where a temporary can be made beside the file, the blocks go straight to
// it as they close, so even a huge source needs no merged copy in memory;
// otherwise the merge is finished before the file is touched.
SourceMerge CondenseRun::MergeToFile(const LineList& lines, const RunSource& source,
                                     const RunSettings& settings, const std::string& file) {
  auto temporary = platform::ReplacingFile::WithTemporary(file);
  if (temporary == nullptr) return MergeAndWrite(lines, source, settings, {}, file);
  BlockFileWriter writer(std::move(temporary), settings.format,
                         ResultNames(source.Name(), settings).Settings());
  SourceMerge merge = MergeInto(lines, source.Name(), settings, writer);
  writer.Commit();
  return merge;
}

SourceMerge CondenseRun::Write(const LineList& lines, std::string_view name,
                               const RunSettings& settings, ByteOutput& output) {
  const std::unique_ptr<BlockWriter> writer =
      MakeBlockWriter(settings.format, output, ResultNames(name, settings).Settings());
  SourceMerge merge = MergeInto(lines, name, settings, *writer);
  writer->Finish();
  return merge;
}

void CondenseRun::WriteKept(const Condensed& kept, const LineList& lines, std::string_view name,
                            const RunSettings& settings, ByteOutput& output) {
  if (KeptHoldsLayout(settings.format)) {
    WriteCondensed(kept.blocks, kept.timeline, settings.format,
                   ResultNames(name, settings).Settings(), output);
  } else {
    Write(lines, name, settings, output);
  }
}

// The result is made whole in memory before it goes to the stream or
// replaces the file: a failed merge leaves the old file, and a stream gets
// nothing.
SourceMerge CondenseRun::MergeAndWrite(const LineList& lines, const RunSource& source,
                                       const RunSettings& settings, const RunOutput& output,
                                       const std::string& file) {
  MemoryOutput bytes;
  SourceMerge merge;
  if (output.kept != nullptr) {
    merge = Merge(lines, source.Name(), settings, *output.kept);
    WriteKept(*output.kept, lines, source.Name(), settings, bytes);
  } else {
    merge = Write(lines, source.Name(), settings, bytes);
  }
  if (output.stream != nullptr) {
    output.stream->Write(bytes.Bytes());
  } else {
    platform::ReplacingFile replaced(file);
    replaced.Write(bytes.Bytes());
    replaced.Commit();
  }
  return merge;
}

RunResult CondenseRun::Condense(const RunSource& source, const RunSettings& settings,
                                const RunOutput& output, const ReadAsListener& readAs) {
  RunResult result;
  LineList lines;
  result.readAs = &Load(source, settings.encoding, lines);
  if (readAs) readAs(*result.readAs);
  if (output.stream == nullptr) {
    result.written =
        output.path.empty() ? SourceOutputName(source.path, settings.format) : output.path;
    guard_.CheckFree(result.written);
  }
  result.merge = output.kept == nullptr && output.stream == nullptr
                     ? MergeToFile(lines, source, settings, result.written)
                     : MergeAndWrite(lines, source, settings, output, result.written);
  if (!result.written.empty()) guard_.Add(result.written, source.path);
  return result;
}

}  // namespace kestrum
