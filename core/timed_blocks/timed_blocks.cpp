/*
 * Merges cues from blocks of lines in one pass over the source. Each trimmed line is tried as a
 * time line first, then as text of the open cue, and otherwise belongs to a skipped block. A cue
 * is held back until an empty line, another time line or the end of the source completes it, and
 * only then fed on with its texts.
 */
#include "core/timed_blocks/timed_blocks.h"

#include <string>

#include "core/merge/cue_feed.h"
#include "core/merge/cue_merger.h"
#include "core/text/text_helpers.h"

namespace kestrum {
namespace {

std::string SkipReason(std::string_view firstLine) {
  std::string reason = "skipped a block that does not start with a time line: \"";
  reason.append(firstLine).push_back('"');
  return reason;
}

}  // namespace

SourceMerge CondenseTimedBlocks(const LineList& source, BlockSink& sink,
                                const MergeSettings& settings, const TimedBlockFormat& format) {
  CueMerger merger(sink, settings, static_cast<std::size_t>(source.Count()));
  CueFeed feed(merger);
  SourceMerge merge;
  std::vector<std::string_view> texts;
  std::optional<CueTimes> cue;  // the cue being read
  // Harmless when no cue is open, so each place that may end one calls it without asking.
  const auto endCue = [&] {
    if (cue) feed.Cue(*cue, texts, true);
    cue.reset();
    texts.clear();
  };
  bool inSkipped = false;  // inside a block being skipped
  for (LineList::Reader lines(source); !lines.AtEnd();) {
    const std::string_view line = TrimBlanks(lines.Next());
    if (line.empty()) {
      endCue();
      inSkipped = false;
    } else if (const auto times = format.times(line)) {
      // A time line closes the cue before it even with no empty line between them.
      endCue();
      cue = times;
    } else if (cue) {
      format.addText(line, texts);
    } else if (!inSkipped && (format.quiet == nullptr || !format.quiet(line))) {
      // Reported once per block: the flag keeps its further lines silent until an empty line.
      merge.skipped.push_back({lines.Index(), SkipReason(line)});
      inSkipped = true;
    }
  }
  // The last cue may have no empty line after it, and must be fed before the cues are counted.
  endCue();
  if (feed.Cues() == 0 && !merge.skipped.empty()) {
    ThrowNothingRead(merge.skipped.front(), merge.skipped.size(), "block", format.hint);
  }
  merge.counts = feed.Finish();
  return merge;
}

}  // namespace kestrum
