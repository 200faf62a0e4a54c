#include "core/text/words.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace kestrum {
namespace {

// What may follow a sentence's end without ending it: closing quotes and
// brackets, in ASCII and as the UTF-8 of ” ’ » 」 』 ）.
constexpr std::string_view kClosingAscii = "\"')]";
constexpr std::array<std::string_view, 6> kClosingMarks = {
    "\xE2\x80\x9D", "\xE2\x80\x99", "\xC2\xBB", "\xE3\x80\x8D", "\xE3\x80\x8F", "\xEF\xBC\x89"};
// Sentence ends beyond ASCII: … 。 ！ ？
constexpr std::array<std::string_view, 4> kSentenceEnds = {"\xE2\x80\xA6", "\xE3\x80\x82",
                                                           "\xEF\xBC\x81", "\xEF\xBC\x9F"};

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// `text` without what closes a sentence's quote, bracket or tag.
std::string_view WithoutClosings(std::string_view text) {
  for (;;) {
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return text;
    if (kClosingAscii.find(text.back()) != std::string_view::npos) {
      text.remove_suffix(1);
      continue;
    }
    if (text.back() == '>') {
      const std::size_t open = text.rfind('<');
      if (open == std::string_view::npos) return text;
      text = text.substr(0, open);
      continue;
    }
    bool removed = false;
    for (std::string_view mark : kClosingMarks) {
      if (text.ends_with(mark)) {
        text.remove_suffix(mark.size());
        removed = true;
        break;
      }
    }
    if (!removed) return text;
  }
}

// Eight bytes at a time: bit 7 of each byte of the result is set where the
// byte is above the blank (a byte with its top bit set always is).
std::uint64_t AboveBlank(std::uint64_t bytes) {
  constexpr std::uint64_t kTopBits = 0x8080808080808080ULL;
  constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7FULL;
  // 0x21 and above in the low seven bits carry into bit 7 when 0x5F is added.
  constexpr std::uint64_t kCarryFrom21 = 0x5F5F5F5F5F5F5F5FULL;
  return (bytes | ((bytes & kLowBits) + kCarryFrom21)) & kTopBits;
}

// How many bytes of `bits` have bit 7 set, when no other bit is: summed
// into the top byte by one multiplication, as a processor without a count
// instruction does it fastest.
int TopBitsSet(std::uint64_t bits) {
  return static_cast<int>(((bits >> 7) * 0x0101010101010101ULL) >> 56);
}

}  // namespace

// Goes over every byte of a film's text more than once a merge for reading:
// eight bytes at a time, a word counted where a byte above the blank follows
// one that is not.
std::int64_t WordCount(std::span<const std::string_view> texts) {
  static_assert(std::endian::native == std::endian::little);
  std::int64_t words = 0;
  for (std::string_view text : texts) {
    std::uint64_t before = 0;  // bit 7: the byte before was above the blank
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
      std::uint64_t bytes = 0;
      std::memcpy(&bytes, text.data() + i, 8);
      const std::uint64_t above = AboveBlank(bytes);
      words += TopBitsSet(above & ~((above << 8) | before));
      before = (above >> 56) & 0x80;
    }
    for (; i < text.size(); ++i) {
      const bool above = static_cast<unsigned char>(text[i]) > 0x20;
      words += static_cast<int>(above && before == 0);
      before = above ? 0x80 : 0;
    }
  }
  return words;
}

bool EndsSentence(std::string_view text) {
  text = WithoutClosings(text);
  if (text.empty()) return false;
  if (std::string_view(".!?").find(text.back()) != std::string_view::npos) return true;
  for (std::string_view end : kSentenceEnds) {
    if (text.ends_with(end)) return true;
  }
  return false;
}

}  // namespace kestrum
