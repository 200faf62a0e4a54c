#include "core/webvtt/webvtt_reader.h"

#include <algorithm>
#include <optional>
#include <span>

#include "core/base/ascii.h"
#include "core/base/errors.h"
#include "core/merge/cue_feed.h"
#include "core/merge/cue_merger.h"
#include "core/text/text_helpers.h"
#include "core/text/webvtt_keywords.h"
#include "core/webvtt/webvtt_text.h"
#include "core/webvtt/webvtt_time.h"

namespace kestrum {
namespace {

constexpr std::string_view kTimeArrow = "-->";

// A header line: a name, a letter then letters, digits, '-' and '_', then
// ':' or '=' ("Kind: captions", "X-TIMESTAMP-MAP=MPEGTS:900000,LOCAL:0").
bool IsHeaderLine(std::string_view line) {
  constexpr std::string_view kNameCharacters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  const char first = AsciiLower(line.empty() ? '\0' : line.front());
  if (first < 'a' || first > 'z') return false;
  const std::size_t name = line.find_first_not_of(kNameCharacters);
  return name != std::string_view::npos && (line[name] == ':' || line[name] == '=');
}

[[noreturn]] void ThrowMissingHeader(std::string_view firstLine, bool empty) {
  FormatError error("Missing WEBVTT header");
  const std::string header =
      "A WebVTT file starts with the line WEBVTT, alone or followed by a blank or a tab and a "
      "title.";
  error.Explain(1, empty ? "The file is empty. " + header
                         : "Read as the header: \"" + std::string(firstLine) + "\". " + header);
  throw error;
}

// The lines of the file in order. As browsers read it, a time line inside a
// cue's text ends that cue and starts the next, so it can be read again.
class BlockLines {
 public:
  explicit BlockLines(const LineList& source) : reader_(source) {}

  bool AtEnd() const { return !again_ && reader_.AtEnd(); }
  std::string_view Next() {
    if (again_) {
      again_ = false;
      return last_;
    }
    last_ = reader_.Next();
    return last_;
  }
  void ReadAgain() { again_ = true; }
  /// The number, from 1, of the line Next() returned last.
  std::int64_t Number() const { return reader_.Index(); }

  void SkipBlankLines() {
    while (!AtEnd()) {
      if (!IsBlankLine(Next())) {
        ReadAgain();
        return;
      }
    }
  }

 private:
  LineList::Reader reader_;
  std::string_view last_;
  bool again_ = false;
};

struct Block {
  std::int64_t line = 0;
  std::string_view firstLine;
  std::optional<CueTimes> times;  // set for a cue
  std::string_view badTimeLine;   // a time line that did not read
  std::vector<std::string_view> text;
};

// Reads one block as browsers do: a time line on its first line, or on its
// second after an identifier, makes it a cue; it ends at a blank line or at
// a later line holding an arrow. The line right after the time line is
// text even when it holds only blanks, as an SRT cue's first text line is:
// captions that roll start each cue with such a line.
void CollectBlock(BlockLines& lines, Block& block) {
  block = Block{0, {}, std::nullopt, {}, std::move(block.text)};
  block.text.clear();
  bool seenArrow = false;
  bool afterTimeLine = false;
  for (int count = 1; !lines.AtEnd(); ++count) {
    std::string_view line = lines.Next();
    if (count == 1) {
      block.line = lines.Number();
      block.firstLine = line;
    }
    const bool firstTextLine = afterTimeLine;
    afterTimeLine = false;
    if (line.find(kTimeArrow) != std::string_view::npos) {
      if (count != 1 && (count != 2 || seenArrow)) {
        lines.ReadAgain();
        return;
      }
      seenArrow = true;
      afterTimeLine = true;
      block.times = ParseWebVttTimes(line);
      if (block.times) {
        block.text.clear();
      } else {
        block.badTimeLine = line;
      }
    } else if (line.empty() || (!firstTextLine && IsBlankLine(line))) {
      // A line of blanks ends a block, as an empty line does: a line of
      // spaces between cues is an empty line to whoever wrote the file.
      return;
    } else {
      block.text.push_back(line);
    }
  }
}

// The header's own lines, up to a blank line or a time line.
void SkipHeaderLines(BlockLines& lines) {
  while (!lines.AtEnd()) {
    std::string_view line = lines.Next();
    if (IsBlankLine(line)) return;
    if (line.find(kTimeArrow) != std::string_view::npos) {
      lines.ReadAgain();
      return;
    }
  }
}

std::string SkipReason(const Block& block) {
  if (block.times) return std::string(kPastLastLongTime);
  if (!block.badTimeLine.empty()) {
    return "skipped a block whose time line is not valid: \"" + std::string(block.badTimeLine) +
           "\"";
  }
  return "skipped a block without a time line";
}

// Refuses a file that gave no cue, where `block`, the first of `skipped`
// blocks skipped, starts.
[[noreturn]] void ThrowEveryBlockSkipped(const Block& block, std::size_t skipped) {
  constexpr std::string_view kTimeLine =
      "A WebVTT time line looks like 00:01:02.345 --> 00:01:04.000, with a full stop before the "
      "milliseconds and the hours optional, on a cue's first line or after its identifier.";
  if (block.times) {
    ThrowNothingRead({block.line,
                      "its cue is timed past 999999999:59:59.999, the latest time a cue is written "
                      "with"},
                     skipped, "block", {}, "starts on");
  }
  const std::string why =
      block.badTimeLine.empty()
          ? "it has no time line"
          : "its time line \"" + std::string(block.badTimeLine) + "\" is not valid";
  ThrowNothingRead({block.line, why}, skipped, "block", kTimeLine, "starts on");
}

// A cue's text lines as SRT text, blank ones left out, and how many of
// them repeat the last lines of the cue read before.
class CueTexts {
 public:
  /// Reads the text `lines` of a cue; returns how many of its first texts
  /// repeat the last texts of the cue read before. Without `compare`,
  /// nothing is compared and none repeat.
  std::size_t Read(std::span<const std::string_view> lines, bool compare) {
    count_ = 0;
    for (std::string_view line : lines) {
      std::string_view text = CueTextLine(line, scratch_);
      if (text.empty()) continue;
      if (texts_.size() == count_) texts_.emplace_back();
      texts_[count_].assign(text);
      if (compare) {
        if (keys_.size() == count_) keys_.emplace_back();
        ComparisonKey(text, keys_[count_]);
      }
      ++count_;
    }
    if (!compare) return 0;
    const std::size_t repeated = Repeated();
    std::swap(keys_, previousKeys_);
    previousCount_ = count_;
    return repeated;
  }

