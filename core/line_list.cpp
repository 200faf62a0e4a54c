#include "line_list.h"

#include <cstring>
#include <utility>

#include "errors.h"
#include "platform.h"
#include "text.h"
#include "utf8.h"

namespace kestrum {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kCrLf = "\r\n";
constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// True when one of the eight bytes of `word` equals `byte`.
bool HasByte(std::uint64_t word, unsigned char byte) {
  std::uint64_t x = word ^ (kOnes * byte);
  return ((x - kOnes) & ~x & kHighBits) != 0;
}

// Offset of the first CR or LF at or after `i`, or `size`.
std::size_t FindLineEnd(const char* p, std::size_t i, std::size_t size) {
  while (i + 8 <= size) {
    std::uint64_t word;
    std::memcpy(&word, p + i, 8);
    if (HasByte(word, '\n') || HasByte(word, '\r')) break;
    i += 8;
  }
  while (i < size && p[i] != '\n' && p[i] != '\r') ++i;
  return i;
}

// How many CR and LF bytes there are: at least the number of lines less one.
std::size_t CountLineEndBytes(const char* p, std::size_t size) {
  std::size_t count = 0;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, p + i, 8);
    if (!HasByte(word, '\n') && !HasByte(word, '\r')) continue;
    for (std::size_t k = 0; k < 8; ++k) count += p[i + k] == '\n' || p[i + k] == '\r';
  }
  for (; i < size; ++i) count += p[i] == '\n' || p[i] == '\r';
  return count;
}

std::string ListIndexMessage(std::ptrdiff_t index, std::ptrdiff_t count) {
  std::string message = "List index out of bounds (" + std::to_string(index) + ")";
  if (count == 0) return message + ".  TStringList is empty";
  return message + ".  TStringList range is 0.." + std::to_string(count - 1);
}

// Gathers small pieces into large writes.
class BufferedWriter {
 public:
  explicit BufferedWriter(platform::ReplacingFile& file) : file_(file) {}
  void Write(std::string_view bytes) {
    if (bytes.size() >= kCapacity) {
      Flush();
      file_.Write(bytes);
      return;
    }
    if (buffer_.size() + bytes.size() > kCapacity) Flush();
    buffer_.append(bytes);
  }
  void Flush() {
    if (!buffer_.empty()) file_.Write(buffer_);
    buffer_.clear();
  }

 private:
  static constexpr std::size_t kCapacity = 1 << 16;
  platform::ReplacingFile& file_;
  std::string buffer_;
};

}  // namespace

std::size_t LineList::StartOf(std::size_t index) const {
  if (index == 0) return first_;
  std::uint64_t previous = lines_[index - 1];
  return EndOf(previous) + TerminatorOf(previous);
}

std::size_t LineList::UsedEnd() const { return lines_.empty() ? first_ : StartOf(lines_.size()); }

std::string_view LineList::operator[](std::ptrdiff_t index) const {
  if (index < 0 || index >= Count()) throw ListIndexError(ListIndexMessage(index, Count()));
  return LineOrEmpty(index);
}

std::string_view LineList::LineOrEmpty(std::ptrdiff_t index) const {
  if (index < 0 || index >= Count()) return {};
  auto i = static_cast<std::size_t>(index);
  std::size_t start = StartOf(i);
  return {bytes_.data() + start, EndOf(lines_[i]) - start};
}

// A line without a line end (the last of a file that had none) gets one
// before anything is appended after it.
void LineList::TerminateLastLine() {
  bytes_.Truncate(UsedEnd());
  if (!lines_.empty() && TerminatorOf(lines_.back()) == 0) {
    bytes_.Append(kCrLf);
    lines_.back() = Pack(EndOf(lines_.back()), 2);
  }
}

void LineList::Add(std::string_view line) { AddJoined({&line, 1}, {}); }

void LineList::AddJoined(std::span<const std::string_view> parts, std::string_view separator) {
  TerminateLastLine();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) bytes_.Append(separator);
    bytes_.Append(parts[i]);
  }
  lines_.push_back(Pack(bytes_.size(), 2));
  bytes_.Append(kCrLf);
}

void LineList::Reserve(std::size_t bytes, std::size_t lines) {
  bytes_.Reserve(UsedEnd() + bytes);
  lines_.reserve(lines_.size() + lines);
}

void LineList::Clear() {
  bytes_.Release();
  first_ = 0;
  lines_.clear();
}

void LineList::AddStrings(const LineList& other) {
  if (other.lines_.empty()) return;
  if (&other == this) {
    LineList copy;
    copy.AddStrings(*this);
    AddStrings(copy);
    return;
  }
  TerminateLastLine();
  std::size_t shift = bytes_.size() - other.first_;
  bytes_.Append(other.bytes_.view().substr(other.first_, other.UsedEnd() - other.first_));
  lines_.reserve(lines_.size() + other.lines_.size());
  for (std::uint64_t entry : other.lines_) {
    lines_.push_back(Pack(EndOf(entry) + shift, static_cast<unsigned>(TerminatorOf(entry))));
  }
}

void LineList::LoadFromFile(const std::string& fileName) {
  Adopt(platform::ReadWholeFile(fileName));
}

void LineList::LoadFromBytes(std::string_view bytes) {
  ByteBuffer copy;
  copy.Append(bytes);
  Adopt(std::move(copy));
}

// Decodes a file's bytes and takes their lines over; throws before touching
// the list when the bytes are not UTF-8.
void LineList::Adopt(ByteBuffer bytes) {
  std::size_t first = bytes.view().starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  if (!ValidateUtf8(bytes.view().substr(first)).ok()) {
    throw EncodingError(
        "No mapping for the Unicode character exists in the target multi-byte code page");
  }
  const char* p = bytes.data();
  const std::size_t size = bytes.size();
  std::vector<std::uint64_t> lines;
  lines.reserve(CountLineEndBytes(p + first, size - first) + 1);
  for (std::size_t start = first; start < size;) {
    std::size_t end = FindLineEnd(p, start, size);
    unsigned terminator = end == size                                                ? 0
                          : (p[end] == '\r' && end + 1 < size && p[end + 1] == '\n') ? 2
                                                                                     : 1;
    lines.push_back(Pack(end, terminator));
    start = end + terminator;
  }
  bytes_ = std::move(bytes);
  first_ = first;
  lines_ = std::move(lines);
}

void LineList::SaveToFile(const std::string& fileName) const {
  platform::ReplacingFile file(fileName);
  BufferedWriter out(file);
  out.Write(kByteOrderMark);
  // Lines that already end in CR LF lie back to back in the buffer exactly
  // as they are written: send each such run in one piece.
  std::size_t runStart = first_;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    std::uint64_t entry = lines_[i];
    if (TerminatorOf(entry) == 2) continue;
    std::size_t end = EndOf(entry);
    out.Write(bytes_.view().substr(runStart, end - runStart));
    out.Write(kCrLf);
    runStart = end + TerminatorOf(entry);
  }
  out.Write(bytes_.view().substr(runStart, UsedEnd() - runStart));
  out.Flush();
  file.Commit();
}

std::string LineList::Text() const {
  std::string text;
  text.reserve(UsedEnd() - first_);
  for (std::ptrdiff_t i = 0; i < Count(); ++i) {
    if (i > 0) text += '\n';
    text.append(LineOrEmpty(i));
  }
  return text;
}

std::string MakeOutputName(std::string_view name) {
  std::string output = Utf16DropLast(name, 4);
  output += "_10min.srt";
  return std::string(TrimBlanks(output));
}

}  // namespace kestrum
