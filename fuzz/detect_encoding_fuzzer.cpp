// Feeds arbitrary bytes through automatic reading: the decision of the
// encoding and the decoding in it. The first byte picks the detector's
// guess, from the real detector to names it may give, so that the check of
// a guess meets every script; the rest is the file. A decision must read
// the whole file: its text is valid UTF-8 and is what naming that encoding
// reads. The only error allowed is the mapping error.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "core/base/errors.h"
#include "core/source/encoding.h"
#include "core/source/encoding_detection.h"
#include "core/text/utf8.h"
#include "detector/detector.h"

namespace {

using namespace kestrum;

constexpr std::string_view kMappingError =
    "No mapping for the Unicode character exists in the target multi-byte code page";

// The real detector, then names a detector gives, ours and others.
constexpr std::string_view kGuesses[] = {
    "",           "WINDOWS-1252", "ISO-8859-1",   "WINDOWS-1250", "ISO-8859-2",   "WINDOWS-1251",
    "KOI8-R",     "IBM866",       "MAC-CYRILLIC", "WINDOWS-1253", "ISO-8859-7",   "WINDOWS-1255",
    "ISO-8859-8", "WINDOWS-1256", "ISO-8859-9",   "ISO-8859-13",  "WINDOWS-1258", "TIS-620",
    "GB18030",    "BIG5",         "SHIFT_JIS",    "EUC-KR",       "UHC",          "EUC-JP",
    "UTF-8",      "ASCII",        "nonsense",
};

class FuzzGuess : public CharsetDetector {
 public:
  explicit FuzzGuess(std::uint8_t choice) : choice_(choice) {}
  std::string Guess(std::string_view sample) override {
    std::size_t pick = choice_ % (std::size(kGuesses) + 1);
    if (pick == std::size(kGuesses)) return Real().Guess(sample);
    return std::string(kGuesses[pick]);
  }

 private:
  // One for the whole run, as the programs keep one: making it is costly.
  static CharsetDetector& Real() {
    static const std::unique_ptr<CharsetDetector> detector = MakeCharsetDetector();
    return *detector;
  }

  std::uint8_t choice_;
};

[[noreturn]] void Finding(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// The file's bytes without the byte-order mark of `encoding`, as naming
// that encoding reads them.
std::string_view WithoutMark(std::string_view bytes, const Encoding& encoding) {
  if (!encoding.byteOrderMark.empty() && bytes.starts_with(encoding.byteOrderMark)) {
    bytes.remove_prefix(encoding.byteOrderMark.size());
  }
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  FuzzGuess detector(data[0]);
  std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    Detection found = DecodeDetected(bytes, detector);
    if (found.encoding == nullptr) Finding("a decision without an encoding");
    if (!ValidateUtf8(found.text.view()).ok()) Finding("a decision whose text is not UTF-8");
    std::string_view source = WithoutMark(bytes, *found.encoding);
    if (found.encoding == &Utf8Encoding()) {
      if (found.text.view() != source) Finding("UTF-8 read otherwise than as it is");
    } else {
      Decoded named = TryDecodeToUtf8(source, *found.encoding);
      if (!named.ok()) Finding("a decision that fails to decode");
      if (named.text.view() != found.text.view()) Finding("a decision read otherwise than named");
    }
  } catch (const EncodingError& error) {
    if (error.Message() != kMappingError) Finding("an encoding error with another message");
  }
  return 0;
}