  std::span<const std::string> Texts() const { return {texts_.data(), count_}; }

 private:
  std::size_t Repeated() const {
    for (std::size_t k = std::min(count_, previousCount_); k > 0; --k) {
      if (std::equal(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(k),
                     previousKeys_.begin() + static_cast<std::ptrdiff_t>(previousCount_ - k))) {
        return k;
      }
    }
    return 0;
  }

  std::string scratch_;
  // These grow to the most lines a cue has and are reused from then on.
  std::vector<std::string> texts_;
  std::size_t count_ = 0;
  std::vector<std::string> keys_;
  std::vector<std::string> previousKeys_;
  std::size_t previousCount_ = 0;
};

bool IsCue(const Block& block) {
  return block.times && block.times->start <= kLastLongTime && block.times->end <= kLastLongTime;
}

// Whether `block`, which is no cue, is passed over without a word: it is
// quiet, or it stands before the first cue and holds only header lines, as
// a header's lines after a blank line do.
bool IsPassedOver(const Block& block, bool beforeCues) {
  if (block.times) return false;
  if (IsQuietBlock(block.firstLine)) return true;
  return beforeCues && block.badTimeLine.empty() && std::ranges::all_of(block.text, IsHeaderLine);
}

// Reads the lines after the header line up to the first block.
BlockLines AfterHeader(const LineList& source) {
  BlockLines lines(source);
  std::string_view header = lines.AtEnd() ? std::string_view() : lines.Next();
  if (!StartsWithKeyword(header, kWebVttHeader)) ThrowMissingHeader(header, source.Count() == 0);
  SkipHeaderLines(lines);
  lines.SkipBlankLines();
  return lines;
}

// Cues enough to tell rolling captions from cues that happen to repeat a
// line now and then.
constexpr int kSampleCues = 32;

// Whether the file holds rolling captions: most of its first cues start by
// repeating the cue before. Ordinary subtitles repeat a line only now and
// then ("No." "No."), and those repeats are spoken twice.
bool IsRolling(const LineList& source) {
  BlockLines lines = AfterHeader(source);
  CueTexts texts;
  Block block;
  int cues = 0;
  int repeating = 0;
  for (; !lines.AtEnd() && cues <= kSampleCues; lines.SkipBlankLines()) {
    CollectBlock(lines, block);
    if (!IsCue(block)) continue;
    const std::size_t repeated = texts.Read(block.text, true);
    if (texts.Texts().empty()) continue;
    if (cues++ > 0 && repeated > 0) ++repeating;
  }
  return 2 * repeating > cues - 1;
}

// Rolling captions: each cue less the lines it repeats from the one before.
// A cue is held back until the next, since a cue that only repeats it (the
// short one between two lines) keeps its line on screen a little longer.
class RollingCues {
 public:
  explicit RollingCues(CueOutput& out) : out_(out) {}

