// The layout of a merged block, decided here only: its number, the time line
// "start --> end", the texts of its cues joined by blanks, and an empty line.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kestrum {

/// What stands between the start and the end time of a time line.
inline constexpr std::string_view kArrow = " --> ";

/// Hands the four lines of block `number` to `addLine`, one call a line, each
/// line as parts to be joined by a separator:
///   addLine(std::span<const std::string_view> parts, std::string_view separator)
template <typename AddLine>
void AddBlockLines(std::int32_t number, std::string_view start, std::string_view end,
                   std::span<const std::string_view> texts, AddLine&& addLine) {
  const std::string numberText = std::to_string(number);
  const std::string_view numberLine[] = {numberText};
  const std::string_view timeLine[] = {start, kArrow, end};
  addLine(std::span<const std::string_view>(numberLine), std::string_view());
  addLine(std::span<const std::string_view>(timeLine), std::string_view());
  addLine(texts, std::string_view(" "));
  addLine(std::span<const std::string_view>(), std::string_view());
}

}  // namespace kestrum
