#include "core/condense.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/block_layout.h"
#include "core/cue_errors.h"
#include "core/page_allocator.h"
#include "core/text.h"
#include "core/uLeesSubtitles.h"
#include "core/unicode.h"
#include "core/utf8.h"

namespace kestrum {
namespace {

// Products wrap around like the 64-bit arithmetic of the time line does,
// instead of overflowing into undefined behaviour on absurd thresholds.
std::int64_t WrappingProduct(std::int64_t a, std::int64_t b) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

bool IsBlankLine(std::string_view line) { return TrimBlanks(line).empty(); }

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

// The block being gathered. Texts stay views into the source until the
// block is written, so a block of many cues costs no more than its cues.
class OpenBlock {
 public:
  // A block never holds more texts than the source has lines; room for
  // them up front spares a block of a whole film from being moved as it
  // grows, and room never used is never touched.
  OpenBlock(BlockSink& sink, std::int64_t threshold, std::ptrdiff_t sourceLines)
      : sink_(sink), unit_(WrappingProduct(threshold, kMsPerMinute)) {
    texts_.reserve(static_cast<std::size_t>(sourceLines));
  }

  // Reads the cue after its number line: the time line, the text lines and
  // the empty line that ends them.
  void ReadCue(LineList::Reader& lines) {
    if (lines.AtEnd()) ThrowCueCutOff(lines);
    std::string_view timeLine = TrimBlanks(lines.Next());
    const std::int64_t line = lines.Index();  // the time line's, counted from 1
    std::size_t arrow = timeLine.find(kArrow);
    if (!open_) {
      start_ = arrow == std::string_view::npos ? std::string_view()
                                               : TrimBlanks(timeLine.substr(0, arrow + 1));
      TimeOf(start_, timeLine, line);
      open_ = true;
    }
    end_ = EndText(timeLine, arrow);
    Milliseconds end = TimeOf(end_, timeLine, line);
    ++counts_.cues;
    GatherTexts(lines);
    if (end > WrappingProduct(counts_.blocks + 1, unit_)) Close();
  }

  // Writes what is left as the last block.
  CondenseCounts Finish() {
    if (!texts_.empty()) Close();
    return counts_;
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
      if (!text.empty()) texts_.push_back(text);
      if (following.empty()) return;
      text = following;
    }
  }

  void Close() {
    ++counts_.blocks;
    sink_.AddBlock(counts_.blocks, start_, end_, texts_);
    texts_.clear();
    open_ = false;
  }

  BlockSink& sink_;
  std::int64_t unit_;
  CondenseCounts counts_;
  bool open_ = false;
  std::string_view start_;
  std::string_view end_;
  std::string endStorage_;
  std::vector<std::string_view, PageAllocator<std::string_view>> texts_;
};

// Adds each block to a list as its four lines.
class LineListSink : public BlockSink {
 public:
  explicit LineListSink(LineList& result) : result_(result) {}
  void AddBlock(std::int32_t number, std::string_view start, std::string_view end,
                std::span<const std::string_view> texts) override {
    AddBlockLines(number, start, end, texts,
                  [this](std::span<const std::string_view> parts, std::string_view separator) {
                    result_.AddJoined(parts, separator);
                  });
  }

 private:
  LineList& result_;
};

}  // namespace

CondenseCounts CondenseLines(const LineList& source, BlockSink& sink, std::int64_t threshold) {
  OpenBlock block(sink, threshold, source.Count());
  LineList::Reader lines(source);
  // Each cue starts at its number line; only the first one is examined.
  bool atCue = SkipTo(lines, IsNumberLine);
  while (atCue) {
    block.ReadCue(lines);
    atCue = SkipTo(lines, [](std::string_view line) { return !IsBlankLine(line); });
  }
  return block.Finish();
}

CondenseCounts CondenseLines(const LineList& source, LineList& result, std::int64_t threshold) {
  result.Clear();
  // The result is never much larger than the source (line ends may grow to
  // CR LF); room that stays unused is never touched, so costs nothing.
  result.Reserve(source.TextSize() + static_cast<std::size_t>(source.Count()));
  LineListSink sink(result);
  return CondenseLines(source, sink, threshold);
}

}  // namespace kestrum