  void Add(const CueTimes& times, std::span<const std::string_view> lines) {
    const std::size_t repeated = texts_.Read(lines, true);
    std::span<const std::string> texts = texts_.Texts();
    if (repeated < texts.size()) {
      Flush();
      held_ = times;
      holding_ = true;
      heldTexts_.assign(texts.begin() + static_cast<std::ptrdiff_t>(repeated), texts.end());
    } else if (repeated > 0 && holding_ && times.start <= held_.end) {
      held_.end = std::max(held_.end, times.end);
    }
  }

  void Flush() {
    if (!holding_) return;
    heldViews_.assign(heldTexts_.begin(), heldTexts_.end());
    out_.Cue(held_, heldViews_);
    holding_ = false;
  }

 private:
  CueOutput& out_;
  CueTexts texts_;
  bool holding_ = false;
  CueTimes held_;
  std::vector<std::string> heldTexts_;
  std::vector<std::string_view> heldViews_;
};

// Any other cue, blank text lines left out, and the cue too when no text
// is left.
class PlainCues {
 public:
  explicit PlainCues(CueOutput& out) : out_(out) {}

  void Add(const CueTimes& times, std::span<const std::string_view> lines) {
    // Each line may be rewritten, so each has its own scratch.
    if (scratch_.size() < lines.size()) scratch_.resize(lines.size());
    texts_.clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::string_view text = CueTextLine(lines[i], scratch_[i]);
      if (!text.empty()) texts_.push_back(text);
    }
    if (!texts_.empty()) out_.Cue(times, texts_);
  }

 private:
  CueOutput& out_;
  std::vector<std::string> scratch_;
  std::vector<std::string_view> texts_;
};

// Hands the cues on, counting them.
class CountedCues : public CueOutput {
 public:
  explicit CountedCues(CueOutput& out) : out_(out) {}

  void Cue(const CueTimes& times, std::span<const std::string_view> texts) override {
    ++count_;
    out_.Cue(times, texts);
  }

  std::int64_t Count() const { return count_; }

 private:
  CueOutput& out_;
  std::int64_t count_ = 0;
};

// Hands the cues straight to the merge. Texts rewritten into scratch are
// copied until their block closes; those still in the source stay views.
class MergedCues : public CueOutput {
 public:
  MergedCues(const LineList& source, CueMerger& merger) : source_(source), feed_(merger) {}

  void Cue(const CueTimes& times, std::span<const std::string_view> texts) override {
    const bool lasting =
        std::ranges::all_of(texts, [this](std::string_view text) { return source_.Holds(text); });
    feed_.Cue(times, texts, lasting);
  }

  CondenseCounts Finish() { return feed_.Finish(); }

 private:
  const LineList& source_;
  CueFeed feed_;
};

}  // namespace

bool HasWebVttHeader(const LineList& source) {
  LineList::Reader lines(source);
  return !lines.AtEnd() && StartsWithKeyword(lines.Next(), kWebVttHeader);
}

bool ReadsAsWebVtt(const LineList& source) {
  if (!HasWebVttHeader(source)) return false;
  for (LineList::Reader lines(source); !lines.AtEnd();) {
    const std::string_view line = lines.Next();
    if (line.find(kTimeArrow) == std::string_view::npos) continue;
    if (ParseWebVttTimes(line)) return true;
    if (IsSrtStyleTimeLine(line)) return false;
  }
  return false;
}

std::vector<SkippedBlock> ReadWebVttCues(const LineList& source, CueOutput& out) {
  BlockLines lines = AfterHeader(source);
  const bool rolling = IsRolling(source);
  CountedCues counted(out);
  RollingCues rollingCues(counted);
  PlainCues plainCues(counted);
  std::vector<SkippedBlock> skipped;
  Block firstSkipped;
  Block block;
  bool beforeCues = true;
  for (; !lines.AtEnd(); lines.SkipBlankLines()) {
    CollectBlock(lines, block);
    if (!IsCue(block)) {
      if (!IsPassedOver(block, beforeCues)) {
        if (skipped.empty())
          firstSkipped = {block.line, block.firstLine, block.times, block.badTimeLine, {}};
        skipped.push_back({block.line, SkipReason(block)});
      }
      continue;
    }
    beforeCues = false;
    if (rolling) {
      rollingCues.Add(*block.times, block.text);
    } else {
      plainCues.Add(*block.times, block.text);
    }
  }
  rollingCues.Flush();
  if (counted.Count() == 0 && !skipped.empty())
    ThrowEveryBlockSkipped(firstSkipped, skipped.size());
  return skipped;
}

SourceMerge CondenseWebVtt(const LineList& source, BlockSink& sink, const MergeSettings& settings,
                           const ReadSettings&) {
  // A block never holds more texts than the source has lines.
  CueMerger merger(sink, settings, static_cast<std::size_t>(source.Count()));
  MergedCues out(source, merger);
  SourceMerge merge;
  merge.skipped = ReadWebVttCues(source, out);
  merge.counts = out.Finish();
  return merge;
}

}  // namespace kestrum
