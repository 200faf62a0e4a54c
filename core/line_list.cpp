#include "line_list.h"

#include <bit>
#include <cstring>
#include <utility>

#include "buffered_writer.h"
#include "errors.h"
#include "platform.h"
#include "text.h"
#include "utf8.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KESTRUM_HAVE_SSE2 1
#endif

namespace kestrum {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kCrLf = "\r\n";

// Offset of the first CR or LF at or after `i`, or `size`.
std::size_t FindLineEnd(const char* p, std::size_t i, std::size_t size) {
#ifdef KESTRUM_HAVE_SSE2
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  for (; i + 16 <= size; i += 16) {
    __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(block, lf), _mm_cmpeq_epi8(block, cr));
    if (int mask = _mm_movemask_epi8(ends); mask != 0) {
      return i + static_cast<std::size_t>(std::countr_zero(static_cast<unsigned>(mask)));
    }
  }
#endif
  while (i < size && p[i] != '\n' && p[i] != '\r') ++i;
  return i;
}

// Where line 0 starts: after one byte-order mark, if there is one.
std::size_t FirstLineStart(std::string_view bytes) {
  return bytes.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

bool HasLineEnd(std::string_view text) {
  return FindLineEnd(text.data(), 0, text.size()) != text.size();
}

std::string ListIndexMessage(std::ptrdiff_t index, std::ptrdiff_t count) {
  std::string message = "List index out of bounds (" + std::to_string(index) + ")";
  if (count == 0) return message + ".  TStringList is empty";
  return message + ".  TStringList range is 0.." + std::to_string(count - 1);
}

}  // namespace

// Bit i is set when byte `chunk + i` is CR or LF or lies past the end, so
// the first set bit at or after a line's start is where its text ends.
void LineList::LineEnds::Load(std::string_view bytes, std::size_t chunk) {
  chunk_ = chunk;
  mask_ = 0;
  const char* p = bytes.data() + chunk;
#ifdef KESTRUM_HAVE_SSE2
  if (chunk + 64 <= bytes.size()) {
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (int i = 0; i < 64; i += 16) {
      __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(block, lf), _mm_cmpeq_epi8(block, cr));
      mask_ |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(ends))) << i;
    }
    return;
  }
#endif
  for (std::size_t i = 0; i < 64; ++i) {
    bool end = chunk + i >= bytes.size() || p[i] == '\n' || p[i] == '\r';
    mask_ |= static_cast<std::uint64_t>(end) << i;
  }
}

LineList::Bounds LineList::Unpack(std::size_t index) const {
  std::size_t start = first_;
  if (index > 0) start = (index_[index - 1] >> 2) + (index_[index - 1] & 3);
  return {start, static_cast<std::size_t>(index_[index] >> 2),
          static_cast<std::size_t>(index_[index] & 3)};
}

// Line `index`, which starts at `offset`; moves `offset` to the next line.
LineList::Bounds LineList::LineAt(std::size_t index, std::size_t& offset, LineEnds& ends) const {
  Bounds line = indexed_ ? Unpack(index) : ScanLine(offset, ends);
  offset = line.end + line.terminator;
  return line;
}

void LineList::BuildIndex() const {
  index_.clear();
  index_.reserve(static_cast<std::size_t>(count_));
  std::size_t offset = first_;
  LineEnds ends;
  for (std::ptrdiff_t i = 0; i < count_; ++i) {
    Bounds line = ScanLine(offset, ends);
    index_.push_back(Pack(line));
    offset = line.end + line.terminator;
  }
  indexed_ = true;
}

std::string_view LineList::operator[](std::ptrdiff_t index) const {
  if (index < 0 || index >= count_) throw ListIndexError(ListIndexMessage(index, count_));
  if (!indexed_) BuildIndex();
  Bounds line = Unpack(static_cast<std::size_t>(index));
  return {bytes_.data() + line.start, line.end - line.start};
}

// Before appending: a last line without a line end gets CR LF, and a lone CR
// becomes CR LF, so that what follows cannot join it into one line end.
void LineList::PrepareToAppend(bool addsLineEnds) {
  if (addsLineEnds && !indexed_) BuildIndex();
  if (addsLineEnds) scannable_ = false;
  if (count_ == 0) return;
  std::string_view text = bytes_.view().substr(first_);
  std::size_t terminator = indexed_                                       ? index_.back() & 3
                           : text.ends_with(kCrLf)                        ? 2
                           : text.ends_with('\n') || text.ends_with('\r') ? 1
                                                                          : 0;
  if (terminator == 0) {
    bytes_.Append(kCrLf);
  } else if (terminator == 1 && text.ends_with('\r')) {
    bytes_.Append("\n");
  } else {
    return;
  }
  if (indexed_) index_.back() = (index_.back() & ~std::uint64_t{3}) | 2;
}

void LineList::Add(std::string_view line) { AddJoined({&line, 1}, {}); }

