// One run of the merge, as both programs ask for it: a source loaded in the
// encoding chosen, merged by the reader its content and name ask for, and
// its blocks written where the caller says, guarded so that no result
// replaces a source of the run or a result the run wrote before. The window
// and the command line only choose what to run and present the results.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/base/byte_output.h"
#include "core/merge/merge_settings.h"
#include "core/merge/source_merge.h"
#include "core/output/output_format.h"
#include "core/output/overwrite_guard.h"
#include "core/output/writer_settings.h"
#include "core/source/charset_detector.h"
#include "core/source/encoding.h"
#include "core/source/line_list.h"
#include "core/source/xml_parser.h"
#include "core/timeline/timeline.h"

namespace kestrum {

/// How a run makes the libraries it reads through; the programs own their
/// implementations, the core only their seams. Each is made once per run,
/// when first needed.
struct RunLibraries {
  /// Null: no detector, so a named encoding is read without one (and an
  /// error names no encoding the file looks like).
  std::function<std::unique_ptr<CharsetDetector>()> makeDetector;
  std::function<std::unique_ptr<XmlParser>()> makeXmlParser;
};

/// Everything a user chooses for a merge.
struct RunSettings {
  /// The encoding named; null for the one found from the source's bytes.
  const Encoding* encoding = &Utf8Encoding();
  MergeSettings merge;
  /// Frames a second for the formats timed in frames; 0 for the file's own
  /// or the usual one.
  double frameRate = 0;
  /// Whether SRT is read by the repairing reading.
  bool repair = false;
  OutputFormat format = OutputFormat::kSrt;
  /// The pause that starts a paragraph in the formats for reading; 0: none.
  Milliseconds pause = kDefaultPause;
};

/// A source: a named file, or bytes without a file (standard input).
struct RunSource {
  /// The file's path; for `bytes`, only what messages call the source.
  std::string path;
  /// When set, the bytes read instead of a file; they have no name to tell
  /// their format or their film by.
  LineList::ByteSource bytes;

  bool IsFile() const { return !bytes; }
  /// The name the format and the film are told by: empty for `bytes`.
  std::string_view Name() const { return IsFile() ? std::string_view(path) : std::string_view(); }
};

/// A merge kept in memory, to be shown and saved later.
struct Condensed {
  LineList blocks;
  Timeline timeline;
};

/// Where a run's result goes: a file (beside its source unless `path` says
/// otherwise), or a stream.
struct RunOutput {
  /// The file written; empty: the source's own output name beside it.
  std::string path;
  /// When set, the result goes here and to no file.
  ByteOutput* stream = nullptr;
  /// When set, the merge is also kept here (and written once it is whole).
  Condensed* kept = nullptr;
};

/// What one source of a run came to.
struct RunResult {
  /// The encoding the source was read in.
  const Encoding* readAs = nullptr;
  /// The counts, and what the reader skipped, mended and warns of.
  SourceMerge merge;
  /// The file written; empty for a stream.
  std::string written;
};

class CondenseRun {
 public:
  /// A run over the files `sources` (standard input aside), reading through
  /// `libraries`. The sources are taken now, before anything is written.
  CondenseRun(std::span<const std::string> sources, RunLibraries libraries);

  /// Whether `path` names one of the run's sources.
  bool IsSource(const std::string& path) const { return guard_.IsSource(path); }

  /// Replaces `lines` with those of `source` read in `encoding` (null:
  /// found from its bytes) and returns the encoding read; on failure the
  /// old lines stay. Throws FileOpenError or EncodingError.
  const Encoding& Load(const RunSource& source, const Encoding* encoding, LineList& lines);

  /// Merges `lines`, loaded from the file `name` (empty for none), into
  /// `result`, which is replaced only once the merge is whole. Throws as
  /// the readers do.
  SourceMerge Merge(const LineList& lines, std::string_view name, const RunSettings& settings,
                    Condensed& result);

  /// Merges `lines`, loaded from the file `name` (empty for none), and
  /// writes the blocks into `output` in `settings.format` as they close:
  /// the formats for reading lay blocks out by their cues, which a kept
  /// result no longer has. Throws as Merge and the writers do.
  SourceMerge Write(const LineList& lines, std::string_view name, const RunSettings& settings,
                    ByteOutput& output);

  /// Writes `kept`, which Merge made of `lines` (from the file `name`) with
  /// `settings`, into `output` in `settings.format`: SRT and the timeline's
  /// picture as kept, the formats for reading merged again for their cues.
  void WriteKept(const Condensed& kept, const LineList& lines, std::string_view name,
                 const RunSettings& settings, ByteOutput& output);

  /// Tells what a source was read as, once it is read and before it is
  /// merged: a source whose merge fails has still been read.
  using ReadAsListener = std::function<void(const Encoding& readAs)>;

  /// Loads `source`, tells `readAs` of it, merges it and writes the result
  /// into `output`: a file only where the run allows it (SameOutputError
  /// otherwise, before the merge), replaced only once all is written. A
  /// failure leaves the old file, and a stream gets nothing. Throws as Load,
  /// Merge and the writers do.
  RunResult Condense(const RunSource& source, const RunSettings& settings, const RunOutput& output,
                     const ReadAsListener& readAs = {});

 private:
  CharsetDetector* Detector();
  XmlParser* Parser();
  SourceMerge MergeInto(const LineList& lines, std::string_view name, const RunSettings& settings,
                        BlockSink& sink);
  SourceMerge MergeInMemory(const LineList& lines, std::string_view name,
                            const RunSettings& settings, Condensed& result);
  SourceMerge MergeToFile(const LineList& lines, const RunSource& source,
                          const RunSettings& settings, const std::string& file);
  SourceMerge MergeAndWrite(const LineList& lines, const RunSource& source,
                            const RunSettings& settings, const RunOutput& output,
                            const std::string& file);

  RunLibraries libraries_;
  std::unique_ptr<CharsetDetector> detector_;
  std::unique_ptr<XmlParser> xmlParser_;
  OverwriteGuard guard_;
};

}  // namespace kestrum
