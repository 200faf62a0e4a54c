// What kind of character a code point is, as far as telling a text from
// its mojibake needs: its script, whether it is a letter of either case or
// a combining mark, and which characters a subtitle hardly ever holds.
#pragma once

#include <cstdint>
#include <string_view>

namespace kestrum {

enum class Script : std::uint8_t {
  kNone,  // digits, blanks, punctuation, symbols
  kLatin,
  kGreek,
  kCyrillic,
  kHebrew,
  kArabic,
  kThai,
  kHan,
  kKana,
  kHangul,
  kOther,
};

enum class CharClass : std::uint8_t {
  kOther,    // blanks, ASCII punctuation and digits
  kLetter,   // a letter without case, or whose case does not matter
  kUpper,    // an upper-case letter
  kLower,    // a lower-case letter
  kMark,     // a combining mark, belonging to the letter before it
  kInWord,   // punctuation that stands inside words: apostrophes, hyphens, joiners
  kSymbol,   // other punctuation and symbols beyond ASCII
  kControl,  // control characters other than tab and line ends
  kBogus,    // private use, replacement and other characters no text holds
};

struct CharKind {
  Script script = Script::kNone;
  CharClass kind = CharClass::kOther;
  bool rare = false;  // a character a subtitle hardly ever holds (box drawing, half-width kana)
  bool IsLetter() const {
    return kind == CharClass::kLetter || kind == CharClass::kUpper || kind == CharClass::kLower;
  }
};

/// What `code` is.
CharKind KindOf(char32_t code);

/// `code` in lower case, for the letters whose case KindOf knows; others
/// as they are.
char32_t LowerCase(char32_t code);

/// The next code point of well-formed UTF-8 `text` at `at`, which moves past it.
char32_t NextCodePoint(std::string_view text, std::size_t& at);

}  // namespace kestrum
