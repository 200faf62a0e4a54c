#include "core/srt/srt_reader.h"

#include <optional>
#include <string>
#include <string_view>

#include "core/base/ascii.h"
#include "core/base/unicode.h"
#include "core/merge/block_layout.h"
#include "core/merge/cue_merger.h"
#include "core/source/first_line.h"
#include "core/srt/cue_errors.h"
#include "core/srt/srt_repair_reader.h"
#include "core/srt/time_line.h"
#include "core/text/srt_time.h"
#include "core/text/text_helpers.h"
#include "core/text/text_marks.h"

namespace kestrum {
namespace {

// Reads up to and including the first line that `wanted` accepts; false
// when the lines ran out first.
template <typename Predicate>
bool SkipTo(LineList::Reader& lines, Predicate wanted) {
  while (!lines.AtEnd()) {
    if (wanted(lines.Next())) return true;
  }
  return false;
}

// Reads up to and including the first cue number; the time lines passed on
// the way are cues without numbers, which only the repairing reading reads.
bool SkipToFirstNumber(LineList::Reader& lines, SrtFindings* findings) {
  return SkipTo(lines, [&lines, findings](std::string_view line) {
    if (IsCueNumberLine(line)) return true;
    if (findings != nullptr && ReadTimeLine(TrimBlanks(line), false)) {
      findings->Note(SrtFinding::kNoCueNumbers, lines.Index());
    }
    return false;
  });
}

// Whether the next lines are a cue's number line and a time line: after a
// cue's empty first text line they make it a cue without text.
bool CueFollows(LineList::Reader lines) {
  std::int32_t ignored = 0;
  return TryParseInt(TrimBlanks(lines.Next()), ignored) &&
         TrimBlanks(lines.Next()).find(kArrow) != std::string_view::npos;
}

// Reads the cues of an SRT file into the merge. Texts and times stay views
// into the source. With `findings`, notes what it reads without an error
// but otherwise than the repairing reading does.
class SrtCueReader {
 public:
  SrtCueReader(const LineList& source, CueMerger& merger, SrtFindings* findings)
      : source_(source), merger_(merger), findings_(findings) {}

  // Reads the cue after its number line: the time line, the text lines and
  // the empty line that ends them.
  void ReadCue(LineList::Reader& lines) {
    if (lines.AtEnd()) ThrowCueCutOff(source_, lines);
    std::string_view timeLine = TrimBlanks(lines.Next());
    const std::int64_t line = lines.Index();  // the time line's, counted from 1
    std::size_t arrow = timeLine.find(kArrow);
    std::string_view start = arrow == std::string_view::npos
                                 ? std::string_view()
                                 : TrimBlanks(timeLine.substr(0, arrow + 1));
    // Only a block's first start is read for the merge, unless it follows
    // every cue.
    const bool opening = merger_.Opening();
    if (merger_.NeedsStart()) merger_.BeginCue(start, TimeOf(start, timeLine, line));
    if (findings_ != nullptr) CheckTimeLine(timeLine, line);
    // Without an arrow the end time is taken from the fifth character on.
    std::string_view end = FixedEndText(timeLine, endStorage_);
    Milliseconds endMs = TimeOf(end, timeLine, line);
    if (opening) blockStart_ = {start, line};
    lastEnd_ = {end, line};
    GatherTexts(lines);
    if (merger_.EndCue(end, endMs)) {
      ++blocksWritten_;
      BlockWritten();
    }
  }

  // The merge's end writes what is left as the last block.
  void Finished(const CondenseCounts& counts) {
    if (counts.blocks > blocksWritten_) BlockWritten();
  }

 private:
  // The milliseconds of `time`, read from `timeLine`, source line `line`.
  Milliseconds TimeOf(std::string_view time, std::string_view timeLine, std::int64_t line) {
    if (std::optional<Milliseconds> ms = TrySrtTimeToMs(time)) return *ms;
    ThrowBadTime(source_, time, timeLine, line);
  }

  // The repairing reading reads times by value and sorts cues by their
  // starts.
  void CheckTimeLine(std::string_view timeLine, std::int64_t line) {
    std::optional<TimeLineTimes> times = ReadTimeLine(timeLine, true);
    if (!times) return;
    if (times->placesDiffer) findings_->Note(SrtFinding::kTimesByPlace, line);
    if (!times->startKnown) return;
    if (times->start < lastStart_) findings_->Note(SrtFinding::kStartsBeforeAbove, line);
    lastStart_ = times->start;
  }

  // The times a block is written with are copied from its first start and
  // its last end.
  void BlockWritten() {
    if (findings_ == nullptr) return;
    for (const CopiedTime& time : {blockStart_, lastEnd_}) {
      const std::uint8_t form = TimeFormOf(time.text);
      if ((form & kDotBeforeMilliseconds) != 0) {
        findings_->Note(SrtFinding::kDotBeforeMilliseconds, time.line);
      }
      if ((form & kNoMilliseconds) != 0) findings_->Note(SrtFinding::kNoMilliseconds, time.line);
      if ((form & kShortMilliseconds) != 0) {
        findings_->Note(SrtFinding::kShortMilliseconds, time.line);
      }
    }
  }

