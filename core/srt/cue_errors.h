// The merge's errors, raised with the line of the source they come from and
// what the layout there most likely means. Only a failing merge builds them.
#pragma once

#include <cstdint>
#include <exception>
#include <string_view>

#include "core/source/line_list.h"

namespace kestrum {

/// Throws the ConvertError of SrtTimeToMs for `time`, taken from
/// `timeLine` (trimmed), which is line `line` of `source` (from 1).
[[noreturn]] void ThrowBadTime(const LineList& source, std::string_view time,
                               std::string_view timeLine, std::int64_t line);

/// Throws the ListIndexError of a `source` that ends right after the line
/// `lines` read last, which was read as the number line of a cue.
[[noreturn]] void ThrowCueCutOff(const LineList& source, const LineList::Reader& lines);

/// Throws the FormatError of a source whose `timeLines` time lines, the
/// first on line `firstTimeLine`, have no cue numbers, so that no cue was
/// read; the repairing reading reads them.
[[noreturn]] void ThrowTimeLinesWithoutNumbers(std::int64_t firstTimeLine, std::int64_t timeLines);

/// Marks an error of CondenseLines on a source that CondenseRepairing reads.
class RepairReadsSource {
 public:
  virtual ~RepairReadsSource() = default;
};

/// An error of type `E` on a source that CondenseRepairing reads.
template <typename E>
class RepairableError : public E, public RepairReadsSource {
 public:
  explicit RepairableError(const E& error) : E(error) {}
};

/// Whether `error` stopped a reading that CondenseRepairing gets through.
inline bool RepairReads(const std::exception& error) {
  return dynamic_cast<const RepairReadsSource*>(&error) != nullptr;
}

}  // namespace kestrum
