/*
 * Decides whether a line is an SRT time line and turns its two times into milliseconds.
 * ReadTimeLine tries the exact 29-character layout first; other candidates are read by fixed
 * places around " --> " and by LooseScanner from left to right, and the loose values win when both
 * succeed. MayBeCueLine and IsCueNumberLine let a caller sort lines before that costlier work, and
 * TimeFormOf tells how a single time is written. No state is kept between calls.
 */
#include "core/srt/time_line.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <string>

#include "core/base/ascii.h"
#include "core/base/unicode.h"
#include "core/merge/block_layout.h"
#include "core/text/text_helpers.h"
#include "core/text/utf8.h"

namespace kestrum {
namespace {

// More digits than any film needs; fewer than would overflow the sums.
constexpr std::size_t kMaxFieldDigits = 9;
constexpr std::size_t kMsDigits = 3;

bool IsSpaceOrTab(char c) { return c == ' ' || c == '\t'; }

// Reads a line left to right, noting what departs from the usual layout.
class LooseScanner {
 public:
  explicit LooseScanner(std::string_view line) : line_(line) {}

  // Reads h:m:s or m:s with an optional fraction, and leaves `at_` just after it. "1:02.5" has no
  // hours and a short fraction, so it gives (1 * 60 + 2) * 1000 + 500 = 62500 and is noted as
  // kFields.
  std::optional<Milliseconds> Time() {
    const bool negative = Take('-');
    if (negative) odd(TimeLineOddity::kNegative);
    Milliseconds fields[3] = {};
    std::size_t count = 0;
    std::size_t lengths[3] = {};
    for (;;) {
      const std::size_t from = at_;
      std::optional<Milliseconds> field = Digits(kMaxFieldDigits);
      if (!field) return std::nullopt;
      lengths[count] = at_ - from;
      fields[count++] = *field;
      if (count == 3 || !Take(':')) break;
      if (SkipBlanks()) odd(TimeLineOddity::kSeparators);
    }
    if (count < 2) return std::nullopt;
    const bool hasHours = count == 3;
    Milliseconds ms = 0;
    std::size_t msDigits = 0;
    // A separator with no digit after it is not consumed, so the arrow or the end-of-time check
    // that follows refuses the line.
    if (at_ + 1 < line_.size() && (line_[at_] == ',' || line_[at_] == '.') &&
        IsDigit(line_[at_ + 1])) {
      ++at_;
      for (; at_ < line_.size() && IsDigit(line_[at_]); ++at_, ++msDigits) {
        // Digits past the third are consumed but dropped: ".2345" counts as 234 ms, not rounded.
        if (msDigits < kMsDigits) ms = ms * 10 + (line_[at_] - '0');
      }
      for (std::size_t d = msDigits; d < kMsDigits; ++d) ms *= 10;
    }
    const std::size_t first = hasHours ? 1 : 0;
    if (!hasHours || lengths[0] != 2 || lengths[first] != 2 || lengths[first + 1] != 2 ||
        msDigits != kMsDigits) {
      odd(TimeLineOddity::kFields);
    }
    // A time below zero counts as 0, but only after all of it was scanned, so that the arrow or
    // the line's end is looked for in the right place.
    if (negative) return 0;
    const Milliseconds hours = hasHours ? fields[0] : 0;
    return ((hours * 60 + fields[first]) * 60 + fields[first + 1]) * 1000 + ms;
  }

  // "-->", "->", "-- >", "—>", "→", with blanks around it.
  bool Arrow() {
    const bool blankBefore = SkipBlanks();
    bool usual = false;
    if (Take('-')) {
      std::size_t dashes = 1;
      while (Take('-')) ++dashes;
      const bool spaced = Take(' ');
      // `at_` is not moved back on failure; ReadLoose gives up the whole line then.
      if (!Take('>')) return false;
      usual = dashes == 2 && !spaced;
    } else if (!TakeText("\xE2\x80\x94>") && !TakeText("\xE2\x80\x93>") &&
               !TakeText("\xE2\x86\x92")) {
      return false;
    }
    const bool blankAfter = SkipBlanks();
    if (!usual || !blankBefore || !blankAfter) odd(TimeLineOddity::kSeparators);
    return true;
  }

  // The end of the line, or a blank before settings, which are ignored.
  bool EndOfTime() const { return at_ == line_.size() || IsSpaceOrTab(line_[at_]); }

  TimeLineOddity Oddity() const { return oddity_; }

