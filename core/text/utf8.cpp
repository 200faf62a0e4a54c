#include "core/text/utf8.h"

#include <cstdint>
#include <cstring>

#include "core/base/unicode.h"

// The fast path checks sixteen bytes at a time with SSSE3 byte shuffles, on
// x86 processors that have them (all but the oldest); it is compiled for
// SSSE3 on its own and chosen when the program runs.
#if (defined(__GNUC__) || defined(__clang__)) && (defined(__x86_64__) || defined(__i386__))
#include <tmmintrin.h>
#define KESTRUM_SSSE3 __attribute__((target("ssse3")))
#define KESTRUM_HAVE_SSSE3 1
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
#include <intrin.h>
#include <tmmintrin.h>
#define KESTRUM_SSSE3
#define KESTRUM_HAVE_SSSE3 1
#endif

namespace kestrum {
namespace {

// Checks the multi-byte sequence at `p`; on success sets `length`.
Utf8Problem CheckSequence(const unsigned char* p, std::size_t available, std::size_t& length) {
  unsigned char lead = p[0];
  if (IsUtf8Continuation(lead)) return Utf8Problem::kStrayContinuation;
  if (lead < 0xC2) return Utf8Problem::kOverlong;
  if (lead > 0xF4) return lead < 0xF8 ? Utf8Problem::kTooLarge : Utf8Problem::kInvalidLead;
  length = Utf8SequenceLength(lead);
  for (std::size_t k = 1; k < length; ++k) {
    if (k >= available || !IsUtf8Continuation(p[k])) return Utf8Problem::kTooShort;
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

#ifdef KESTRUM_HAVE_SSSE3

bool HasSsse3() {
#if defined(_MSC_VER) && !defined(__clang__)
  int info[4];
  __cpuid(info, 1);
  return (info[2] & (1 << 9)) != 0;
#else
  __builtin_cpu_init();
  return __builtin_cpu_supports("ssse3");
#endif
}

// The error classes of a byte pair, after the lookup method of Keiser and
// Lemire ("Validating UTF-8 In Less Than One Instruction Per Byte"): each
// table maps a nibble of the previous or current byte to the classes it
// allows, and a pair is bad when all three agree on one.
//
// Nine classes share the eight bits of a byte, so kTooLarge1000 and
// kOverlong4 have one bit between them. That is safe: both need a lead of
// F_ and then 80..8F, they differ only in the lead's low nibble (F5..FF
// against F0), and a pair that sets the bit is an error under either name.
// Only the check's verdict is used; which problem it is, and where, the
// character-by-character scan tells.
constexpr char kTooShort = 1 << 0;      // lead or ASCII, then a lead or ASCII: lead cut short
constexpr char kTooLong = 1 << 1;       // ASCII, then a continuation
constexpr char kOverlong3 = 1 << 2;     // E0, then 80..9F
constexpr char kTooLarge = 1 << 3;      // F4, then 90..BF; F5 and above
constexpr char kSurrogate = 1 << 4;     // ED, then A0..BF
constexpr char kOverlong2 = 1 << 5;     // C0 or C1
constexpr char kTooLarge1000 = 1 << 6;  // F5 and above, then 80..8F
constexpr char kOverlong4 = 1 << 6;     // F0, then 80..8F
constexpr char kTwoConts =
    static_cast<char>(1 << 7);  // two continuations (a third is checked apart)
constexpr char kCarry = kTooShort | kTooLong | kTwoConts;

struct BlockScan {
  __m128i previous;  // the block before, for pairs and sequences that span two
  __m128i errors;
  __m128i counts;  // line ends per byte position, emptied before they can wrap
  int blocksCounted;
  std::size_t lines;
};

template <int N>
KESTRUM_SSSE3 __m128i Preceding(__m128i input, __m128i previous) {
  return _mm_alignr_epi8(input, previous, 16 - N);
}

KESTRUM_SSSE3 __m128i HighNibbles(__m128i bytes) {
  return _mm_and_si128(_mm_srli_epi16(bytes, 4), _mm_set1_epi8(0x0F));
}

KESTRUM_SSSE3 void AddCounts(BlockScan& scan) {
  __m128i sums = _mm_sad_epu8(scan.counts, _mm_setzero_si128());
  scan.lines += static_cast<std::size_t>(_mm_cvtsi128_si32(sums)) +
                static_cast<std::size_t>(_mm_extract_epi16(sums, 4));
  scan.counts = _mm_setzero_si128();
  scan.blocksCounted = 0;
}

KESTRUM_SSSE3 void CheckPairs(BlockScan& scan, __m128i input) {
  const __m128i byte1High = _mm_setr_epi8(
      kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTwoConts,
      kTwoConts, kTwoConts, kTwoConts, kTooShort | kOverlong2, kTooShort,
      kTooShort | kOverlong3 | kSurrogate, kTooShort | kTooLarge | kTooLarge1000 | kOverlong4);
  const char large = kCarry | kTooLarge | kTooLarge1000;
  const __m128i byte1Low =
      _mm_setr_epi8(kCarry | kOverlong3 | kOverlong2 | kOverlong4, kCarry | kOverlong2, kCarry,
                    kCarry, kCarry | kTooLarge, large, large, large, large, large, large, large,
                    large, large | kSurrogate, large, large);
  const char cont80 = kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge1000 | kOverlong4;
  const char cont90 = kTooLong | kOverlong2 | kTwoConts | kOverlong3 | kTooLarge;
  const char contA0 = kTooLong | kOverlong2 | kTwoConts | kSurrogate | kTooLarge;
  const __m128i byte2High = _mm_setr_epi8(kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
                                          kTooShort, kTooShort, kTooShort, cont80, cont90, contA0,
                                          contA0, kTooShort, kTooShort, kTooShort, kTooShort);
  const __m128i low = _mm_set1_epi8(0x0F);
  __m128i previous1 = Preceding<1>(input, scan.previous);
  __m128i special =
      _mm_and_si128(_mm_and_si128(_mm_shuffle_epi8(byte1High, HighNibbles(previous1)),
                                  _mm_shuffle_epi8(byte1Low, _mm_and_si128(previous1, low))),
                    _mm_shuffle_epi8(byte2High, HighNibbles(input)));
  // The second and third continuations of three- and four-byte sequences.
  __m128i third = _mm_subs_epu8(Preceding<2>(input, scan.previous), _mm_set1_epi8(0xE0 - 0x80));
  __m128i fourth = _mm_subs_epu8(Preceding<3>(input, scan.previous), _mm_set1_epi8(0xF0 - 0x80));
  __m128i mustContinue =
      _mm_and_si128(_mm_or_si128(third, fourth), _mm_set1_epi8(static_cast<char>(0x80)));
  scan.errors = _mm_or_si128(scan.errors, _mm_xor_si128(mustContinue, special));
}

// Checks one block and counts its line ends: CR LF is one, counted at CR,
// so an LF counts only when no CR comes before it.
KESTRUM_SSSE3 void ScanBlock(BlockScan& scan, __m128i input) {
  // Checked even when all ASCII: text with some accents mixes both kinds of
  // block so finely that a branch on it costs more than the check.
  CheckPairs(scan, input);
  const __m128i lf = _mm_set1_epi8('\n');
  const __m128i cr = _mm_set1_epi8('\r');
  __m128i afterCr = _mm_cmpeq_epi8(Preceding<1>(input, scan.previous), cr);
  __m128i ends =
      _mm_or_si128(_mm_cmpeq_epi8(input, cr), _mm_andnot_si128(afterCr, _mm_cmpeq_epi8(input, lf)));
  scan.counts = _mm_sub_epi8(scan.counts, ends);
  if (++scan.blocksCounted == 255) AddCounts(scan);
  scan.previous = input;
}

// Scans the whole blocks of p[from, to); returns where it stopped.
KESTRUM_SSSE3 std::size_t ScanBlocks(const unsigned char* p, std::size_t from, std::size_t to,
                                     unsigned char (&previous)[16], std::size_t& lines,
                                     bool& invalid) {
  BlockScan scan{_mm_loadu_si128(reinterpret_cast<const __m128i*>(previous)), _mm_setzero_si128(),
                 _mm_setzero_si128(), 0, lines};
  std::size_t i = from;
  for (; i + 16 <= to; i += 16) {
    ScanBlock(scan, _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i)));
  }
  AddCounts(scan);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(previous), scan.previous);
  lines = scan.lines;
  invalid =
      invalid || _mm_movemask_epi8(_mm_cmpeq_epi8(scan.errors, _mm_setzero_si128())) != 0xFFFF;
  return i;
}

bool FastScan() {
  static const bool fast = HasSsse3();
  return fast;
}

#endif
}  // namespace

