#include "core/webvtt.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <span>

#include "core/block_layout.h"
#include "core/errors.h"
#include "core/webvtt_text.h"
#include "core/webvtt_time.h"

namespace kestrum {
namespace {

constexpr std::string_view kHeader = "WEBVTT";
constexpr std::string_view kTimeArrow = "-->";
constexpr std::string_view kExtension = ".vtt";

// `line` starts with `keyword` followed by a blank, a tab or nothing.
bool StartsWithKeyword(std::string_view line, std::string_view keyword) {
  if (!line.starts_with(keyword)) return false;
  return line.size() == keyword.size() || line[keyword.size()] == ' ' ||
         line[keyword.size()] == '\t';
}

// Blocks that hold no cue by design: comments, styles and regions.
bool IsQuietBlock(std::string_view firstLine) {
  return StartsWithKeyword(firstLine, "NOTE") || StartsWithKeyword(firstLine, "STYLE") ||
         StartsWithKeyword(firstLine, "REGION");
}

bool EndsWithVtt(std::string_view name) {
  if (name.size() < kExtension.size()) return false;
  std::string_view end = name.substr(name.size() - kExtension.size());
  return std::equal(end.begin(), end.end(), kExtension.begin(), [](char a, char b) {
    return (a >= 'A' && a <= 'Z' ? static_cast<char>(a - 'A' + 'a') : a) == b;
  });
}

[[noreturn]] void ThrowMissingHeader(std::string_view firstLine, bool empty) {
  FormatError error("Missing WEBVTT header");
  const std::string header =
      "A WebVTT file starts with the line WEBVTT, alone or followed by a blank or a tab and a "
      "title. An SRT file named .vtt is read as SRT once it is named .srt.";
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

  void SkipEmptyLines() {
    while (!AtEnd()) {
      if (!Next().empty()) {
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
// second after an identifier, makes it a cue; it ends at an empty line or
// at a later line holding an arrow.
void CollectBlock(BlockLines& lines, Block& block) {
  block = Block{0, {}, std::nullopt, {}, std::move(block.text)};
  block.text.clear();
  bool seenArrow = false;
  for (int count = 1; !lines.AtEnd(); ++count) {
    std::string_view line = lines.Next();
    if (count == 1) {
      block.line = lines.Number();
      block.firstLine = line;
    }
    if (line.find(kTimeArrow) != std::string_view::npos) {
      if (count != 1 && (count != 2 || seenArrow)) {
        lines.ReadAgain();
        return;
      }
      seenArrow = true;
      block.times = ParseWebVttTimes(line);
      if (block.times) {
        block.text.clear();
      } else {
        block.badTimeLine = line;
      }
    } else if (line.empty()) {
      return;
    } else {
      block.text.push_back(line);
    }
  }
}

// The header's own lines, up to an empty line or a time line.
void SkipHeaderLines(BlockLines& lines) {
  while (!lines.AtEnd()) {
    std::string_view line = lines.Next();
    if (line.empty()) return;
    if (line.find(kTimeArrow) != std::string_view::npos) {
      lines.ReadAgain();
      return;
    }
  }
}

std::string SkipReason(const Block& block) {
  if (block.times) return "skipped a cue timed past 99:59:59.999, the latest time SRT can hold";
  if (!block.badTimeLine.empty()) {
    return "skipped a block whose time line is not valid: \"" + std::string(block.badTimeLine) +
           "\"";
  }
  return "skipped a block without a time line";
}

// Writes cues to the SRT list, leaving out the lines each repeats from the
// one before.
class SrtCues {
 public:
  explicit SrtCues(LineList& srt) : srt_(srt) {}

  void Add(const CueTimes& times, std::span<const std::string_view> lines) {
    std::size_t count = 0;
    for (std::string_view line : lines) {
      std::string_view text = CueTextLine(line, scratch_);
      if (text.empty()) continue;
      if (texts_.size() == count) texts_.emplace_back();
      if (keys_.size() == count) keys_.emplace_back();
      texts_[count].assign(text);
      ComparisonKey(text, keys_[count]);
      ++count;
    }
    const std::size_t repeated = Repeated(count);
    std::swap(keys_, previousKeys_);
    previousCount_ = count;
    if (repeated == count) return;
    Write(times, std::span<const std::string>(texts_).subspan(repeated, count - repeated));
  }

 private:
  // How many of this cue's first lines are the last lines of the one before.
  std::size_t Repeated(std::size_t count) const {
    for (std::size_t k = std::min(count, previousCount_); k > 0; --k) {
      if (std::equal(keys_.begin(), keys_.begin() + static_cast<std::ptrdiff_t>(k),
                     previousKeys_.begin() + static_cast<std::ptrdiff_t>(previousCount_ - k))) {
        return k;
      }
    }
    return 0;
  }

  void Write(const CueTimes& times, std::span<const std::string> texts) {
    char number[16];
    auto written = std::to_chars(number, number + sizeof number, ++cues_);
    srt_.Add({number, static_cast<std::size_t>(written.ptr - number)});
    char timeLine[2 * kSrtTimeLength + kArrow.size()];
    FormatSrtTime(times.start, timeLine);
    std::copy(kArrow.begin(), kArrow.end(), timeLine + kSrtTimeLength);
    FormatSrtTime(times.end, timeLine + kSrtTimeLength + kArrow.size());
    srt_.Add({timeLine, sizeof timeLine});
    for (const std::string& text : texts) srt_.Add(text);
    srt_.Add({});
  }

  LineList& srt_;
  std::int64_t cues_ = 0;
  std::string scratch_;
  // Both grow to the most lines a cue has and are reused from then on.
  std::vector<std::string> texts_;
  std::vector<std::string> keys_;
  std::vector<std::string> previousKeys_;
  std::size_t previousCount_ = 0;
};

}  // namespace

bool HasWebVttHeader(const LineList& source) {
  LineList::Reader lines(source);
  return !lines.AtEnd() && StartsWithKeyword(lines.Next(), kHeader);
}

bool ReadsAsWebVtt(std::string_view fileName, const LineList& source) {
  return HasWebVttHeader(source) || EndsWithVtt(fileName);
}

std::vector<SkippedBlock> WebVttToSrt(const LineList& source, LineList& srt) {
  srt.Clear();
  BlockLines lines(source);
  std::string_view header = lines.AtEnd() ? std::string_view() : lines.Next();
  if (!StartsWithKeyword(header, kHeader)) ThrowMissingHeader(header, source.Count() == 0);
  SkipHeaderLines(lines);
  // Number lines and CR LF ends make the SRT a little longer than the
  // source; room never used is never touched.
  srt.Reserve(source.TextSize() + 2 * static_cast<std::size_t>(source.Count()));
  SrtCues cues(srt);
  std::vector<SkippedBlock> skipped;
  Block block;
  for (lines.SkipEmptyLines(); !lines.AtEnd(); lines.SkipEmptyLines()) {
    CollectBlock(lines, block);
    if (block.times && block.times->start <= kLastSrtTime && block.times->end <= kLastSrtTime) {
      cues.Add(*block.times, block.text);
    } else if (block.times || !IsQuietBlock(block.firstLine)) {
      skipped.push_back({block.line, SkipReason(block)});
    }
  }
  return skipped;
}

}  // namespace kestrum
