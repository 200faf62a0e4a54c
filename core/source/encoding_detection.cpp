#include "core/source/encoding_detection.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "core/base/ascii.h"
#include "core/source/plausibility.h"
#include "core/text/text_marks.h"
#include "core/text/utf8.h"

namespace kestrum {
namespace {

// What the detector is shown, and what the readings are rated on: lines
// holding bytes beyond ASCII read the same in every candidate otherwise.
constexpr std::size_t kDetectorSample = 64 << 10;
constexpr std::size_t kRatedSample = 16 << 10;
// How much of a file its zero bytes are counted in, to tell UTF-16.
constexpr std::size_t kZeroCountSpan = 64 << 10;

// The detector's names for character sets we read in another that holds
// them, and for those we cannot read, the script whose code pages to try.
struct ForeignName {
  std::string_view name;
  std::string_view readAs;
  Script script;
};

constexpr ForeignName kForeignNames[] = {
    {"ISO-8859-1", "windows-1252", Script::kLatin},
    {"ISO-8859-16", "", Script::kLatin},
    {"IBM852", "", Script::kLatin},
    {"MAC-CENTRALEUROPE", "", Script::kLatin},
    {"VISCII", "", Script::kLatin},
    {"MAC-CYRILLIC", "", Script::kCyrillic},
    {"IBM855", "", Script::kCyrillic},
    {"EUC-TW", "", Script::kHan},
    {"HZ-GB-2312", "", Script::kHan},
    {"ISO-2022-CN", "", Script::kHan},
    {"EUC-JP", "", Script::kHan},
    {"ISO-2022-JP", "", Script::kHan},
    {"ISO-2022-KR", "", Script::kHan},
};

// A reading's letters beyond ASCII belong to the script its code page is
// for; text without any reads as Latin.
bool FitsScript(Script text, Script codePage) {
  if (text == Script::kNone) return codePage == Script::kLatin;
  if (text == Script::kKana || text == Script::kHangul) return codePage == Script::kHan;
  return text == codePage;
}

struct Guess {
  const Encoding* encoding = nullptr;
  Script script = Script::kNone;  // kNone: no guess to start from
};

Guess ReadGuess(std::string_view name) {
  for (const ForeignName& foreign : kForeignNames) {
    if (!SameIgnoringAsciiCase(foreign.name, name)) continue;
    const Encoding* readAs = foreign.readAs.empty() ? nullptr : FindEncoding(foreign.readAs);
    return {readAs, foreign.script};
  }
  const Encoding* encoding = name.empty() ? nullptr : FindEncoding(name);
  if (encoding == nullptr || encoding->unitSize != 1 || encoding == &Utf8Encoding()) return {};
  return {encoding, encoding->script};
}

std::size_t FindHighByte(std::string_view bytes, std::size_t from) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::size_t at = from;
  for (; at + 8 <= bytes.size(); at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes.data() + at, 8);
    if (word & kHighBits) break;
  }
  for (; at < bytes.size(); ++at) {
    if (static_cast<unsigned char>(bytes[at]) >= 0x80) return at;
  }
  return std::string_view::npos;
}

// The lines holding bytes beyond ASCII, each ended by LF, up to `limit`.
std::string Sample(std::string_view bytes, std::size_t limit) {
  std::string sample;
  std::size_t at = 0;
  while (sample.size() < limit) {
    std::size_t high = FindHighByte(bytes, at);
    if (high == std::string_view::npos) break;
    std::size_t start = bytes.find_last_of("\r\n", high);
    start = start == std::string_view::npos || start < at ? at : start + 1;
    std::size_t end = std::min(bytes.find_first_of("\r\n", high), bytes.size());
    sample.append(bytes.substr(start, end - start));
    sample += '\n';
    at = end;
  }
  return sample;
}

// The first `limit` bytes of a sample, ending with a whole line.
std::string_view Head(std::string_view sample, std::size_t limit) {
  if (sample.size() <= limit) return sample;
  std::size_t end = sample.rfind('\n', limit);
  return sample.substr(0, end == std::string_view::npos ? limit : end + 1);
}

