/*
 * Puts the one warning about sorting among warnings already in line order.
 */
#include "core/merge/start_order.h"

#include <string>

namespace kestrum {

void WarnSorted(std::int64_t firstLate, std::string_view pieces,
                std::vector<ReadWarning>& warnings) {
  if (firstLate == 0) return;
  std::string text(pieces);
  text.append(" out of order: all ").append(pieces).append(" were sorted by their start times");
  // The upper bound places it after warnings on the same line: 7 goes between 7 and 9.
  const auto after = std::ranges::upper_bound(warnings, firstLate, {}, &ReadWarning::line);
  warnings.insert(after, {firstLate, std::move(text)});
}

}  // namespace kestrum
