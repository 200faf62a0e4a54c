#include "utf8.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define KESTRUM_HAVE_SSE2 1
#endif

namespace kestrum {
namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Checks the multi-byte sequence at `p`; on success sets `length`.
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

// Walks bytes one character at a time from `i` up to at least `stop`,
// counting line ends; returns where it stopped (past `stop` when a
// character straddles it).
struct Walker {
  const unsigned char* p;
  std::size_t size;
  std::size_t lines = 0;
  Utf8Check check;

  std::size_t Walk(std::size_t i, std::size_t stop) {
    while (i < stop) {
      unsigned char byte = p[i];
      if (byte < 0x80) {
        // CR LF is one line end, counted at its LF.
        lines += byte == '\n' || (byte == '\r' && (i + 1 == size || p[i + 1] != '\n'));
        ++i;
        continue;
      }
      std::size_t length = 0;
      Utf8Problem problem = CheckSequence(p + i, size - i, length);
      if (problem != Utf8Problem::kNone) {
        check = {problem, i};
        return size;
      }
      i += length;
    }
    return i;
  }
};

}  // namespace

Utf8Check ValidateUtf8(std::string_view bytes) { return ScanText(bytes).check; }

TextScan ScanText(std::string_view bytes) { return TextScanner().Finish(bytes); }

void TextScanner::Advance(std::string_view arrived) {
  if (!check_.ok()) return;
#ifdef KESTRUM_HAVE_SSE2
  // Sixteen bytes at a time. Line ends are ASCII, so they are counted for
  // the whole block at once; only the characters beyond ASCII are walked.
  // A block is taken only when every byte it may look at has arrived: one
  // past it for CR LF, three past it for a character it starts.
  const auto* p = reinterpret_cast<const unsigned char*>(arrived.data());
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i zero = _mm_setzero_si128();
  __m128i counts = zero;  // per-byte counters, emptied before they can wrap
  int blocksCounted = 0;
  auto addCounts = [&] {
    __m128i sums = _mm_sad_epu8(counts, zero);
    lines_ += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
              static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
    counts = zero;
    blocksCounted = 0;
  };
  std::size_t i = position_;
  for (; i + 19 <= arrived.size(); i += 16) {
    __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i + 1));
    // A CR followed by LF is one line end, counted at the LF.
    __m128i loneCr = _mm_andnot_si128(_mm_cmpeq_epi8(next, lf), _mm_cmpeq_epi8(block, cr));
    counts = _mm_sub_epi8(counts, _mm_or_si128(_mm_cmpeq_epi8(block, lf), loneCr));
    if (++blocksCounted == 255) addCounts();
    for (auto high = static_cast<unsigned>(_mm_movemask_epi8(block)); high != 0; high &= high - 1) {
      std::size_t at = i + static_cast<std::size_t>(std::countr_zero(high));
      if (at < checked_) continue;
      std::size_t length = 0;
      Utf8Problem problem = CheckSequence(p + at, arrived.size() - at, length);
      if (problem != Utf8Problem::kNone) {
        check_ = {problem, at};
        return;
      }
      checked_ = at + length;
    }
  }
  addCounts();
  position_ = i;
#else
  (void)arrived;
#endif
}

TextScan TextScanner::Finish(std::string_view bytes) {
  Advance(bytes);
  if (!check_.ok()) return {check_, 0};
  Walker walker{reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), lines_, {}};
  // The rest is walked, from after the last character already checked.
  walker.Walk(std::max(position_, checked_), walker.size);
  bool lastLineOpen =
      walker.size > 0 && walker.p[walker.size - 1] != '\n' && walker.p[walker.size - 1] != '\r';
  return {walker.check, walker.lines + lastLineOpen};
}

}  // namespace kestrum
