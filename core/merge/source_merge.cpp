/*
 * Builds and throws the error for a source that gave no cue, explained by its first skipped piece:
 * a count of 3 with "line" reads "The first of 3 lines skipped is on this line: " and then the
 * reason.
 */
#include "core/merge/source_merge.h"

#include "core/base/errors.h"

namespace kestrum {

void ThrowNothingRead(const SkippedBlock& first, std::size_t count, std::string_view piece,
                      std::string_view hint, std::string_view lies) {
  AllBlocksSkippedError error("No cue could be read: every cue block was skipped");
  std::string why = count == 1 ? "The one " : "The first of " + std::to_string(count) + " ";
  why.append(piece).append(count == 1 ? " skipped " : "s skipped ").append(lies);
  why.append(" this line: ").append(first.reason).push_back('.');
  if (!hint.empty()) why.append(" ").append(hint);
  error.Explain(first.line, why);
  throw error;
}

}  // namespace kestrum
