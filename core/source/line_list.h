// LineList: an ordered list of text lines, loaded from and saved to files.
//
// Lines are UTF-8 text. The list keeps one byte buffer holding every line
// followed by its line end (a loaded file's own bytes, so loading copies
// nothing). Reading the lines in order needs nothing more; an index of line
// positions is built only when a line is asked for by number, so a file of
// millions of lines costs about its own size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/byte_buffer.h"
#include "core/base/byte_output.h"
#include "core/base/errors.h"
#include "core/base/page_allocator.h"
#include "core/source/charset_detector.h"
#include "core/source/encoding.h"
#include "core/source/line_ends.h"
#include "core/text/text_marks.h"
#include "core/text/utf8.h"

namespace kestrum {

class LineList {
 public:
  class Reader;

  /// Reads the whole of a source of bytes (a file, standard input) into one
  /// buffer, showing its argument every byte read so far after each piece,
  /// as platform::ReadWholeFile does.
  using ByteSource =
      std::function<ByteBuffer(const std::function<void(std::string_view arrived)>& progress)>;

  /// Number of lines.
  std::ptrdiff_t Count() const { return count_; }

  /// Line `index`; throws ListIndexError outside 0..Count()-1. The view is
  /// valid until the list is next changed.
  std::string_view operator[](std::ptrdiff_t index) const;

  /// Appends one line.
  void Add(std::string_view line);

  /// Appends one line made of `parts` with `separator` between them.
  void AddJoined(std::span<const std::string_view> parts, std::string_view separator);

  /// Makes room for `bytes` more bytes of lines, so that building a large
  /// list does not move it again and again.
  void Reserve(std::size_t bytes);

  /// Bytes held by the lines, line ends included.
  std::size_t TextSize() const { return bytes_.size() - first_; }

  /// Removes all lines.
  void Clear();

  /// Appends all lines of `other` after the existing ones.
  void AddStrings(const LineList& other);

  /// Replaces the lines with those of a UTF-8 file (one leading byte-order
  /// mark skipped; CR LF, LF and CR end lines). On failure the old lines
  /// stay. Throws FileOpenError or EncodingError.
  void LoadFromFile(const std::string& fileName);

  /// Replaces the lines with those of a file in `encoding`, decoded to UTF-8
  /// (that encoding's byte-order mark skipped once), as LoadFromFile does.
  /// Throws FileOpenError or EncodingError.
  void LoadFromFile(const std::string& fileName, const Encoding& encoding);

  /// Replaces the lines with those of a file in the encoding found for it
  /// (DecodeDetected, with `detector`'s guess), as LoadFromFile does, and
  /// returns that encoding. Throws FileOpenError or EncodingError.
  const Encoding& LoadFromFileDetecting(const std::string& fileName, CharsetDetector& detector);

  /// LoadFromFile, LoadFromFile in `encoding` and LoadFromFileDetecting for
  /// the bytes `source` reads, read and checked as a file's are.
  void LoadFrom(const ByteSource& source);
  void LoadFrom(const ByteSource& source, const Encoding& encoding);
  const Encoding& LoadFromDetecting(const ByteSource& source, CharsetDetector& detector);

  /// LoadFrom in UTF-8 whose EncodingError, when the bytes are not UTF-8,
  /// carries the encoding they look most like (DecodeDetected's choice).
  void LoadFromSuggesting(const ByteSource& source, CharsetDetector& detector);

  /// Replaces the lines with those of UTF-8 `bytes`, as LoadFromFile does.
  void LoadFromBytes(std::string_view bytes);

  /// Replaces the lines with those of `bytes` in `encoding`, as
  /// LoadFromFile does. Throws EncodingError.
  void LoadFromBytes(std::string_view bytes, const Encoding& encoding);

  /// Writes a byte-order mark, then each line followed by CR LF, replacing
  /// `fileName` only once all is written. Throws FileCreateError or
  /// StreamWriteError.
  void SaveToFile(const std::string& fileName) const;

  /// Writes what SaveToFile writes into `output`. Throws StreamWriteError.
  void WriteTo(ByteOutput& output) const;

  /// All lines joined by "\n" (no line end after the last).
  std::string Text() const;

  /// Every line followed by its own line end, as one view into the list,
  /// when reading lines from that text gives these lines back (always so
  /// for a loaded file); nothing when a line added holds a CR or LF. Valid
  /// until the list is next changed.
  std::optional<std::string_view> TextWithLineEnds() const {
    if (!scannable_) return std::nullopt;
    return bytes_.view().substr(first_);
  }

