#include "core/srt/srt_repair_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>
#include <vector>

#include "core/base/page_allocator.h"
#include "core/merge/cue_merger.h"
#include "core/merge/start_order.h"
#include "core/srt/time_line.h"
#include "core/text/text_helpers.h"
#include "core/text/webvtt_keywords.h"

namespace kestrum {
namespace {

struct RepairedCue {
  Milliseconds start;
  Milliseconds end;
  std::uint32_t firstText;
  std::uint32_t textCount;
};

template <typename T>
using BigVector = std::vector<T, PageAllocator<T>>;

// "hh:mm:ss,mmm", with more digits for hours past 99 and a minus sign
// before a time below 0; returns its length. `out` holds 32 bytes.
std::size_t FormatTime(Milliseconds time, char* out) {
  const char* sign = time < 0 ? "-" : "";
  const auto ms = static_cast<unsigned long long>(time < 0 ? -time : time);
  const int length = std::snprintf(out, 32, "%s%02llu:%02llu:%02llu,%03llu", sign, ms / 3600000,
                                   ms / 60000 % 60, ms / 1000 % 60, ms % 1000);
  return static_cast<std::size_t>(length);
}

constexpr SrtFinding OddityFinding(TimeLineOddity oddity) {
  switch (oddity) {
    case TimeLineOddity::kNegative:
      return SrtFinding::kNegativeTime;
    case TimeLineOddity::kSeparators:
      return SrtFinding::kTimeSeparators;
    default:
      return SrtFinding::kTimeFields;
  }
}

// A file under a WEBVTT line: what its blocks of comments, styles and
// regions hold, and a header repeated where files were joined, is never
// text.
bool IsWebVttFile(const LineList& source) {
  LineList::Reader lines(source);
  return !lines.AtEnd() && StartsWithKeyword(lines.Next(), kWebVttHeader);
}

// The first pass: every cue with its times and the views of its texts, in
// the order of the file. Texts stay views into the source.
class RepairScan {
 public:
  /// `webVttBlocks`: whether a file under a WEBVTT line has its blocks that
  /// hold no cue left out.
  RepairScan(const LineList& source, SrtFindings& findings, bool webVttBlocks)
      : findings_(findings), webVtt_(webVttBlocks && IsWebVttFile(source)) {
    // Room that stays unused is never touched.
    cues_.reserve(static_cast<std::size_t>(source.Count()) / 2 + 1);
    texts_.reserve(static_cast<std::size_t>(source.Count()));
    LineList::Reader lines(source);
    while (!lines.AtEnd()) {
      std::string_view line = TrimBlanks(lines.Next());
      Line(line, lines.Index());
    }
    Finish();
  }

  const StartOrder& Order() const { return order_; }
  BigVector<RepairedCue>& Cues() { return cues_; }
  const BigVector<std::string_view>& Texts() const { return texts_; }

 private:
  // A number line, which starts a cue only when a time line follows.
  struct PendingNumber {
    std::string_view text;
    std::int64_t line;
    bool afterBlank;     // a blank line before it
    bool inNumberPlace;  // where a cue's number stands, not inside a text
  };
  // A text line after a blank one: the blank lies inside a text, or the
  // line stands where a number was expected when a time line follows.
  struct PendingJoin {
    std::int64_t line;
    std::int64_t blank;
  };

