#include "core/srt/cue_errors.h"

#include <optional>
#include <string>

#include "core/base/ascii.h"
#include "core/base/errors.h"
#include "core/base/unicode.h"
#include "core/merge/block_layout.h"
#include "core/srt/srt_repair_reader.h"
#include "core/text/srt_time.h"

namespace kestrum {
namespace {

// The times of the time line the explanations show as an example.
constexpr std::string_view kExampleStart = "00:01:02,345";
constexpr std::string_view kExampleEnd = "00:01:04,000";
// Enough of a line to recognise it; a whole paragraph would bury the advice.
constexpr std::size_t kQuotedLength = 80;

// `line` in quotation marks, cut after about kQuotedLength bytes at a
// character's start.
std::string Quoted(std::string_view line) {
  if (line.size() <= kQuotedLength) return "\"" + std::string(line) + "\"";
  std::size_t cut = kQuotedLength;
  while (cut > 0 && IsUtf8Continuation(static_cast<unsigned char>(line[cut]))) --cut;
  return "\"" + std::string(line.substr(0, cut)) + "\xE2\x80\xA6\"";
}

bool StartsWithDigit(std::string_view text) { return !text.empty() && IsDigit(text.front()); }

// What a line read as a time line tells about the layout around it.
std::string TimeLineExplanation(std::string_view timeLine) {
  const std::string example =
      std::string(kExampleStart) + std::string(kArrow) + std::string(kExampleEnd);
  if (timeLine.empty()) {
    return "Read as a time line: an empty line, so the line before it was read as a cue's "
           "number. A blank line inside a cue's text, or a missing empty line between two "
           "cues, shifts the layout this way. A time line looks like " +
           example + ".";
  }
  const std::string read = "Read as a time line: " + Quoted(timeLine) + ". ";
  if (timeLine.find(kArrow) != std::string_view::npos) {
    return read + "A time line looks like " + example +
           ": two digits each for hours, minutes and seconds, in these places.";
  }
  if (timeLine.find("-->") != std::string_view::npos ||
      (StartsWithDigit(timeLine) && timeLine.find(':') != std::string_view::npos)) {
    return read + "A time line looks like " + example +
           ": the arrow --> with a blank on each side stands between the two times.";
  }
  return read + "That looks like cue text, not like a time line such as " + example +
         ": a blank line inside a cue's text, or a missing empty line between two cues, "
         "shifts the layout so that text is read where a time line should be.";
}

std::string LineText(std::int64_t line) { return "line " + std::to_string(line); }

// What the repairing reading finds at the place of an error: the layout
// that misled the reading by positions. Empty where it finds nothing.
// `cutOff`: the file ends where the time line was expected.
std::string FoundExplanation(const FindingPlace& found, std::string_view timeLine, bool cutOff) {
  const std::string read = "Read as a time line: " + Quoted(timeLine) + ". ";
  switch (found.kind) {
    case SrtFinding::kBlankLineInText:
      if (cutOff) {
        return "A blank line inside the last cue's text, on " + LineText(found.line) +
               ", ends it too early: the text after it is read as the number of a cue that the "
               "file ends inside.";
      }
      return "A blank line inside a cue's text, on " + LineText(found.line) +
             ", ends the cue too early: the text after it is read as the next cue's number, "
             "and the line after that as its time line.";
    case SrtFinding::kTextForNumber:
      return "Text stands where a cue number belongs, on " + LineText(found.line) + ".";
    case SrtFinding::kCueWithoutNumber:
      return "The cue whose time line is " + LineText(found.line) +
             " has no number: that time line is read as the number, and the line after it "
             "as the time line.";
    case SrtFinding::kCueWithoutTime:
      // A time line that does not read is better explained as what it is.
      if (timeLine.find("-->") != std::string_view::npos) return {};
      return "The cue that starts on " + LineText(found.line) +
             " has no time line: the line after its number is read as one.";
    case SrtFinding::kMissingBlankLine:
      return "No blank line ends the cue before " + LineText(found.line) +
             ", so the next cue's lines are read as text, and the lines after them lose their "
             "places.";
    case SrtFinding::kTimeFields:
      return read +
             "Its times do not have two digits each for hours, minutes and seconds and three "
             "for milliseconds, as in " +
             std::string(kExampleStart) + ", and times are read at those places.";
    case SrtFinding::kTimeSeparators:
      return read +
             "Its times are written with blanks inside them or another arrow than --> with a "
             "blank on each side, as in " +
             std::string(kExampleStart) + std::string(kArrow) + std::string(kExampleEnd) + ".";
    case SrtFinding::kNegativeTime:
      return read + "A time has a minus sign, and a time stamp holds none.";
    default:
      // The cut-off's own explanation, or the time line's, says it best.
      return {};
  }
}

// Explains `error` by what the repairing reading finds around `line`, or
// by `otherwise`; marks it when that reading reads the file.
template <typename E>
[[noreturn]] void ThrowExplained(E error, const LineList& source, std::int64_t line,
                                 std::string_view timeLine, bool cutOff,
                                 const std::string& otherwise) {
  SrtFindings findings;
  findings.Watch(line);
  const bool repairReads = RepairFindsCues(source, findings);
  std::string explanation;
  if (std::optional<FindingPlace> found = findings.Watched()) {
    explanation = FoundExplanation(*found, timeLine, cutOff);
  }
  error.Explain(line, explanation.empty() ? otherwise : explanation);
  if (repairReads) throw RepairableError<E>(error);
  throw error;
}

}  // namespace

void ThrowBadTime(const LineList& source, std::string_view time, std::string_view timeLine,
                  std::int64_t line) {
  ThrowExplained(SrtTimeError(time), source, line, timeLine, false, TimeLineExplanation(timeLine));
}

void ThrowCueCutOff(const LineList& source, const LineList::Reader& lines) {
  // The line read last, the cue's number line, is line Index() counted from 1.
  ThrowExplained(lines.IndexError(), source, lines.Index(), {}, true,
                 "The file ends inside the cue that starts on this line: its time line and text "
                 "are missing. A stray line after the last cue is read as the start of a cue "
                 "too.");
}

void ThrowTimeLinesWithoutNumbers(std::int64_t firstTimeLine, std::int64_t timeLines) {
  FormatError error("No cue could be read: the file has time lines but no cue numbers");
  const std::string where = timeLines == 1 ? "Its one time line is on this line."
                                           : "The first of its " + std::to_string(timeLines) +
                                                 " time lines is on this line.";
  error.Explain(firstTimeLine, where +
                                   " In an SRT file each cue starts with its number, on the line "
                                   "above its time line: 1, then " +
                                   std::string(kExampleStart) + std::string(kArrow) +
                                   std::string(kExampleEnd) + ".");
  throw RepairableError<FormatError>(error);
}

}  // namespace kestrum
