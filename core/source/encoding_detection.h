// Reading a file whose encoding nobody named: the encoding is decided per
// file, from its bytes.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "core/base/byte_buffer.h"
#include "core/source/charset_detector.h"
#include "core/source/encoding.h"

namespace kestrum {

struct Detection {
  const Encoding* encoding;
  ByteBuffer text;  // the file's text as UTF-8, without its byte-order mark
};

/// Decides the encoding of a whole file's `bytes` and decodes them. In this
/// order: valid UTF-8 (with or without its mark) that is not UTF-16; a UTF-16 or UTF-32 mark,
/// or UTF-16 without one, told by its zero bytes; the guess of `detector`,
/// checked against the other code pages of its script, the most plausible
/// reading winning. Throws EncodingError, the UTF-8 mapping error explained
/// with the likeliest encodings, when no reading is plausible.
Detection DecodeDetected(std::string_view bytes, CharsetDetector& detector);

/// Whether `bytes` have the zero bytes of UTF-16 text: a file valid as
/// UTF-8 can be UTF-16 too when its characters' bytes are all below 0x80.
bool LooksLikeUtf16(std::string_view bytes);

/// The UTF-16 or UTF-32 encoding that the byte-order mark of `bytes`, or
/// their zero bytes, name; null for any other file.
const Encoding* UnicodeEncodingOf(std::string_view bytes);

/// The `count` encodings, 8-bit or multi-byte, that read `bytes` most
/// plausibly, the likeliest first; none when they are valid UTF-8. A file
/// with a UTF-16 or UTF-32 mark, or the zero bytes of UTF-16, gets that
/// encoding alone.
std::vector<const Encoding*> LikeliestEncodings(std::string_view bytes, CharsetDetector& detector,
                                                std::size_t count);

}  // namespace kestrum
