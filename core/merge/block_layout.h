// The layout of a merged block, decided here only: its number, the time line
// "start --> end", the texts of its cues joined by blanks, and an empty line.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/text/text_marks.h"

namespace kestrum {

/// What stands between the start and the end time of a time line.
inline constexpr std::string_view kArrow = " --> ";

/// Hands the four lines of block `number` to `lines`, one call a line, each
/// line as parts to be joined by a separator:
///   lines.AddJoined(std::span<const std::string_view> parts, std::string_view separator)
/// (a LineList is such a receiver).
template <typename Lines>
void AddBlockLines(std::int32_t number, std::string_view start, std::string_view end,
                   std::span<const std::string_view> texts, Lines& lines) {
  const std::string numberText = std::to_string(number);
  const std::string_view numberLine[] = {numberText};
  const std::string_view timeLine[] = {start, kArrow, end};
  lines.AddJoined(std::span<const std::string_view>(numberLine), std::string_view());
  lines.AddJoined(std::span<const std::string_view>(timeLine), std::string_view());
  lines.AddJoined(texts, std::string_view(" "));
  lines.AddJoined(std::span<const std::string_view>(), std::string_view());
}

/// Hands block `number` to `write` as the bytes of an SRT file, piece by
/// piece: its four lines, each ended by CR LF, as saving a LineList holding
/// them writes them.
template <typename Write>
void WriteBlockLines(std::int32_t number, std::string_view start, std::string_view end,
                     std::span<const std::string_view> texts, Write&& write) {
  struct ByteLines {
    Write& write;
    void AddJoined(std::span<const std::string_view> parts, std::string_view separator) {
      for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) write(separator);
        write(parts[i]);
      }
      write(kCrLf);
    }
  } lines{write};
  AddBlockLines(number, start, end, texts, lines);
}

}  // namespace kestrum