  void Line(std::string_view line, std::int64_t number) {
    if (inNonCue_ && InNonCue(line)) return;
    // Most lines of a film are text that cannot start a cue.
    if (!pending_ && loneNumber_ == 0 && !join_ && !inPreamble_ && blanks_ == 0 &&
        !MayBeCueLine(line)) {
      if (!line.empty()) {
        ++linesInCue_;
        texts_.push_back(line);
        return;
      }
    }
    if (loneNumber_ != 0 && !line.empty()) {
      findings_.Note(SrtFinding::kCueWithoutTime, loneNumber_);
      loneNumber_ = 0;
    }
    if (pending_) {
      const PendingNumber pending = *pending_;
      pending_.reset();
      if (line.empty() && pending.inNumberPlace && !inPreamble_) {
        // A cue number alone, unless the file ends before the next line.
        loneNumber_ = pending.line;
        blanks_ = 0;
        ++linesInCue_;
        Line(line, number);
        return;
      }
      // Where a cue's number stands, the line after it is read as a time
      // line as far as its end reads; inside a text only a whole time line
      // starts a cue.
      if (auto times = ReadTimeLine(line, pending.inNumberPlace || inPreamble_)) {
        StartCue(*times, number, &pending);
        return;
      }
      NotACue(pending);
    }
    if (line.empty()) {
      ResolveJoin(false);
      if (!inPreamble_ && blanks_++ == 0) firstBlank_ = number;
      return;
    }
    if (IsCueNumberLine(line)) {
      ResolveJoin(false);
      pending_ = PendingNumber{line, number, blanks_ > 0, EffectiveBlanks() > 0};
      return;
    }
    if (auto times = ReadTimeLine(line, false)) {
      StartCue(*times, number, nullptr);
      return;
    }
    // Even after a cue's empty first text line: in WebVTT that line ends the cue.
    if (webVtt_ && blanks_ > 0 && IsQuietBlock(line)) {
      inNonCue_ = true;
      return;
    }
    ResolveJoin(false);
    TextLine(line, number);
  }

  // A WebVTT block that holds no cue runs to an empty line, or to a time
  // line, which starts a cue as in a WebVTT file.
  bool InNonCue(std::string_view line) {
    inNonCue_ = !line.empty() && !ReadTimeLine(line, false);
    return inNonCue_;
  }

  // One blank line right after the time line is the cue's empty first text
  // line, which the text goes on after.
  std::int64_t EffectiveBlanks() const { return blanks_ == 1 && linesInCue_ == 0 ? 0 : blanks_; }

  void TextLine(std::string_view line, std::int64_t number) {
    if (inPreamble_) {
      findings_.Note(SrtFinding::kPreamble, number);
      return;
    }
    if (EffectiveBlanks() > 0) join_ = PendingJoin{number, firstBlank_};
    blanks_ = 0;
    ++linesInCue_;
    texts_.push_back(line);
  }

  // A number line that no time line follows.
  void NotACue(const PendingNumber& pending) {
    if (inPreamble_) {
      findings_.Note(SrtFinding::kPreamble, pending.line);
    } else if (pending.inNumberPlace) {
      // A cue without a time line: its number goes, its text joins the cue before.
      findings_.Note(SrtFinding::kCueWithoutTime, pending.line);
      blanks_ = 0;
      ++linesInCue_;
    } else {
      TextLine(pending.text, pending.line);
    }
  }

  // Says why the text line after a blank joined the cue before; returns
  // whether it stood where a number was expected.
  bool ResolveJoin(bool beforeTimeLine) {
    if (!join_) return false;
    if (beforeTimeLine) {
      findings_.Note(SrtFinding::kTextForNumber, join_->line);
    } else {
      findings_.Note(SrtFinding::kBlankLineInText, join_->blank);
    }
    join_.reset();
    return beforeTimeLine;
  }

