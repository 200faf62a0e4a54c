#include "core/webvtt/webvtt_text.h"

#include <cstdint>
#include <cstring>

#include "core/base/ascii.h"
#include "core/text/entities.h"
#include "core/text/text_helpers.h"

namespace kestrum {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Whether any byte of the eight in `word` is zero.
constexpr std::uint64_t HasZeroByte(std::uint64_t word) {
  constexpr std::uint64_t kLow = 0x0101010101010101;
  constexpr std::uint64_t kHigh = 0x8080808080808080;
  return (word - kLow) & ~word & kHigh;
}

// Whether `line` holds a tag, a reference or a NUL. Eight bytes at a time:
// nearly every line holds none, and every line of a file is asked.
bool NeedsWork(std::string_view line) {
  constexpr std::uint64_t kLess = 0x3C3C3C3C3C3C3C3C;       // '<'
  constexpr std::uint64_t kAmpersand = 0x2626262626262626;  // '&'
  std::size_t i = 0;
  for (; i + 8 <= line.size(); i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, line.data() + i, 8);
    if (HasZeroByte(word) | HasZeroByte(word ^ kLess) | HasZeroByte(word ^ kAmpersand)) {
      return true;
    }
  }
  for (; i < line.size(); ++i) {
    if (line[i] == '<' || line[i] == '&' || line[i] == '\0') return true;
  }
  return false;
}

// Decodes the reference at `line[at]` ('&') into `out`; returns how many
// bytes it took, 0 when it is not one.
std::size_t Reference(std::string_view line, std::size_t at, std::string& out) {
  const CharacterReference reference = ReadCharacterReference(line.substr(at));
  if (reference.length > 0) AppendReferenceAsSrt(reference, out);
  return reference.length;
}

bool IsKeptTag(std::string_view name) { return name == "i" || name == "b" || name == "u"; }

// A tag's content between < and >: a time stamp, an end tag or a start tag
// with classes after dots and an annotation after a blank. A ruby text
// follows its base in parentheses: `inRubyText` says whether one is open.
void Tag(std::string_view content, bool& inRubyText, std::string& out) {
  if (content.empty() || IsDigit(content[0])) return;
  const bool end = content[0] == '/';
  if (end) content.remove_prefix(1);
  std::size_t nameEnd = 0;
  while (nameEnd < content.size() && content[nameEnd] != '.' && !IsBlank(content[nameEnd])) {
    ++nameEnd;
  }
  std::string_view name = content.substr(0, nameEnd);
  if (IsKeptTag(name)) {
    out += end ? "</" : "<";
    out += name;
    out += '>';
    return;
  }
  if (name == "rt" || (end && name == "ruby")) {
    // "</ruby>" closes a ruby text left open, a new "<rt>" the one before.
    if (inRubyText) out += ')';
    inRubyText = !end;
    if (inRubyText) out += '(';
    return;
  }
  if (end || name != "v") return;
  std::size_t blank = nameEnd;
  while (blank < content.size() && !IsBlank(content[blank])) ++blank;
  std::string_view speaker = TrimBlanks(content.substr(blank));
  if (speaker.empty()) return;
  out += speaker;
  out += ": ";
}

}  // namespace

std::string_view CueTextLine(std::string_view line, std::string& scratch) {
  line = TrimBlanks(line);
  if (!NeedsWork(line)) return line;
  scratch.clear();
  bool inRubyText = false;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == '<') {
      // A tag without its > runs to the end of the line.
      std::size_t close = line.find('>', i + 1);
      if (close == std::string_view::npos) close = line.size();
      Tag(line.substr(i + 1, close - i - 1), inRubyText, scratch);
      i = close + 1;
    } else if (c == '&') {
      std::size_t taken = Reference(line, i, scratch);
      if (taken == 0) {
        scratch += '&';
        taken = 1;
      }
      i += taken;
    } else if (c == '\0') {
      scratch += kReplacementCharacter;
      ++i;
    } else {
      scratch += c;
      ++i;
    }
  }
  if (inRubyText) scratch += ')';
  return TrimBlanks(scratch);
}

void ComparisonKey(std::string_view text, std::string& key) {
  key.clear();
  std::size_t i = 0;
  while (i < text.size()) {
    if (IsBlank(text[i])) {
      ++i;
      continue;
    }
    if (text[i] == '<') {
      std::size_t close = text.find('>', i);
      std::string_view content =
          close == std::string_view::npos ? std::string_view() : text.substr(i + 1, close - i - 1);
      if (content.starts_with('/')) content.remove_prefix(1);
      if (IsKeptTag(content)) {
        i = close + 1;
        continue;
      }
    }
    key += text[i];
    ++i;
  }
}

}  // namespace kestrum
