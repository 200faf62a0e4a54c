#include "core/text/text_place.h"

#include "core/base/unicode.h"

namespace kestrum {
// Only errors ask for a place, so a plain walk up to it is fast enough.
TextPlace PlaceOfByte(std::string_view bytes, std::size_t offset, std::size_t unitSize,
                      bool bigEndian) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  TextPlace place;
  std::size_t lineStart = 0;
  for (std::size_t at = 0; at + unitSize <= offset; at += unitSize) {
    std::uint32_t unit = UnitAt(p + at, unitSize, bigEndian);
    bool crBeforeLf = unit == '\r' && at + 2 * unitSize <= bytes.size() &&
                      UnitAt(p + at + unitSize, unitSize, bigEndian) == '\n';
    if (unit == '\n' || (unit == '\r' && !crBeforeLf)) {
      ++place.line;
      lineStart = at + unitSize;
    }
  }
  place.column = static_cast<std::int64_t>(offset - lineStart) + 1;
  return place;
}

}  // namespace kestrum
