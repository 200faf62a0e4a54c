#include "core/merge/source_merge.h"

#include "core/base/errors.h"

namespace kestrum {

void ThrowNothingRead(const SkippedBlock& first, std::size_t count, const std::string& piece,
                      const std::string& hint) {
  AllBlocksSkippedError error("No cue could be read: every cue block was skipped");
  const std::string where = count == 1 ? "The one " + piece + " skipped is on this line: "
                                       : "The first of " + std::to_string(count) + " " + piece +
                                             "s skipped is on this line: ";
  error.Explain(first.line, where + first.reason + ". " + hint);
  throw error;
}

}  // namespace kestrum
