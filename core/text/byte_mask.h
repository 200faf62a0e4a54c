// Sixteen bytes of text looked at in one go: which of them belong to a small
// set. The writers copy the long stretches of a transcript that need nothing
// done this way, instead of byte by byte. Inline, as they run over every byte.
#pragma once

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

#include <bit>
#include <cstddef>
#include <string_view>

#include "core/base/ascii.h"

namespace kestrum {

/// How many bytes ByteMask looks at.
inline constexpr std::size_t kMaskedBytes = 16;

/// A set of bytes: those of `bytes`, and with `blanks` every byte up to 0x20.
struct ByteSet {
  std::string_view bytes;
  bool blanks = false;

  constexpr bool Holds(char c) const {
    return (blanks && IsBlank(c)) || bytes.find(c) != std::string_view::npos;
  }
};

/// Which of the 16 bytes at `in` belong to `set`: bit i for byte i.
inline unsigned ByteMask(const char* in, ByteSet set) {
#if defined(__SSE2__) || defined(_M_X64)
  const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
  // Unsigned "at most" through the unsigned minimum.
  __m128i found = set.blanks ? _mm_cmpeq_epi8(_mm_min_epu8(chunk, _mm_set1_epi8(0x20)), chunk)
                             : _mm_setzero_si128();
  for (char c : set.bytes) found = _mm_or_si128(found, _mm_cmpeq_epi8(chunk, _mm_set1_epi8(c)));
  return static_cast<unsigned>(_mm_movemask_epi8(found));
#else
  unsigned mask = 0;
  for (std::size_t i = 0; i < kMaskedBytes; ++i) mask |= unsigned{set.Holds(in[i])} << i;
  return mask;
#endif
}

/// How many bytes come before the first that `mask` marks: 16 when none is.
inline std::size_t BytesBefore(unsigned mask) {
  return mask == 0 ? kMaskedBytes : static_cast<std::size_t>(std::countr_zero(mask));
}

}  // namespace kestrum
