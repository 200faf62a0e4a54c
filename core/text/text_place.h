// Where a byte lies in a text file, as a user finds it in a text editor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kestrum {

struct TextPlace {
  std::int64_t line = 1;    // from 1
  std::int64_t column = 1;  // in bytes, from 1
};

/// The line and column of byte `offset` of `bytes`, with the line ends the
/// loader knows (CR LF, LF, CR), read as code units of `unitSize` bytes: 1
/// for UTF-8 and the 8-bit and multi-byte encodings, 2 for UTF-16 and 4 for
/// UTF-32, in the byte order `bigEndian` says.
TextPlace PlaceOfByte(std::string_view bytes, std::size_t offset, std::size_t unitSize = 1,
                      bool bigEndian = false);

}  // namespace kestrum