 private:
  bool Take(char c) {
    if (at_ >= line_.size() || line_[at_] != c) return false;
    ++at_;
    return true;
  }
  bool TakeText(std::string_view text) {
    if (!line_.substr(at_).starts_with(text)) return false;
    at_ += text.size();
    return true;
  }
  bool SkipBlanks() {
    const std::size_t from = at_;
    while (at_ < line_.size() && IsSpaceOrTab(line_[at_])) ++at_;
    return at_ > from;
  }
  std::optional<Milliseconds> Digits(std::size_t most) {
    Milliseconds value = 0;
    std::size_t count = 0;
    for (; at_ < line_.size() && IsDigit(line_[at_]); ++at_, ++count) {
      // A tenth digit refuses the field rather than cutting it short.
      if (count == most) return std::nullopt;
      value = value * 10 + (line_[at_] - '0');
    }
    if (count == 0) return std::nullopt;
    return value;
  }
  // The first oddity met is the one a note names.
  void odd(TimeLineOddity oddity) {
    if (oddity_ == TimeLineOddity::kNone) oddity_ = oddity;
  }

  std::string_view line_;
  std::size_t at_ = 0;
  TimeLineOddity oddity_ = TimeLineOddity::kNone;
};

// Expects a line without leading blanks. All four parts must read in this order, as each goes on
// where the one before stopped; the oddity returned is the first of the whole line. An end before
// the start is not refused.
std::optional<TimeLineTimes> ReadLoose(std::string_view line) {
  // Cheap refusal of most text lines: a time starts with a digit or a sign.
  if (line.empty() || !(IsDigit(line.front()) || line.front() == '-')) return std::nullopt;
  LooseScanner scan(line);
  std::optional<Milliseconds> start = scan.Time();
  if (!start || !scan.Arrow()) return std::nullopt;
  std::optional<Milliseconds> end = scan.Time();
  if (!end || !scan.EndOfTime()) return std::nullopt;
  return TimeLineTimes{*start, *end, true, scan.Oddity(), false};
}

// The first " --> " in `line`, as find() finds it, but found by its '>',
// which few text lines hold, instead of by its blank, which most do.
std::size_t FindArrow(std::string_view line) {
  const char* const begin = line.data();
  const char* const end = begin + line.size();
  // Starting at offset 3 keeps at[-3] inside the line; a shorter line never enters the loop. In "a
  // --> b" the '>' stands at 4, so the result is 1, the place of the blank before the dashes.
  for (const char* at = begin + std::min<std::size_t>(3, line.size()); at < end; ++at) {
    at = static_cast<const char*>(std::memchr(at, '>', static_cast<std::size_t>(end - at)));
    if (at == nullptr) break;
    if (at + 1 < end && at[1] == ' ' && at[-1] == '-' && at[-2] == '-' && at[-3] == ' ') {
      return static_cast<std::size_t>(at - 3 - begin);
    }
  }
  return std::string_view::npos;
}

}  // namespace

// Must hold for any trimmed line that IsCueNumberLine, or ReadTimeLine without `afterNumber`,
// would accept: RepairScan stores a line refused here as text without asking either of them.
bool MayBeCueLine(std::string_view line) {
  if (line.empty()) return false;
  switch (line.front()) {
    case '+':
    case '-':
    case '$':
    case 'x':
    case 'X':
    case kByteOrderMark.front():
      return true;
    default:
      // A '>' anywhere is enough, since a line with an arrow can be a time line by its end alone,
      // whatever it starts with.
      return IsDigit(line.front()) || std::memchr(line.data(), '>', line.size()) != nullptr;
  }
}

bool IsCueNumberLine(std::string_view line) {
  std::string_view trimmed = TrimBlanks(line);
  if (trimmed.starts_with(kByteOrderMark)) trimmed.remove_prefix(kByteOrderMark.size());
  std::int32_t ignored = 0;
  return TryParseInt(trimmed, ignored);
}

// The result views either `line` or `storage`, so both must outlive it. Without an arrow the end
// is taken from the fifth character on.
std::string_view FixedEndText(std::string_view line, std::string& storage) {
  const std::size_t arrow = FindArrow(line);
  if (arrow != std::string_view::npos) return TrimBlanks(line.substr(arrow + kArrow.size()));
  // While the first four bytes are ASCII, bytes and UTF-16 units count alike, so no copy is
  // needed.
  if (IsAscii(line.substr(0, 4)))
    return TrimBlanks(line.substr(std::min<std::size_t>(4, line.size())));
  storage = Utf16Copy(line, 5, std::string::npos);
  return TrimBlanks(storage);
}

namespace {

// "00:01:02,345 --> 00:01:04,000": where digits stand, and the time's length.
constexpr std::size_t kUsualLength = 29;
constexpr std::size_t kTimeLength = 12;
// The five characters of " --> " follow the first time, so the second starts at 17 and ends at 17
// + 12 = 29, the usual length.
constexpr std::size_t kEndAt = kTimeLength + 5;
constexpr std::size_t kDigitsAt[] = {0, 1, 3, 4, 6, 7, 9, 10, 11};

// Reads twelve characters unchecked; the caller makes sure they are there.
bool IsUsualTime(const char* time) {
  for (std::size_t at : kDigitsAt) {
    if (!IsDigit(time[at])) return false;
  }
  return time[2] == ':' && time[5] == ':' && (time[8] == ',' || time[8] == '.');
}

// Call only after IsUsualTime held, as nothing is checked here. "00:01:02,345" gives 62 * 1000 +
// 345 = 62345; minutes or seconds above 59 simply count by value.
Milliseconds UsualTime(const char* time) {
  auto number = [time](std::size_t at, std::size_t count) {
    Milliseconds value = 0;
    for (std::size_t i = at; i < at + count; ++i) value = value * 10 + (time[i] - '0');
    return value;
  };
  return ((number(0, 2) * 60 + number(3, 2)) * 60 + number(6, 2)) * 1000 + number(9, 3);
}

}  // namespace

// Text that does not start with hh:mm:ss counts as the usual form. The other forms combine:
// "00:01:02.5" gives both kDotBeforeMilliseconds and kShortMilliseconds.
std::uint8_t TimeFormOf(std::string_view time) {
  constexpr std::size_t kSecondsEnd = 8;  // "00:01:02"
  if (time.size() < kSecondsEnd) return kUsualTimeForm;
  for (std::size_t at : std::span(kDigitsAt).first(6)) {
    if (!IsDigit(time[at])) return kUsualTimeForm;
  }
  if (time[2] != ':' || time[5] != ':') return kUsualTimeForm;
  std::string_view rest = time.substr(kSecondsEnd);
  if (rest.empty() || IsSpaceOrTab(rest.front())) return kNoMilliseconds;
  std::uint8_t form = rest.front() == '.' ? kDotBeforeMilliseconds : kUsualTimeForm;
  // Counting from 1 steps over the separator, which is taken off again below.
  std::size_t digits = 1;
  while (digits < rest.size() && IsDigit(rest[digits])) ++digits;
  --digits;
  if (digits == 0) form |= kNoMilliseconds;
  if (digits == 1 || digits == 2) form |= kShortMilliseconds;
  return form;
}

bool IsUsualTimeLine(std::string_view line) {
  // A full stop allowed before the milliseconds, settings after a blank.
  if (line.size() < kUsualLength) return false;
  if (line.size() > kUsualLength && !IsSpaceOrTab(line[kUsualLength])) return false;
  return IsUsualTime(line.data()) && line.substr(kTimeLength, kEndAt - kTimeLength) == kArrow &&
         IsUsualTime(line.data() + kEndAt);
}

// With `afterNumber` a line needs no arrow: an end that reads at the fixed place is enough to make
// it a time line.
std::optional<TimeLineTimes> ReadTimeLine(std::string_view line, bool afterNumber) {
  if (IsUsualTimeLine(line)) {
    return TimeLineTimes{UsualTime(line.data()), UsualTime(line.data() + kEndAt), true,
                         TimeLineOddity::kNone, false};
  }
  const std::size_t arrow = FindArrow(line);
  // Most text lines: no arrow, and nothing a time could start with.
  if (arrow == std::string_view::npos && !afterNumber &&
      (line.empty() || !(IsDigit(line.front()) || line.front() == '-'))) {
    return std::nullopt;
  }
  std::optional<Milliseconds> fixedEnd;
  if (arrow != std::string_view::npos || afterNumber) {
    std::string storage;
    fixedEnd = TrySrtTimeToMs(FixedEndText(line, storage));
  }
  std::optional<Milliseconds> fixedStart;
  if (arrow != std::string_view::npos) {
    fixedStart = TrySrtTimeToMs(TrimBlanks(line.substr(0, arrow + 1)));
  }
  std::optional<TimeLineTimes> loose = ReadLoose(line);
  if (!loose) {
    if (!fixedEnd) return std::nullopt;
    // Only the end is required here. An unread start is given as 0 with the flag false, and
    // RepairScan then puts the last noted start in its place.
    return TimeLineTimes{fixedStart.value_or(0), *fixedEnd, fixedStart.has_value(),
                         TimeLineOddity::kNone, false};
  }
  // Values first, as players read them; the fixed places only tell
  // whether anything was mended.
  loose->placesDiffer =
      (fixedEnd && *fixedEnd != loose->end) || (fixedStart && *fixedStart != loose->start);
  // When both fixed places read and agree with the loose values, nothing had to be mended, so the
  // oddity is dropped.
  if (fixedEnd && fixedStart && !loose->placesDiffer) loose->oddity = TimeLineOddity::kNone;
  return loose;
}

}  // namespace kestrum
