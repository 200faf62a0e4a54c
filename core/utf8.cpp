#include "utf8.h"

#include <cstdint>
#include <cstring>

namespace kestrum {
namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Checks the multi-byte sequence at `i`; on success sets `length`.
Utf8Problem CheckSequence(const unsigned char* p, std::size_t available, std::size_t& length) {
  unsigned char lead = p[0];
  if (IsContinuation(lead)) return Utf8Problem::kStrayContinuation;
  if (lead < 0xC2) return Utf8Problem::kOverlong;
  if (lead > 0xF4) return lead < 0xF8 ? Utf8Problem::kTooLarge : Utf8Problem::kInvalidLead;
  length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  for (std::size_t k = 1; k < length; ++k) {
    if (k >= available || !IsContinuation(p[k])) return Utf8Problem::kTooShort;
  }
  if (length == 3) {
    if (lead == 0xE0 && p[1] < 0xA0) return Utf8Problem::kOverlong;
    if (lead == 0xED && p[1] >= 0xA0) return Utf8Problem::kSurrogate;
  } else if (length == 4) {
    if (lead == 0xF0 && p[1] < 0x90) return Utf8Problem::kOverlong;
    if (lead == 0xF4 && p[1] >= 0x90) return Utf8Problem::kTooLarge;
  }
  return Utf8Problem::kNone;
}

}  // namespace

Utf8Check ValidateUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  std::size_t i = 0;
  while (i < size) {
    // Most subtitle text is ASCII: skip it eight bytes at a time.
    if (i + 8 <= size) {
      std::uint64_t word;
      std::memcpy(&word, p + i, 8);
      if ((word & kHighBits) == 0) {
        i += 8;
        continue;
      }
    }
    if (p[i] < 0x80) {
      ++i;
      continue;
    }
    std::size_t length = 0;
    Utf8Problem problem = CheckSequence(p + i, size - i, length);
    if (problem != Utf8Problem::kNone) return {problem, i};
    i += length;
  }
  return {};
}

}  // namespace kestrum
