/*
 * Reads a source line by line, turns frame numbers into milliseconds and feeds each cue to the
 * merger as it is read, without gathering or sorting. ReadFrameCue splits a line, FrameToMs
 * converts its frames and AppendLines cleans and splits its text. The frame rate must be settled
 * before the first conversion, so the first cue is looked at for one, and the default steps in
 * when neither the settings nor that cue gave a rate.
 */
#include "core/microdvd/microdvd_reader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "core/merge/cue_feed.h"
#include "core/merge/cue_merger.h"
#include "core/source/first_line.h"
#include "core/text/text_helpers.h"

namespace kestrum {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Frame numbers beyond this are no film's.
constexpr std::size_t kMostFrameDigits = 12;

// "{123}" at the start of `line`, moving past it; the number, or -1 for
// "{}" where `emptyAllowed`.
std::optional<std::int64_t> FrameField(std::string_view& line, bool emptyAllowed) {
  if (line.empty() || line.front() != '{') return std::nullopt;
  std::size_t pos = 1;
  std::int64_t frame = 0;
  // `pos` starts at 1, past the brace, so at most 12 digits are taken and `frame` cannot overflow.
  // A thirteenth digit ends the loop and then fails the test for the closing brace.
  while (pos < line.size() && IsDigit(line[pos]) && pos <= kMostFrameDigits) {
    frame = frame * 10 + (line[pos] - '0');
    ++pos;
  }
  if (pos >= line.size() || line[pos] != '}') return std::nullopt;
  if (pos == 1 && !emptyAllowed) return std::nullopt;
  // Moves `line` only on success, which lets ReadFrameCue read the second field where the first
  // ended and take what remains as the text.
  line.remove_prefix(pos + 1);
  return pos == 1 ? -1 : frame;
}

// `text` is a view into the line the cue was read from, so it lasts no longer than that line's
// bytes.
struct FrameCue {
  std::int64_t start = 0;
  std::int64_t end = -1;  // -1: none given
  std::string_view text;
};

std::optional<FrameCue> ReadFrameCue(std::string_view line) {
  const auto start = FrameField(line, false);
  if (!start) return std::nullopt;
  const auto end = FrameField(line, true);
  if (!end) return std::nullopt;
  return FrameCue{*start, *end, line};
}

// Removes the control codes, "{y:i}" and the like, and splits the text at
// "|"; the pieces go to `texts` trimmed, empty ones left out. Returns
// whether the pieces are views into `text` itself (no code was removed).
bool AppendLines(std::string_view text, std::string& scratch,
                 std::vector<std::string_view>& texts) {
  std::string_view clean = text;
  if (text.find('{') != std::string_view::npos) {
    scratch.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
      // A code needs a letter, a colon and a closing brace: "{y:i}Hi" becomes "Hi", while "{y}Hi"
      // and an unclosed "{y:i" stay as text.
      if (text[i] == '{' && i + 2 < text.size() && IsLetter(text[i + 1]) && text[i + 2] == ':') {
        const std::size_t close = text.find('}', i);
        if (close != std::string_view::npos) {
          i = close;
          continue;
        }
      }
      scratch.push_back(text[i]);
    }
    // Equal sizes mean nothing was removed, so the pieces can view `text`. Otherwise they view
    // `scratch`, which the next text with a brace overwrites, and the caller must be told.
    if (scratch.size() != text.size()) clean = scratch;
  }
  const bool lasting = clean.data() == text.data();
  for (;;) {
    const std::size_t bar = clean.find('|');
    const std::string_view piece = TrimBlanks(clean.substr(0, bar));
    if (!piece.empty()) texts.push_back(piece);
    if (bar == std::string_view::npos) return lasting;
    clean.remove_prefix(bar + 1);
  }
}

// The time of `frame`; any time past kLastLongTime as just past it, so that
// no slow rate can take a frame beyond what a time can hold.
Milliseconds FrameToMs(std::int64_t frame, double frameRate) {
  // Frame 250 at 25 frames a second is 10000 ms. The limit is tested while the value is still a
  // double, since casting one too large for the integer type is undefined.
  const double ms = std::nearbyint(static_cast<double>(frame) * 1000.0 / frameRate);
  return ms > static_cast<double>(kLastLongTime) ? kLastLongTime + 1
                                                 : static_cast<Milliseconds>(ms);
}