  /// Whether `text` is a part of the list's own lines, and so a view that
  /// stays valid until the list is next changed.
  bool Holds(std::string_view text) const {
    const std::less_equal<> notAfter;
    return notAfter(bytes_.data(), text.data()) &&
           notAfter(text.data() + text.size(), bytes_.data() + bytes_.size());
  }

 private:
  struct Bounds {
    std::size_t start;
    std::size_t end;         // end of the line's text
    std::size_t terminator;  // length of its line end: 0, 1 or 2
  };

  // An index entry packs where a line's text ends with the length of its
  // line end in the low bits; the next line starts right after that end.
  static constexpr int kTerminatorBits = 2;
  static constexpr std::uint64_t kTerminatorMask = (std::uint64_t{1} << kTerminatorBits) - 1;
  static std::uint64_t Pack(const Bounds& line) {
    return (line.end << kTerminatorBits) | line.terminator;
  }
  static std::size_t EndOf(std::uint64_t entry) { return entry >> kTerminatorBits; }
  static std::size_t TerminatorOf(std::uint64_t entry) { return entry & kTerminatorMask; }

  Bounds Unpack(std::size_t index) const;
  // The line starting at `start`, found without the index.
  Bounds ScanLine(std::size_t start, LineEnds& ends) const {
    std::size_t end = ends.From(bytes_.view(), start);
    return {start, end, TerminatorAt(end)};
  }
  // Length of the line end at `end`: 0 at the end of the bytes, 2 for CR LF,
  // 1 for a CR or LF on its own.
  std::size_t TerminatorAt(std::size_t end) const {
    if (end == bytes_.size()) return 0;
    const bool crLf =
        bytes_.data()[end] == '\r' && end + 1 < bytes_.size() && bytes_.data()[end + 1] == '\n';
    return crLf ? 2 : 1;
  }
  Bounds LineAt(std::size_t index, std::size_t& offset, LineEnds& ends) const;
  void BuildIndex() const;
  void KeepIndex();
  std::size_t LastTerminator() const;
  void EndLastLine();
  void Adopt(ByteBuffer bytes, std::size_t first, const TextScan& scan);
  static ByteBuffer DecodeAfterMark(std::string_view bytes, const Encoding& encoding);
  static ByteBuffer ReadScanning(const ByteSource& source, TextScanner& scanner);
  static ByteSource FileSource(const std::string& fileName);
  template <typename Write>
  void WriteCrLfLines(Write&& write) const;

  ByteBuffer bytes_;
  std::size_t first_ = 0;  // where line 0 starts (after a byte-order mark)
  std::ptrdiff_t count_ = 0;

  // How lines are found. While `scannable_`, every CR and LF in the bytes
  // ends a line, so lines read in order are found by scanning and need no
  // index. The index is built only when a line is asked for by number (from
  // the const operator[], hence `mutable`); once built, `indexed_`, every
  // append keeps it up to date. A line added with a CR or LF inside would be
  // split by scanning, so the index is built before it and from then on is
  // the only way to the lines: `scannable_` is false for good.
  bool scannable_ = true;
  mutable bool indexed_ = false;
  mutable std::vector<std::uint64_t, PageAllocator<std::uint64_t>> index_;
};

/// Reads the lines of a list in order, without indexing it.
class LineList::Reader {
 public:
  explicit Reader(const LineList& list) : list_(list), offset_(list.first_) {}

  /// Index of the line that Next() returns.
  std::ptrdiff_t Index() const { return index_; }
  bool AtEnd() const { return index_ >= list_.count_; }

  /// The next line, or an empty text once past the last. (Inline: the
  /// merge reads every line through it.)
  std::string_view Next() {
    if (AtEnd()) {
      ++index_;
      return {};
    }
    Bounds line = list_.indexed_ ? list_.Unpack(static_cast<std::size_t>(index_))
                                 : list_.ScanLine(offset_, ends_);
    offset_ = line.end + line.terminator;
    ++index_;
    return {list_.bytes_.data() + line.start, line.end - line.start};
  }

  /// The ListIndexError for the line that Next() returns, for a reader
  /// that needs a line past the last.
  ListIndexError IndexError() const;

 private:
  const LineList& list_;
  std::ptrdiff_t index_ = 0;
  std::size_t offset_;
  LineEnds ends_;
};

}  // namespace kestrum
