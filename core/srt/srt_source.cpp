/*
 * Tells from a file's opening lines whether it is SRT, and merges its cues through one of two
 * readings, chosen by `read.repair`. Either reading fills the same findings while it merges, so
 * the warnings, places and repairs of the result are taken from them only afterwards.
 */
#include "core/srt/srt_source.h"

#include <cstdint>
#include <string_view>

#include "core/srt/cue_errors.h"
#include "core/srt/srt_findings.h"
#include "core/srt/srt_reader.h"
#include "core/srt/srt_repair_reader.h"
#include "core/text/text_helpers.h"

namespace kestrum {

bool ReadsAsSrt(const LineList& source) {
  LineList::Reader lines(source);
  std::string_view line;
  while (!lines.AtEnd() && (line = TrimBlanks(lines.Next())).empty()) {
  }
  std::int32_t number = 0;
  if (lines.AtEnd() || !TryParseInt(line, number)) return false;
  return lines.Next().find("-->") != std::string_view::npos;
}

SourceMerge CondenseSrt(const LineList& source, BlockSink& sink, const MergeSettings& settings,
                        const ReadSettings& read) {
  SrtFindings findings;
  const CondenseCounts counts = read.repair ? CondenseRepairing(source, sink, settings, findings)
                                            : CondenseLines(source, sink, settings, &findings);
  // Only the plain reading gets here: CondenseRepairing starts a cue at a time line even without a
  // number.
  if (counts.cues == 0 && findings.Count(SrtFinding::kNoCueNumbers) > 0) {
    ThrowTimeLinesWithoutNumbers(findings.FirstLine(SrtFinding::kNoCueNumbers),
                                 findings.Count(SrtFinding::kNoCueNumbers));
  }
  return {counts, {}, findings.Warnings(), findings.Places(), findings.Repaired()};
}

}  // namespace kestrum
