// The encodings a source can be read from, and the error for bytes that are
// not valid in one. UTF-8 is what the program reads; the others are decoded
// to UTF-8 first, the 8-bit and multi-byte ones by the system's converter,
// UTF-16 and UTF-32 here, as they need no table.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/base/byte_buffer.h"
#include "core/base/platform.h"
#include "core/source/letters.h"
#include "core/text/utf8.h"

namespace kestrum {

struct Encoding {
  std::string_view name;           // as the user names it, e.g. "windows-1252"
  std::string_view iconvName;      // the name iconv knows it by
  unsigned codePage;               // the Windows code page; 0 where decoded here
  std::size_t unitSize;            // bytes per code unit: 1, 2 (UTF-16) or 4 (UTF-32)
  bool bigEndian;                  // byte order of UTF-16 and UTF-32
  std::string_view byteOrderMark;  // dropped once at the start of a file
  std::string_view group;          // the script or region it serves, e.g. "Western"
  Script script;                   // the script of its texts; kNone for Unicode
  unsigned detectionRank;          // 0: never detected; else its place, from 1, in detection
};

/// Another name an encoding is known by, e.g. "cp1252" for windows-1252.
struct EncodingAlias {
  std::string_view alias;
  std::string_view name;
};

/// Every encoding sources can be read from, UTF-8 first.
std::span<const Encoding> Encodings();

/// The encodings detection may find a file in, the commonest first: where
/// two read a file alike, the one named first is taken.
std::span<const Encoding* const> DetectableEncodings();

/// UTF-8, the encoding sources are read in unless another is named.
const Encoding& Utf8Encoding();

/// Every other name an encoding is known by.
std::span<const EncodingAlias> EncodingAliases();

/// The encoding called `name` or one of its aliases, with case ignored;
/// null when there is none.
const Encoding* FindEncoding(std::string_view name);

/// The name the window shows: "Western (windows-1252)".
std::string ReadableName(const Encoding& encoding);

/// Whether sources in `encoding` can be read on this system.
bool CanRead(const Encoding& encoding);

/// `bytes` (without a byte-order mark) in `encoding`, other than UTF-8, as
/// UTF-8. Throws EncodingError for the first bytes not valid in it.
ByteBuffer DecodeToUtf8(std::string_view bytes, const Encoding& encoding);

/// DecodeToUtf8 that reports the first invalid bytes instead of throwing.
Decoded TryDecodeToUtf8(std::string_view bytes, const Encoding& encoding);

/// Throws EncodingError ("No mapping for the Unicode character exists in the
/// target multi-byte code page") for the invalid bytes at `offset` of
/// `bytes` in `encoding`, other than UTF-8, explained with their line,
/// column and value. These errors explain what is wrong and name their
/// EncodingRemedy; what to do is each program's to say.
[[noreturn]] void ThrowInvalidBytes(std::string_view bytes, std::size_t offset,
                                    const Encoding& encoding);

/// The mapping error for UTF-8 `bytes` that `check` found bad, its
/// explanation naming which of the kinds of bad UTF-8 they are, carrying
/// `looksLike`, the encoding the file looks most like, if known.
[[noreturn]] void ThrowInvalidUtf8(std::string_view bytes, const Utf8Check& check,
                                   const Encoding* looksLike = nullptr);

/// The mapping error for UTF-8 `bytes` that `check` found bad and no other
/// encoding reads, explained with `likeliest`, the encodings the file looks
/// most like (none: no encoding reads it).
[[noreturn]] void ThrowNotUtf8(std::string_view bytes, const Utf8Check& check,
                               std::span<const Encoding* const> likeliest);

}  // namespace kestrum