  void StartCue(const TimeLineTimes& times, std::int64_t timeLine, const PendingNumber* number) {
    const bool joined = number == nullptr && ResolveJoin(true);
    findings_.CueAt(number != nullptr ? number->line : timeLine);
    if (number != nullptr) {
      if (!inPreamble_ && !number->afterBlank) {
        findings_.Note(SrtFinding::kMissingBlankLine, number->line);
      }
    } else if (joined) {
      // Told as the text where its number should be.
    } else if (inPreamble_ || blanks_ > 0) {
      findings_.Note(SrtFinding::kCueWithoutNumber, timeLine);
    } else {
      findings_.Note(SrtFinding::kMissingBlankLine, timeLine);
    }
    if (times.oddity != TimeLineOddity::kNone)
      findings_.Note(OddityFinding(times.oddity), timeLine);
    // A start that does not read keeps the cue where it stands.
    if (!times.startKnown) findings_.Note(SrtFinding::kStartUnread, timeLine);
    const Milliseconds start = times.startKnown ? times.start : order_.Last();
    if (order_.Note(start, timeLine)) findings_.Note(SrtFinding::kOutOfOrder, timeLine);
    EndTexts();
    cues_.push_back({start, times.end, static_cast<std::uint32_t>(texts_.size()), 0});
    inPreamble_ = false;
    blanks_ = 0;
    linesInCue_ = 0;
  }

  void EndTexts() {
    if (cues_.empty()) return;
    cues_.back().textCount = static_cast<std::uint32_t>(texts_.size() - cues_.back().firstText);
  }

  void Finish() {
    if (loneNumber_ != 0) findings_.Note(SrtFinding::kFileEndsInCue, loneNumber_);
    if (pending_) {
      if (inPreamble_) {
        findings_.Note(SrtFinding::kPreamble, pending_->line);
      } else if (pending_->inNumberPlace) {
        findings_.Note(SrtFinding::kFileEndsInCue, pending_->line);
      } else {
        TextLine(pending_->text, pending_->line);
      }
      pending_.reset();
    }
    ResolveJoin(false);
    EndTexts();
  }

  SrtFindings& findings_;
  const bool webVtt_;      // the file starts with a WEBVTT line
  bool inNonCue_ = false;  // inside a WebVTT block that holds no cue
  BigVector<RepairedCue> cues_;
  BigVector<std::string_view> texts_;
  std::optional<PendingNumber> pending_;
  std::optional<PendingJoin> join_;
  std::int64_t loneNumber_ = 0;  // a number line that blank lines followed
  bool inPreamble_ = true;
  std::int64_t blanks_ = 0;      // blank lines since the last line of the cue
  std::int64_t firstBlank_ = 0;  // the first of them
  std::int64_t linesInCue_ = 0;  // lines after the time line, but blank ones
  StartOrder order_;
};

// The second pass: the cues, in order of their starts, into the merge. Only
// the times a block is written with are formatted.
CondenseCounts MergeCues(RepairScan& scan, BlockSink& sink, const MergeSettings& settings) {
  BigVector<RepairedCue>& cues = scan.Cues();
  scan.Order().Sort(cues, &RepairedCue::start);
  const BigVector<std::string_view>& texts = scan.Texts();
  CueMerger merger(sink, settings, texts.size());
  char start[32] = {};
  char end[32] = {};
  std::size_t startLength = 0;
  std::size_t endLength = 0;
  for (const RepairedCue& cue : cues) {
    if (merger.NeedsStart()) {
      startLength = FormatTime(cue.start, start);
      merger.BeginCue({start, startLength}, cue.start);
    }
    for (std::uint32_t i = 0; i < cue.textCount; ++i) merger.AddText(texts[cue.firstText + i]);
    // The last cue's end ends the last block, closed or not.
    if (merger.NeedsEnd(cue.end) || &cue == &cues.back()) endLength = FormatTime(cue.end, end);
    merger.EndCue({end, endLength}, cue.end);
  }
  return merger.Finish();
}

}  // namespace

CondenseCounts CondenseRepairing(const LineList& source, BlockSink& sink,
                                 const MergeSettings& settings, SrtFindings& findings) {
  RepairScan scan(source, findings, true);
  return MergeCues(scan, sink, settings);
}

bool RepairFindsCues(const LineList& source, SrtFindings& findings) {
  // The findings explain the plain reading's errors, which take every line
  // as SRT; a time line ends a block left out, so the cues are the same.
  RepairScan scan(source, findings, false);
  return !scan.Cues().empty();
}

}  // namespace kestrum
