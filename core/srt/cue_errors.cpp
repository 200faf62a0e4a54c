#include "core/srt/cue_errors.h"

#include <string>

#include "core/base/ascii.h"
#include "core/base/errors.h"
#include "core/base/unicode.h"
#include "core/merge/block_layout.h"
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

}  // namespace

void ThrowBadTime(std::string_view time, std::string_view timeLine, std::int64_t line) {
  ConvertError error = SrtTimeError(time);
  error.Explain(line, TimeLineExplanation(timeLine));
  throw error;
}

void ThrowCueCutOff(const LineList::Reader& lines) {
  ListIndexError error = lines.IndexError();
  // The line read last, the cue's number line, is line Index() counted from 1.
  error.Explain(lines.Index(),
                "The file ends inside the cue that starts on this line: its time line and text "
                "are missing. A stray line after the last cue is read as the start of a cue "
                "too.");
  throw error;
}

}  // namespace kestrum