struct Reading {
  const Encoding* encoding;
  Plausibility rating;
  std::string text;  // the rated sample as UTF-8
  bool preferred;    // the detector's guess
  std::size_t rank;  // place in the pool
  bool operator<(const Reading& other) const {
    if (rating.Score() != other.rating.Score()) return rating.Score() < other.rating.Score();
    if (preferred != other.preferred) return preferred;
    return rank < other.rank;
  }
};

std::optional<Reading> Read(std::string_view sample, const Encoding& encoding, bool preferred,
                            std::size_t rank) {
  Decoded decoded = TryDecodeToUtf8(sample, encoding);
  if (!decoded.ok()) return std::nullopt;
  Reading reading{&encoding, RatePlausibility(decoded.text.view()),
                  std::string(decoded.text.view()), preferred, rank};
  // A code page for another script than the letters it gives is as good as
  // no reading: they are another script's letters seen through it.
  if (!FitsScript(reading.rating.script, encoding.script)) {
    reading.rating.oddities += reading.rating.characters;
  }
  return reading;
}

// Every reading of `sample` in the pool, the most plausible first, rating
// only the code pages of the guess's script while one of them is plausible.
// An encoding the system cannot convert reads nothing, so it is never taken;
// asking first would load every converter the system has.
std::vector<Reading> Readings(std::string_view sample, const Guess& guess) {
  std::span<const Encoding* const> pool = DetectableEncodings();
  std::vector<Reading> readings;
  auto readWhere = [&](auto&& take) {
    for (std::size_t rank = 0; rank < pool.size(); ++rank) {
      if (!take(*pool[rank])) continue;
      if (auto reading = Read(sample, *pool[rank], pool[rank] == guess.encoding, rank)) {
        readings.push_back(std::move(*reading));
      }
    }
    std::sort(readings.begin(), readings.end());
  };
  auto inScript = [&](const Encoding& encoding) { return encoding.script == guess.script; };
  if (guess.script == Script::kNone) {
    readWhere([](const Encoding&) { return true; });
    return readings;
  }
  readWhere(inScript);
  if (!readings.empty() && readings.front().rating.Plausible()) return readings;
  readWhere([&](const Encoding& encoding) { return !inScript(encoding); });
  return readings;
}

// Where a commoner code page reads the sample to the very same text, it is
// named instead: English with curly quotes is windows-1252, whatever else
// reads those quotes alike.
void PreferCommoner(std::vector<Reading>& readings, std::string_view sample) {
  if (readings.empty()) return;
  Reading& best = readings.front();
  std::span<const Encoding* const> pool = DetectableEncodings();
  for (std::size_t rank = 0; rank < best.rank && rank < pool.size(); ++rank) {
    Decoded decoded = TryDecodeToUtf8(sample, *pool[rank]);
    if (decoded.ok() && decoded.text.view() == best.text) {
      best.encoding = pool[rank];
      best.rank = rank;
      return;
    }
  }
}

std::vector<Reading> RankedReadings(std::string_view bytes, CharsetDetector& detector) {
  std::string sample = Sample(bytes, kDetectorSample);
  Guess guess = ReadGuess(detector.Guess(sample));
  std::string_view rated = Head(sample, kRatedSample);
  std::vector<Reading> readings = Readings(rated, guess);
  PreferCommoner(readings, rated);
  return readings;
}

struct Mark {
  const Encoding* encoding = nullptr;
  std::size_t size = 0;
};

// The encoding a file's byte-order mark names. UTF-32LE's mark begins with
// UTF-16LE's, so the longer marks are tried first.
Mark MarkOf(std::string_view bytes) {
  Mark found;
  for (const Encoding& encoding : Encodings()) {
    const std::string_view mark = encoding.byteOrderMark;
    if (!mark.empty() && bytes.starts_with(mark) && mark.size() > found.size) {
      found = {&encoding, mark.size()};
    }
  }
  return found;
}

