#include "core/source/line_ends.h"

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KESTRUM_HAVE_SSE2 1
#endif

namespace kestrum {

// Bit i is set when byte `chunk + i` is CR or LF or lies past the end, so
// the first set bit at or after a line's start is where its text ends.
void LineEnds::Load(std::string_view bytes, std::size_t chunk) {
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

}  // namespace kestrum