Utf8Check ValidateUtf8(std::string_view bytes) { return ScanText(bytes).check; }

TextScan ScanText(std::string_view bytes) { return TextScanner().Finish(bytes); }

void TextScanner::Advance(std::string_view arrived) {
#ifdef KESTRUM_HAVE_SSSE3
  if (!FastScan() || invalid_) return;
  position_ = ScanBlocks(reinterpret_cast<const unsigned char*>(arrived.data()), position_,
                         arrived.size(), previous_, lines_, invalid_);
#else
  (void)arrived;
#endif
}

TextScan TextScanner::Finish(std::string_view bytes) {
#ifdef KESTRUM_HAVE_SSSE3
  if (FastScan()) {
    bool lastLineOpen = !bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r';
    Advance(bytes);
    if (!invalid_) {
      // The last partial block, then one of zeros: a sequence cut off by
      // the end is then one cut off by ASCII.
      unsigned char rest[32] = {};
      if (bytes.size() > position_)
        std::memcpy(rest, bytes.data() + position_, bytes.size() - position_);
      ScanBlocks(rest, 0, sizeof rest, previous_, lines_, invalid_);
    }
    if (!invalid_) return {{}, lines_ + lastLineOpen};
  }
#endif
  // Without the fast path, or to tell what is wrong and where.
  return ScanTextByCharacter(bytes);
}

TextScan ScanTextByCharacter(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  TextScan scan;
  for (std::size_t i = 0; i < size;) {
    if (p[i] < 0x80) {
      // CR LF is one line end, counted at its LF.
      scan.lines += p[i] == '\n' || (p[i] == '\r' && (i + 1 == size || p[i + 1] != '\n'));
      ++i;
      continue;
    }
    std::size_t length = 0;
    if (Utf8Problem problem = CheckSequence(p + i, size - i, length);
        problem != Utf8Problem::kNone) {
      return {{problem, i}, 0};
    }
    i += length;
  }
  scan.lines += size > 0 && p[size - 1] != '\n' && p[size - 1] != '\r';
  return scan;
}

}  // namespace kestrum