// UTF-16 without a mark: the ASCII of the numbers and time lines leaves a
// zero in every other byte, at odd places in little-endian order.
const Encoding* Utf16ByZeros(std::string_view bytes) {
  std::size_t span = std::min(bytes.size(), kZeroCountSpan) & ~std::size_t{1};
  std::size_t even = 0;
  std::size_t odd = 0;
  for (std::size_t at = 0; at < span; at += 2) {
    even += bytes[at] == '\0';
    odd += bytes[at + 1] == '\0';
  }
  std::size_t units = span / 2;
  if (units == 0) return nullptr;
  if (odd * 4 >= units && even * 8 <= odd) return FindEncoding("UTF-16LE");
  if (even * 4 >= units && odd * 8 <= even) return FindEncoding("UTF-16BE");
  return nullptr;
}

ByteBuffer CopyOf(std::string_view bytes) {
  ByteBuffer copy;
  copy.Append(bytes);
  return copy;
}

std::vector<const Encoding*> Likeliest(const std::vector<Reading>& readings, std::size_t count) {
  std::vector<const Encoding*> likeliest;
  for (const Reading& reading : readings) {
    if (likeliest.size() == count) break;
    if (std::find(likeliest.begin(), likeliest.end(), reading.encoding) == likeliest.end()) {
      likeliest.push_back(reading.encoding);
    }
  }
  return likeliest;
}

}  // namespace

bool LooksLikeUtf16(std::string_view bytes) { return Utf16ByZeros(bytes) != nullptr; }

Detection DecodeDetected(std::string_view bytes, CharsetDetector& detector) {
  std::string_view text =
      bytes.starts_with(kByteOrderMark) ? bytes.substr(kByteOrderMark.size()) : bytes;
  Utf8Check utf8 = ValidateUtf8(text);
  if (utf8.ok() && !LooksLikeUtf16(bytes)) return {&Utf8Encoding(), CopyOf(text)};
  if (Mark mark = MarkOf(bytes); mark.encoding != nullptr && mark.encoding != &Utf8Encoding()) {
    return {mark.encoding, DecodeToUtf8(bytes.substr(mark.size), *mark.encoding)};
  }
  if (const Encoding* utf16 = Utf16ByZeros(bytes)) {
    Decoded decoded = TryDecodeToUtf8(bytes, *utf16);
    if (decoded.ok() && RatePlausibility(Head(decoded.text.view(), kRatedSample)).Plausible()) {
      return {utf16, std::move(decoded.text)};
    }
  }
  if (utf8.ok()) return {&Utf8Encoding(), CopyOf(text)};
  std::vector<Reading> readings = RankedReadings(bytes, detector);
  for (const Reading& reading : readings) {
    if (!reading.rating.Plausible()) break;
    Decoded decoded = TryDecodeToUtf8(bytes, *reading.encoding);
    if (decoded.ok()) return {reading.encoding, std::move(decoded.text)};
  }
  std::vector<const Encoding*> likeliest = Likeliest(readings, 2);
  ThrowNotUtf8(text, utf8, likeliest);
}

const Encoding* UnicodeEncodingOf(std::string_view bytes) {
  if (Mark mark = MarkOf(bytes); mark.encoding != nullptr) {
    return mark.encoding == &Utf8Encoding() ? nullptr : mark.encoding;
  }
  return Utf16ByZeros(bytes);
}

std::vector<const Encoding*> LikeliestEncodings(std::string_view bytes, CharsetDetector& detector,
                                                std::size_t count) {
  if (ValidateUtf8(bytes).ok() && !LooksLikeUtf16(bytes)) return {};
  // A mark or the zero bytes name a Unicode file for certain, which the
  // code pages read only as nonsense.
  if (const Encoding* unicode = UnicodeEncodingOf(bytes)) return {unicode};
  return Likeliest(RankedReadings(bytes, detector), count);
}

}  // namespace kestrum