// std::to_string writes six decimals: 23.976 comes as "23.976000" and loses its zeros, 25 comes as
// "25.000000" and loses the point too. The point stops the loop, so the zeros of a whole number
// such as 10 are kept.
std::string FrameRateText(double frameRate) {
  std::string text = std::to_string(frameRate);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

constexpr std::string_view kCueHint =
    "A MicroDVD cue is one line: its first and last frame in braces, then its text, such as "
    "{250}{300}Hello|there.";

}  // namespace

double ParseFrameRate(std::string_view text) {
  text = TrimBlanks(text);
  // Plain decimals only: no sign, exponent or "inf".
  if (text.empty() || text.size() > 16 ||
      text.find_first_not_of("0123456789.") != std::string_view::npos) {
    return 0;
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up: "23.9.7" parses only as far as the second point and gives 0.
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  return value > 0 && value <= 1000 ? value : 0;
}

bool ReadsAsMicroDvd(const LineList& source) {
  LineList::Reader lines(source);
  const std::string_view line = FirstLineNotBlank(lines);
  return !line.empty() && ReadFrameCue(line).has_value();
}

SourceMerge CondenseMicroDvd(const LineList& source, BlockSink& sink, const MergeSettings& settings,
                             const ReadSettings& read) {
  double frameRate = read.frameRate;
  CueMerger merger(sink, settings, static_cast<std::size_t>(source.Count()));
  CueFeed feed(merger);
  SourceMerge merge;
  std::vector<std::string_view> texts;
  std::string scratch;
  bool first = true;
  for (LineList::Reader lines(source); !lines.AtEnd();) {
    const std::string_view line = TrimBlanks(lines.Next());
    if (line.empty()) continue;
    const std::optional<FrameCue> cue = ReadFrameCue(line);
    if (!cue) {
      merge.skipped.push_back(
          {lines.Index(), "skipped a line that is not a cue: \"" + std::string(line) + "\""});
      continue;
    }
    // Only the first line that parses as a cue can name the rate; lines skipped before it do not
    // use up the chance.
    if (std::exchange(first, false)) {
      // "{1}{1}25": the file's frame rate, not a cue.
      const double named =
          cue->start == cue->end && cue->start <= 1 ? ParseFrameRate(cue->text) : 0;
      if (named > 0) {
        // A rate from the settings wins over the file's, but the line is dropped either way so
        // that it never becomes a cue.
        if (frameRate == 0) frameRate = named;
        continue;
      }
    }
    // Reached by the first real cue at the latest; the rate is above 0 afterwards, so the warning
    // is given once.
    if (frameRate == 0) {
      frameRate = kDefaultFrameRate;
      merge.warnings.push_back({0,
                                "the file names no frame rate (a first cue such as "
                                "{1}{1}25 would): read at " +
                                    FrameRateText(kDefaultFrameRate) + " frames a second"});
    }
    if (cue->end < 0) {
      merge.skipped.push_back(
          {lines.Index(), "skipped a cue without its last frame: \"" + std::string(line) + "\""});
      continue;
    }
    const CueTimes times{FrameToMs(cue->start, frameRate), FrameToMs(cue->end, frameRate)};
    // FrameToMs marks a time past the limit as kLastLongTime + 1, which is what this test catches.
    if (times.start > kLastLongTime || times.end > kLastLongTime) {
      merge.skipped.push_back({lines.Index(), std::string(kPastLastLongTime)});
      continue;
    }
    texts.clear();
    const bool lasting = AppendLines(cue->text, scratch, texts);
    // A cue with no text left after cleaning is dropped without being listed as skipped.
    if (!texts.empty()) feed.Cue(times, texts, lasting);
  }
  // A source with nothing but blank lines has no skipped pieces, so it passes here and ends as an
  // empty merge.
  if (feed.Cues() == 0 && !merge.skipped.empty()) {
    ThrowNothingRead(merge.skipped.front(), merge.skipped.size(), "line", kCueHint);
  }
  merge.counts = feed.Finish();
  return merge;
}

}  // namespace kestrum
