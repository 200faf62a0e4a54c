// LineList: an ordered list of text lines, loaded from and saved to files.
//
// Lines are UTF-8 text. Internally the list keeps one byte buffer (a loaded
// file's own bytes, line ends included) and one packed entry per line, so a
// list of millions of lines costs about the size of its file plus 8 bytes a
// line, and saving a list of CR LF lines is one write.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "byte_buffer.h"

namespace kestrum {

class LineList {
 public:
  /// Number of lines.
  std::ptrdiff_t Count() const { return static_cast<std::ptrdiff_t>(lines_.size()); }

  /// Line `index`; throws ListIndexError outside 0..Count()-1. The view is
  /// valid until the list is next changed.
  std::string_view operator[](std::ptrdiff_t index) const;

  /// Line `index`, or an empty text at or past the end (no error).
  std::string_view LineOrEmpty(std::ptrdiff_t index) const;

  /// Appends one line.
  void Add(std::string_view line);

  /// Appends one line made of `parts` with `separator` between them.
  void AddJoined(std::span<const std::string_view> parts, std::string_view separator);

  /// Makes room for `lines` more lines holding `bytes` more bytes, so that
  /// building a large list does not move it again and again.
  void Reserve(std::size_t bytes, std::size_t lines);

  /// Bytes held by the lines, line ends included.
  std::size_t TextSize() const { return UsedEnd() - first_; }

  /// Removes all lines.
  void Clear();

  /// Appends all lines of `other` after the existing ones.
  void AddStrings(const LineList& other);

  /// Replaces the lines with those of a UTF-8 file (one leading byte-order
  /// mark skipped; CR LF, LF and CR end lines). On failure the old lines
  /// stay. Throws FileOpenError or EncodingError.
  void LoadFromFile(const std::string& fileName);

  /// Replaces the lines with those of UTF-8 `bytes`, as LoadFromFile does.
  void LoadFromBytes(std::string_view bytes);

  /// Writes a byte-order mark, then each line followed by CR LF, replacing
  /// `fileName` only once all is written. Throws FileCreateError or
  /// StreamWriteError.
  void SaveToFile(const std::string& fileName) const;

  /// All lines joined by "\n" (no line end after the last).
  std::string Text() const;

 private:
  // Each entry packs the end offset of a line's text (shifted left by two)
  // with the length of its line end (0, 1 or 2). The next line starts right
  // after that line end, the first one at `first_`.
  static std::uint64_t Pack(std::size_t end, unsigned terminator) {
    return (static_cast<std::uint64_t>(end) << 2) | terminator;
  }
  static std::size_t EndOf(std::uint64_t entry) { return entry >> 2; }
  static std::size_t TerminatorOf(std::uint64_t entry) { return entry & 3; }

  std::size_t StartOf(std::size_t index) const;
  std::size_t UsedEnd() const;
  void TerminateLastLine();
  void Adopt(ByteBuffer bytes);

  ByteBuffer bytes_;
  std::size_t first_ = 0;
  std::vector<std::uint64_t> lines_;
};

/// The name of a merged file: `name` less its last four characters, plus
/// "_10min.srt", trimmed.
std::string MakeOutputName(std::string_view name);

}  // namespace kestrum
