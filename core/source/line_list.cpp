#include "core/source/line_list.h"

#include <utility>

#include "core/base/buffered_writer.h"
#include "core/base/errors.h"
#include "core/base/platform.h"
#include "core/source/encoding_detection.h"
#include "core/text/text_marks.h"

namespace kestrum {
namespace {

// Where line 0 starts: after one byte-order mark, if there is one.
std::size_t FirstLineStart(std::string_view bytes) {
  return bytes.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
}

// Whether `text` holds a CR or LF.
bool HasLineEnd(std::string_view text) { return LineEnds().From(text, 0) != text.size(); }

std::string ListIndexMessage(std::ptrdiff_t index, std::ptrdiff_t count) {
  std::string message = "List index out of bounds (" + std::to_string(index) + ")";
  if (count == 0) return message + ".  TStringList is empty";
  return message + ".  TStringList range is 0.." + std::to_string(count - 1);
}

}  // namespace

LineList::Bounds LineList::Unpack(std::size_t index) const {
  std::size_t start = first_;
  if (index > 0) start = EndOf(index_[index - 1]) + TerminatorOf(index_[index - 1]);
  return {start, EndOf(index_[index]), TerminatorOf(index_[index])};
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

// From now on the lines are found through the index only: lines holding
// line ends are coming.
void LineList::KeepIndex() {
  if (!indexed_) BuildIndex();
  scannable_ = false;
}

// Length of the last line's line end: 0, 1 or 2.
std::size_t LineList::LastTerminator() const {
  if (indexed_) return TerminatorOf(index_.back());
  std::string_view text = bytes_.view().substr(first_);
  if (text.ends_with(kCrLf)) return 2;
  return text.ends_with('\n') || text.ends_with('\r') ? 1 : 0;
}

// Before appending: a last line without a line end gets CR LF, and a lone CR
// becomes CR LF, so that what follows cannot join it into one line end.
void LineList::EndLastLine() {
  if (count_ == 0) return;
  std::size_t terminator = LastTerminator();
  if (terminator == 0) {
    bytes_.Append(kCrLf);
  } else if (terminator == 1 && bytes_.view().ends_with('\r')) {
    bytes_.Append("\n");
  } else {
    return;
  }
  if (indexed_) index_.back() = Pack({0, EndOf(index_.back()), 2});
}

void LineList::Add(std::string_view line) { AddJoined({&line, 1}, {}); }

void LineList::AddJoined(std::span<const std::string_view> parts, std::string_view separator) {
  EndLastLine();
  std::size_t start = bytes_.size();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) bytes_.Append(separator);
    bytes_.Append(parts[i]);
  }
  // One look at the joined line, while it is still in the cache, instead of
  // one per part: a line holding CR or LF can no longer be found by
  // scanning, so the lines before it are indexed first.
  if (scannable_ && HasLineEnd(bytes_.view().substr(start))) KeepIndex();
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
  if (!other.scannable_) KeepIndex();
  EndLastLine();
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

LineList::ByteSource LineList::FileSource(const std::string& fileName) {
  return [&fileName](const platform::ReadProgress& progress) {
    return platform::ReadWholeFile(fileName, progress);
  };
}

// Each piece is checked as UTF-8 as it arrives, while it is still in the cache.
ByteBuffer LineList::ReadScanning(const ByteSource& source, TextScanner& scanner) {
  return source([&scanner](std::string_view arrived) {
    // Whether the text starts after a byte-order mark is known only once
    // three bytes are in; until then nothing is scanned, and the scanner's
    // Finish scans a shorter file whole.
    if (arrived.size() >= kByteOrderMark.size()) {
      scanner.Advance(arrived.substr(FirstLineStart(arrived)));
    }
  });
}

void LineList::LoadFromFile(const std::string& fileName) { LoadFrom(FileSource(fileName)); }

void LineList::LoadFromFile(const std::string& fileName, const Encoding& encoding) {
  LoadFrom(FileSource(fileName), encoding);
}

const Encoding& LineList::LoadFromFileDetecting(const std::string& fileName,
                                                CharsetDetector& detector) {
  return LoadFromDetecting(FileSource(fileName), detector);
}

void LineList::LoadFrom(const ByteSource& source) {
  TextScanner scanner;
  ByteBuffer bytes = ReadScanning(source, scanner);
  std::size_t first = FirstLineStart(bytes.view());
  TextScan scan = scanner.Finish(bytes.view().substr(first));
  Adopt(std::move(bytes), first, scan);
}

void LineList::LoadFrom(const ByteSource& source, const Encoding& encoding) {
  if (&encoding == &Utf8Encoding()) return LoadFrom(source);
  ByteBuffer raw = source({});
  ByteBuffer decoded = DecodeAfterMark(raw.view(), encoding);
  raw.Release();
  TextScan scan = ScanText(decoded.view());
  Adopt(std::move(decoded), 0, scan);
}

void LineList::LoadFromBytes(std::string_view bytes, const Encoding& encoding) {
  if (&encoding == &Utf8Encoding()) return LoadFromBytes(bytes);
  ByteBuffer decoded = DecodeAfterMark(bytes, encoding);
  TextScan scan = ScanText(decoded.view());
  Adopt(std::move(decoded), 0, scan);
}

const Encoding& LineList::LoadFromDetecting(const ByteSource& source, CharsetDetector& detector) {
  // A UTF-8 file, the usual case, costs what LoadFromFile costs.
  TextScanner scanner;
  ByteBuffer bytes = ReadScanning(source, scanner);
  std::size_t first = FirstLineStart(bytes.view());
  TextScan scan = scanner.Finish(bytes.view().substr(first));
  if (scan.check.ok() && !LooksLikeUtf16(bytes.view())) {
    Adopt(std::move(bytes), first, scan);
    return Utf8Encoding();
  }
  Detection found = DecodeDetected(bytes.view(), detector);
  bytes.Release();
  TextScan decoded = ScanText(found.text.view());
  Adopt(std::move(found.text), 0, decoded);
  return *found.encoding;
}

void LineList::LoadFromSuggesting(const ByteSource& source, CharsetDetector& detector) {
  TextScanner scanner;
  ByteBuffer bytes = ReadScanning(source, scanner);
  std::size_t first = FirstLineStart(bytes.view());
  std::string_view text = bytes.view().substr(first);
  TextScan scan = scanner.Finish(text);
  if (!scan.check.ok()) {
    std::vector<const Encoding*> likeliest = LikeliestEncodings(bytes.view(), detector, 1);
    ThrowInvalidUtf8(text, scan.check, likeliest.empty() ? nullptr : likeliest.front());
  }
  Adopt(std::move(bytes), first, scan);
}

void LineList::LoadFromBytes(std::string_view bytes) {
  ByteBuffer copy;
  copy.Append(bytes);
  std::size_t first = FirstLineStart(copy.view());
  TextScan scan = ScanText(copy.view().substr(first));
  Adopt(std::move(copy), first, scan);
}

// `bytes` in `encoding`, other than UTF-8, as UTF-8, that encoding's
// byte-order mark dropped. A second mark, now U+FEFF, stays in the first
// line as it does in a UTF-8 file.
ByteBuffer LineList::DecodeAfterMark(std::string_view bytes, const Encoding& encoding) {
  if (!encoding.byteOrderMark.empty() && bytes.starts_with(encoding.byteOrderMark)) {
    bytes.remove_prefix(encoding.byteOrderMark.size());
  }
  return DecodeToUtf8(bytes, encoding);
}

// Takes over the bytes of a file, whose line 0 starts at `first` and whose
// text `scan` checked, as lines; throws before touching the list when they
// are not UTF-8.
void LineList::Adopt(ByteBuffer bytes, std::size_t first, const TextScan& scan) {
  std::string_view text = bytes.view().substr(first);
  if (!scan.check.ok()) ThrowInvalidUtf8(text, scan.check, UnicodeEncodingOf(bytes.view()));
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
  WriteTo(file);
  file.Commit();
}

void LineList::WriteTo(ByteOutput& output) const {
  BufferedWriter out(output);
  out.Write(kByteOrderMark);
  WriteCrLfLines([&out](std::string_view bytes) { out.Write(bytes); });
  out.Flush();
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

}  // namespace kestrum
