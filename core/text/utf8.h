// Strict UTF-8 validation that reports instead of throwing.
#pragma once

#include <cstddef>
#include <string_view>

namespace kestrum {

enum class Utf8Problem {
  kNone,
  kStrayContinuation,  // a continuation byte where a character should start
  kInvalidLead,        // C0, C1 or F5..FF
  kTooShort,           // a sequence cut off by a non-continuation byte or the end
  kOverlong,           // a character encoded in more bytes than it needs
  kSurrogate,          // U+D800..U+DFFF
  kTooLarge,           // above U+10FFFF
};

struct Utf8Check {
  Utf8Problem problem = Utf8Problem::kNone;
  std::size_t offset = 0;  // where the bad sequence starts
  bool ok() const { return problem == Utf8Problem::kNone; }
};

/// Checks that `bytes` are well-formed UTF-8.
Utf8Check ValidateUtf8(std::string_view bytes);

struct TextScan {
  Utf8Check check;
  std::size_t lines = 0;  // valid only when check.ok()
};

/// Validates `bytes` and counts the lines they hold, in one pass: CR LF,
/// LF and CR each end a line, and a last line without an end counts too.
TextScan ScanText(std::string_view bytes);

/// ScanText one character at a time: what processors without SSSE3 use,
/// and what tells which problem lies where.
TextScan ScanTextByCharacter(std::string_view bytes);

/// ScanText over bytes that arrive piece by piece, so that each piece is
/// scanned while it is still in the cache. Every call gets all bytes that
/// have arrived so far, starting at the same place.
class TextScanner {
 public:
  /// Scans what can be scanned of the bytes arrived so far.
  void Advance(std::string_view arrived);
  /// Scans the rest once every byte has arrived.
  TextScan Finish(std::string_view bytes);

 private:
  std::size_t position_ = 0;  // everything before it is scanned
  std::size_t lines_ = 0;
  bool invalid_ = false;             // a bad sequence was seen
  unsigned char previous_[16] = {};  // the last sixteen bytes scanned
};

}  // namespace kestrum