void LineList::AddJoined(std::span<const std::string_view> parts, std::string_view separator) {
  PrepareToAppend(false);
  std::size_t start = bytes_.size();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) bytes_.Append(separator);
    bytes_.Append(parts[i]);
  }
  // One look at the joined line, while it is still in the cache, instead of
  // one per part: a line holding CR or LF can no longer be found by
  // scanning, so the lines before it are indexed first.
  if (scannable_ && HasLineEnd(bytes_.view().substr(start))) {
    if (!indexed_) BuildIndex();
    scannable_ = false;
  }
  if (indexed_) index_.push_back(Pack({0, bytes_.size(), 2}));
  bytes_.Append(kCrLf);
  ++count_;
}

void LineList::Reserve(std::size_t bytes) { bytes_.Reserve(bytes_.size() + bytes); }

void LineList::Clear() {
  bytes_.Release();
  first_ = 0;
  count_ = 0;
  scannable_ = true;
  indexed_ = false;
  index_ = {};
}

void LineList::AddStrings(const LineList& other) {
  if (other.count_ == 0) return;
  if (&other == this) {
    LineList copy;
    copy.AddStrings(*this);
    AddStrings(copy);
    return;
  }
  PrepareToAppend(!other.scannable_);
  std::size_t shift = bytes_.size() - other.first_;
  bytes_.Append(other.bytes_.view().substr(other.first_));
  if (indexed_) {
    std::size_t offset = other.first_;
    LineEnds ends;
    for (std::ptrdiff_t i = 0; i < other.count_; ++i) {
      Bounds line = other.LineAt(static_cast<std::size_t>(i), offset, ends);
      index_.push_back(Pack({0, line.end + shift, line.terminator}));
    }
  }
  count_ += other.count_;
}

void LineList::LoadFromFile(const std::string& fileName) {
  // Each piece is checked as it arrives, while it is still in the cache.
  TextScanner scanner;
  ByteBuffer bytes = platform::ReadWholeFile(fileName, [&scanner](std::string_view arrived) {
    if (arrived.size() >= kByteOrderMark.size()) {
      scanner.Advance(arrived.substr(FirstLineStart(arrived)));
    }
  });
  std::size_t first = FirstLineStart(bytes.view());
  Adopt(std::move(bytes), first, scanner);
}

void LineList::LoadFromFile(const std::string& fileName, const Encoding& encoding) {
  if (&encoding == &Utf8Encoding()) return LoadFromFile(fileName);
  ByteBuffer raw = platform::ReadWholeFile(fileName);
  std::string_view bytes = raw.view();
  if (!encoding.byteOrderMark.empty() && bytes.starts_with(encoding.byteOrderMark)) {
    bytes.remove_prefix(encoding.byteOrderMark.size());
  }
  ByteBuffer decoded = DecodeToUtf8(bytes, encoding);
  raw.Release();
  // The mark is gone; a second one, now U+FEFF, stays in the first line as
  // it does in a UTF-8 file.
  TextScanner scanner;
  Adopt(std::move(decoded), 0, scanner);
}

void LineList::LoadFromBytes(std::string_view bytes) {
  ByteBuffer copy;
  copy.Append(bytes);
  TextScanner scanner;
  std::size_t first = FirstLineStart(copy.view());
  Adopt(std::move(copy), first, scanner);
}

// Takes over the bytes of a file, whose line 0 starts at `first`, as lines;
// throws before touching the list when they are not UTF-8.
void LineList::Adopt(ByteBuffer bytes, std::size_t first, TextScanner& scanner) {
  std::string_view text = bytes.view().substr(first);
  TextScan scan = scanner.Finish(text);
  if (!scan.check.ok()) ThrowInvalidBytes(text, scan.check.offset, Utf8Encoding());
  bytes_ = std::move(bytes);
  first_ = first;
  count_ = static_cast<std::ptrdiff_t>(scan.lines);
  scannable_ = true;
  indexed_ = false;
  index_ = {};
}

// Lines that already end in CR LF lie back to back in the buffer exactly as
// they are written: each such run goes out in one piece.
template <typename Write>
void LineList::WriteCrLfLines(Write&& write) const {
  std::size_t runStart = first_;
  std::size_t offset = first_;
  LineEnds ends;
  for (std::ptrdiff_t i = 0; i < count_; ++i) {
    Bounds line = LineAt(static_cast<std::size_t>(i), offset, ends);
    if (line.terminator == 2) continue;
    write(bytes_.view().substr(runStart, line.end - runStart));
    write(kCrLf);
    runStart = offset;
  }
  write(bytes_.view().substr(runStart));
}

void LineList::SaveToFile(const std::string& fileName) const {
  platform::ReplacingFile file(fileName);
  BufferedWriter out(file);
  out.Write(kByteOrderMark);
  WriteCrLfLines([&out](std::string_view bytes) { out.Write(bytes); });
  out.Flush();
  file.Commit();
}

std::string LineList::Text() const {
  std::string text;
  text.reserve(TextSize());
  Reader lines(*this);
  while (!lines.AtEnd()) {
    if (lines.Index() > 0) text += '\n';
    text.append(lines.Next());
  }
  return text;
}

ListIndexError LineList::Reader::IndexError() const {
  ListIndexError error(ListIndexMessage(index_, list_.count_));
  return error;
}

std::string MakeOutputName(std::string_view name) {
  std::string output = Utf16DropLast(name, 4);
  output += "_10min.srt";
  return std::string(TrimBlanks(output));
}

}  // namespace kestrum