  void CheckText(std::string_view text, const LineList::Reader& lines) {
    if (findings_ != nullptr && MayBeCueLine(text) && ReadTimeLine(text, false)) {
      findings_->Note(SrtFinding::kTimeLineInText, lines.Index() - 1);
    }
  }

  // Takes text lines up to the first empty one (at least one, even when
  // empty); a line missing at the end of the file counts as empty. A cue
  // without text takes only its empty line and leaves the next cue's number
  // line to be read next.
  void GatherTexts(LineList::Reader& lines) {
    std::string_view text = TrimBlanks(lines.Next());
    if (text.empty() && CueFollows(lines)) return;
    for (;;) {
      std::string_view following = TrimBlanks(lines.Next());
      if (!text.empty()) {
        merger_.AddText(text);
        CheckText(text, lines);
      }
      if (following.empty()) return;
      text = following;
    }
  }

  const LineList& source_;
  CueMerger& merger_;
  SrtFindings* findings_;
  Milliseconds lastStart_ = 0;
  // A time the open block may be written with, and its line; the end's
  // text lasts until the next cue is read, past the block's closing.
  struct CopiedTime {
    std::string_view text;
    std::int64_t line = 0;
  };
  CopiedTime blockStart_;
  CopiedTime lastEnd_;
  std::int32_t blocksWritten_ = 0;
  // The end of the last cue read, when it is not a view into its line; it
  // ends the block should the file end there.
  std::string endStorage_;
};

}  // namespace

CondenseCounts CondenseLines(const LineList& source, BlockSink& sink, const MergeSettings& settings,
                             SrtFindings* findings) {
  // A block never holds more texts than the source has lines.
  CueMerger merger(sink, settings, static_cast<std::size_t>(source.Count()));
  SrtCueReader reader(source, merger, findings);
  LineList::Reader lines(source);
  // Each cue starts at its number line; only the first one is examined for
  // the merge.
  bool atCue = SkipToFirstNumber(lines, findings);
  while (atCue) {
    reader.ReadCue(lines);
    atCue = SkipTo(lines, [&lines, findings](std::string_view line) {
      if (IsBlankLine(line)) return false;
      // Read as the next cue's number, and so left out, whatever it holds.
      if (findings != nullptr && !IsCueNumberLine(line)) {
        findings->Note(SrtFinding::kNumberLineIsText, lines.Index());
      }
      return true;
    });
  }
  const CondenseCounts counts = merger.Finish();
  reader.Finished(counts);
  return counts;
}

CondenseCounts CondenseLines(const LineList& source, BlockSink& sink,
                             const MergeSettings& settings) {
  return CondenseLines(source, sink, settings, nullptr);
}

LineListSink::LineListSink(LineList& result, const LineList& source) : result_(result) {
  result.Clear();
  // The result is never much larger than the source (line ends may grow to
  // CR LF); room that stays unused is never touched, so costs nothing.
  result.Reserve(source.TextSize() + static_cast<std::size_t>(source.Count()));
}

void LineListSink::AddBlock(std::int32_t number, std::string_view start, std::string_view end,
                            std::span<const std::string_view> texts) {
  AddBlockLines(number, start, end, texts, result_);
}

CondenseCounts CondenseLines(const LineList& source, LineList& result,
                             const MergeSettings& settings) {
  LineListSink sink(result, source);
  return CondenseLines(source, sink, settings);
}

CondenseCounts CondenseLines(const LineList& source, LineList& result, std::int64_t threshold) {
  return CondenseLines(source, result, MergeSettings{.threshold = threshold});
}

CondenseCounts CondenseLines(const LineList& source, BlockSink& sink, std::int64_t threshold) {
  return CondenseLines(source, sink, MergeSettings{.threshold = threshold});
}

bool ReadsAsSrt(const LineList& source) {
  LineList::Reader lines(source);
  const std::string_view line = FirstLineNotBlank(lines);
  std::int32_t number = 0;
  if (line.empty() || lines.AtEnd() || !TryParseInt(line, number)) return false;
  return lines.Next().find("-->") != std::string_view::npos;
}

SourceMerge CondenseSrt(const LineList& source, BlockSink& sink, const MergeSettings& settings,
                        const ReadSettings& read) {
  SrtFindings findings;
  const CondenseCounts counts = read.repair ? CondenseRepairing(source, sink, settings, findings)
                                            : CondenseLines(source, sink, settings, &findings);
  if (counts.cues == 0 && findings.Count(SrtFinding::kNoCueNumbers) > 0) {
    ThrowTimeLinesWithoutNumbers(findings.FirstLine(SrtFinding::kNoCueNumbers),
                                 findings.Count(SrtFinding::kNoCueNumbers));
  }
  return {counts, {}, findings.Warnings(), findings.Places(), findings.Repaired()};
}

}  // namespace kestrum
