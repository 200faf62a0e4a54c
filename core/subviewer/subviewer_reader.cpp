/*
 * Tells SubViewer text from other sources, and gives the shared CondenseTimedBlocks the rules of
 * this format: how a time line reads, how a text line splits and which lines are tags. Detection
 * is a separate pass that stops at the first line that decides.
 */
#include "core/subviewer/subviewer_reader.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/ascii.h"
#include "core/text/clock_time.h"
#include "core/text/text_helpers.h"
#include "core/timed_blocks/timed_blocks.h"

namespace kestrum {
namespace {

// A header line: "[TITLE]", "[DELAY]0", "[COLF]&HFFFFFF,[STYLE]bd,...".
bool IsTagLine(std::string_view line) {
  return line.starts_with('[') && line.find(']') != std::string_view::npos;
}

std::optional<CueTimes> SubViewerTimes(std::string_view line) {
  const auto times = ParseClockTimePair(line);
  if (!times) return std::nullopt;
  return CueTimes{times->start.ms, times->end.ms};
}

// Appends the pieces of a text line that "[br]" breaks, trimmed, empty ones
// left out.
void AppendPieces(std::string_view line, std::vector<std::string_view>& texts) {
  constexpr std::string_view kBreak = "[br]";
  for (;;) {
    std::size_t at = 0;
    // Any other '[' stays text and the search goes on behind it. Near the end of the line substr
    // gives fewer than four characters, which cannot match.
    while ((at = line.find('[', at)) != std::string_view::npos &&
           !SameIgnoringAsciiCase(line.substr(at, kBreak.size()), kBreak)) {
      ++at;
    }
    // Without a further break `at` is npos and the piece is the whole rest: "a[BR] [br]b" gives
    // "a", drops the blank middle, then gives "b".
    const std::string_view piece = TrimBlanks(line.substr(0, at));
    if (!piece.empty()) texts.push_back(piece);
    if (at == std::string_view::npos) return;
    line.remove_prefix(at + kBreak.size());
  }
}

constexpr std::string_view kTimeLineHint =
    "A SubViewer cue starts with a time line such as 00:00:01.00,00:00:03.50 and its text "
    "follows it, [br] where a line breaks.";

}  // namespace

bool ReadsAsSubViewer(const LineList& source) {
  bool first = true;
  for (LineList::Reader lines(source); !lines.AtEnd();) {
    const std::string_view line = TrimBlanks(lines.Next());
    if (line.empty()) continue;
    if (first && SameIgnoringAsciiCase(line, "[INFORMATION]")) return true;
    first = false;
    if (IsTagLine(line)) continue;
    const auto times = ParseClockTimePair(line);
    // This line decides alone, whatever follows. Requiring two digits on both sides turns away
    // "0:00:01.000,0:00:02.500", which ParseClockTimePair reads as well.
    return times && times->start.fractionDigits == 2 && times->end.fractionDigits == 2;
  }
  return false;
}

SourceMerge CondenseSubViewer(const LineList& source, BlockSink& sink,
                              const MergeSettings& settings, const ReadSettings&) {
  return CondenseTimedBlocks(source, sink, settings,
                             {SubViewerTimes, AppendPieces, IsTagLine, kTimeLineHint});
}

}  // namespace kestrum
