/*
 * Turns a byte offset into a line and a column by walking the text unit by unit from its start and
 * counting the line breaks passed. The column counts bytes, not characters, from 1.
 */
#include "core/text_place.h"

namespace kestrum {
namespace {

std::uint32_t UnitAt(std::string_view bytes, std::size_t at, std::size_t unitSize, bool bigEndian) {
  std::uint32_t unit = 0;
  for (std::size_t k = 0; k < unitSize; ++k) {
    // Takes the most significant byte first in either order: little-endian 0D 00 is read from
    // index 1, then 0, giving 0x000D.
    auto byte = static_cast<unsigned char>(bytes[at + (bigEndian ? k : unitSize - 1 - k)]);
    unit = (unit << 8) | byte;
  }
  return unit;
}

}  // namespace

// Only errors ask for a place, so a plain walk up to it is fast enough.
TextPlace PlaceOfByte(std::string_view bytes, std::size_t offset, std::size_t unitSize,
                      bool bigEndian) {
  TextPlace place;
  std::size_t lineStart = 0;
  for (std::size_t at = 0; at + unitSize <= offset; at += unitSize) {
    std::uint32_t unit = UnitAt(bytes, at, unitSize, bigEndian);
    // A CR before an LF leaves the break to the LF, so the pair counts once.
    bool crBeforeLf = unit == '\r' && at + 2 * unitSize <= bytes.size() &&
                      UnitAt(bytes, at + unitSize, unitSize, bigEndian) == '\n';
    if (unit == '\n' || (unit == '\r' && !crBeforeLf)) {
      ++place.line;
      lineStart = at + unitSize;
    }
  }
  place.column = static_cast<std::int64_t>(offset - lineStart) + 1;
  return place;
}

}  // namespace kestrum
