#include "core/srt/srt_reader.h"

#include <optional>
#include <string>
#include <string_view>

#include "core/base/ascii.h"
#include "core/base/unicode.h"
#include "core/merge/block_layout.h"
#include "core/merge/cue_merger.h"
#include "core/srt/cue_errors.h"
#include "core/text/srt_time.h"
#include "core/text/text_helpers.h"
#include "core/text/text_marks.h"

namespace kestrum {
namespace {

// A cue number line: a whole number once trimmed, even behind a stray
// byte-order mark that a doubled mark in the file leaves in the first line.
bool IsNumberLine(std::string_view line) {
  std::string_view trimmed = TrimBlanks(line);
  if (trimmed.starts_with(kByteOrderMark)) trimmed.remove_prefix(kByteOrderMark.size());
  std::int32_t ignored = 0;
  return TryParseInt(trimmed, ignored);
}

// Reads up to and including the first line that `wanted` accepts; false
// when the lines ran out first.
template <typename Predicate>
bool SkipTo(LineList::Reader& lines, Predicate wanted) {
  while (!lines.AtEnd()) {
    if (wanted(lines.Next())) return true;
  }
  return false;
}

// Whether the next lines are a cue's number line and a time line: after a
// cue's empty first text line they make it a cue without text.
bool CueFollows(LineList::Reader lines) {
  std::int32_t ignored = 0;
  return TryParseInt(TrimBlanks(lines.Next()), ignored) &&
         TrimBlanks(lines.Next()).find(kArrow) != std::string_view::npos;
}

// The milliseconds of `time`, read from `timeLine`, source line `line`.
Milliseconds TimeOf(std::string_view time, std::string_view timeLine, std::int64_t line) {
  if (std::optional<Milliseconds> ms = TrySrtTimeToMs(time)) return *ms;
  ThrowBadTime(time, timeLine, line);
}

// Reads the cues of an SRT file into the merge. Texts and times stay views
// into the source.
class SrtCueReader {
 public:
  SrtCueReader(CueMerger& merger) : merger_(merger) {}

  // Reads the cue after its number line: the time line, the text lines and
  // the empty line that ends them.
  void ReadCue(LineList::Reader& lines) {
    if (lines.AtEnd()) ThrowCueCutOff(lines);
    std::string_view timeLine = TrimBlanks(lines.Next());
    const std::int64_t line = lines.Index();  // the time line's, counted from 1
    std::size_t arrow = timeLine.find(kArrow);
    // Only a block's first start is ever read.
    if (merger_.Opening()) {
      std::string_view start = arrow == std::string_view::npos
                                   ? std::string_view()
                                   : TrimBlanks(timeLine.substr(0, arrow + 1));
      merger_.BeginCue(start, TimeOf(start, timeLine, line));
    }
    std::string_view end = EndText(timeLine, arrow);
    Milliseconds endMs = TimeOf(end, timeLine, line);
    GatherTexts(lines);
    merger_.EndCue(end, endMs);
  }

 private:
  std::string_view EndText(std::string_view timeLine, std::size_t arrow) {
    if (arrow != std::string_view::npos) return TrimBlanks(timeLine.substr(arrow + kArrow.size()));
    // Without an arrow the end time is taken from the fifth character on.
    if (IsAscii(timeLine.substr(0, 4)))
      return TrimBlanks(timeLine.substr(std::min<std::size_t>(4, timeLine.size())));
    endStorage_ = Utf16Copy(timeLine, 5, std::string::npos);
    return TrimBlanks(endStorage_);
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
      if (!text.empty()) merger_.AddText(text);
      if (following.empty()) return;
      text = following;
    }
  }

  CueMerger& merger_;
  // The end of the last cue read, when it is not a view into its line; it
  // ends the block should the file end there.
  std::string endStorage_;
};

}  // namespace

CondenseCounts CondenseLines(const LineList& source, BlockSink& sink,
                             const MergeSettings& settings) {
  // A block never holds more texts than the source has lines.
  CueMerger merger(sink, settings, static_cast<std::size_t>(source.Count()));
  SrtCueReader reader(merger);
  LineList::Reader lines(source);
  // Each cue starts at its number line; only the first one is examined.
  bool atCue = SkipTo(lines, IsNumberLine);
  while (atCue) {
    reader.ReadCue(lines);
    atCue = SkipTo(lines, [](std::string_view line) { return !IsBlankLine(line); });
  }
  return merger.Finish();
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

}  // namespace kestrum
