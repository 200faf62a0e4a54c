/*
 * Sorts a code point into a script, a class and a rare flag by range tests alone, lowers the case
 * of letters, and steps through UTF-8 text one code point at a time. KindOf picks the block and
 * hands the larger ones to a helper per script, which relies on that range having been checked
 * already. LowerCase builds on KindOf: it shifts a letter beyond Latin-1 when its class is kUpper,
 * so a change to the case rules of a helper also changes what is lowered. Nothing here keeps
 * state; the position in a text belongs to the caller of NextCodePoint.
 */
#include "core/source/letters.h"

#include "core/base/unicode.h"

namespace kestrum {
namespace {

// Symbols, digits and controls pass kNone as script, so they carry no evidence for a script of
// their own.
constexpr CharKind Of(Script script, CharClass kind, bool rare = false) {
  return {script, kind, rare};
}

// Latin letters from U+00C0 on: in Latin-1 the case follows the position,
// in the extensions mostly the parity, with a few runs the other way.
CharKind LatinKind(char32_t code) {
  if (code <= 0xFF) {
    if (code == 0xD7 || code == 0xF7) return Of(Script::kNone, CharClass::kSymbol);
    return Of(Script::kLatin, code <= 0xDE ? CharClass::kUpper : CharClass::kLower);
  }
  // In these two runs the capitals sit at odd places: 0x139 is upper and 0x13A lower, while
  // outside them 0x100 is upper and 0x101 lower.
  bool oddUpper = (code >= 0x139 && code <= 0x148) || (code >= 0x179 && code <= 0x17E);
  if (code == 0x130 || code == 0x178) return Of(Script::kLatin, CharClass::kUpper);
  // Must come before the parity rule, which would take the even 0x138 for a capital.
  if (code == 0x131 || code == 0x138 || code == 0x149 || code == 0x17F) {
    return Of(Script::kLatin, CharClass::kLower);
  }
  if (code <= 0x17F || (code >= 0x1E00 && code <= 0x1EFF) || (code >= 0x218 && code <= 0x21B)) {
    bool upper = (code % 2 == 0) != oddUpper;
    return Of(Script::kLatin, upper ? CharClass::kUpper : CharClass::kLower);
  }
  // The remaining letters follow no single case pattern, so they get the caseless class and
  // LowerCase returns them unchanged.
  return Of(Script::kLatin, CharClass::kLetter);
}

CharKind GreekKind(char32_t code) {
  // The three excluded values are gaps in the block; they fall through to the last line and count
  // as rare letters.
  if (code == 0x386 ||
      (code >= 0x388 && code <= 0x3AB && code != 0x38B && code != 0x38D && code != 0x3A2)) {
    return Of(Script::kGreek, CharClass::kUpper);
  }
  if (code >= 0x3AC && code <= 0x3CE) return Of(Script::kGreek, CharClass::kLower);
  if (code >= 0x3D0 && code <= 0x3FF) return Of(Script::kGreek, CharClass::kLetter, true);
  if (code == 0x37E || code == 0x387) return Of(Script::kNone, CharClass::kSymbol);
  if (code == 0x384 || code == 0x385) return Of(Script::kNone, CharClass::kSymbol);
  return Of(Script::kGreek, CharClass::kLetter, true);
}

CharKind CyrillicKind(char32_t code) {
  if (code <= 0x42F) return Of(Script::kCyrillic, CharClass::kUpper);
  if (code <= 0x45F) return Of(Script::kCyrillic, CharClass::kLower);
  // These signs lie between cased letters and have to be taken out before the parity rule below,
  // which would give 0x482 as a capital.
  if (code >= 0x482 && code <= 0x489) return Of(Script::kNone, CharClass::kSymbol, true);
  return Of(Script::kCyrillic, code % 2 == 0 ? CharClass::kUpper : CharClass::kLower);
}

CharKind HebrewKind(char32_t code) {
  if (code >= 0x5D0 && code <= 0x5F2) return Of(Script::kHebrew, CharClass::kLetter);
  // The points named here and on the next line lie partly inside the range of marks, 0x591 to
  // 0x5C7, so they are tested before it.
  if (code == 0x5BE || code == 0x5F3 || code == 0x5F4) return Of(Script::kNone, CharClass::kInWord);
  if (code == 0x5C0 || code == 0x5C3 || code == 0x5C6) return Of(Script::kNone, CharClass::kSymbol);
  if (code >= 0x591 && code <= 0x5C7) return Of(Script::kHebrew, CharClass::kMark);
  return Of(Script::kNone, CharClass::kBogus);
}

CharKind ArabicKind(char32_t code) {
  if ((code >= 0x621 && code <= 0x64A) || (code >= 0x671 && code <= 0x6D3)) {
    return Of(Script::kArabic, CharClass::kLetter);
  }
  if (code >= 0x64B && code <= 0x652) return Of(Script::kArabic, CharClass::kMark);
  if (code >= 0x660 && code <= 0x669) return Of(Script::kNone, CharClass::kOther);
  if (code == 0x60C || code == 0x61B || code == 0x61F || code == 0x6D4) {
    return Of(Script::kNone, CharClass::kSymbol);
  }
  // Whatever the tests above leave over in the block, unassigned places included, counts as a rare
  // Arabic letter.
  return Of(Script::kArabic, CharClass::kLetter, true);
}

CharKind ThaiKind(char32_t code) {
  if (code == 0xE31 || (code >= 0xE34 && code <= 0xE3A) || (code >= 0xE47 && code <= 0xE4E)) {
    return Of(Script::kThai, CharClass::kMark);
  }
  if ((code >= 0xE01 && code <= 0xE30) || code == 0xE32 || code == 0xE33 ||
      (code >= 0xE40 && code <= 0xE46)) {
    return Of(Script::kThai, CharClass::kLetter);
  }
  if (code >= 0xE50 && code <= 0xE59) return Of(Script::kNone, CharClass::kOther);
  // Of what is left in the block, 0xE3F alone is a common symbol; the rest is flagged rare.
  return Of(Script::kNone, CharClass::kSymbol, code != 0xE3F);
}

CharKind PunctuationKind(char32_t code) {
  // Apostrophes, hyphens and the joiners Persian writes inside words.
  if (code == 0x2019 || code == 0x2018 || code == 0x2010 || code == 0x2011 || code == 0x200C ||
      code == 0x200D || code == 0xB7) {
    return Of(Script::kNone, CharClass::kInWord);
  }
  return Of(Script::kNone, CharClass::kSymbol);
}

CharKind EastAsianKind(char32_t code) {
  if (code >= 0x3040 && code <= 0x30FF) {
    // Both lie in the tail from 0x30F7 that the next line flags rare, so they are let through
    // first as common.
    if (code == 0x30FB || code == 0x30FC) return Of(Script::kKana, CharClass::kLetter);
    return Of(Script::kKana, CharClass::kLetter, code == 0x3040 || code >= 0x30F7);
  }
  if (code >= 0x3000 && code <= 0x303F) return Of(Script::kNone, CharClass::kSymbol);
  if (code >= 0x3100 && code <= 0x312F) return Of(Script::kHan, CharClass::kLetter, true);
  if (code >= 0x3130 && code <= 0x318F) return Of(Script::kHangul, CharClass::kLetter, true);
  if (code >= 0x3400 && code <= 0x4DBF) return Of(Script::kHan, CharClass::kLetter, true);
  if (code >= 0x4E00 && code <= 0x9FFF) return Of(Script::kHan, CharClass::kLetter);
  if (code >= 0xAC00 && code <= 0xD7A3) return Of(Script::kHangul, CharClass::kLetter);
  return Of(Script::kNone, CharClass::kSymbol, true);
}

CharKind FullWidthKind(char32_t code) {
  if (code >= 0xFF61 && code <= 0xFF9F) return Of(Script::kKana, CharClass::kLetter, true);
  // Full-width Latin letters lie within the symbol range tested below, so they go first. They get
  // no case, hence LowerCase leaves them as they are.
  if ((code >= 0xFF21 && code <= 0xFF3A) || (code >= 0xFF41 && code <= 0xFF5A)) {
    return Of(Script::kLatin, CharClass::kLetter);
  }
  if (code >= 0xFF01 && code <= 0xFF5E) return Of(Script::kNone, CharClass::kSymbol);
  if (code >= 0xFFE0 && code <= 0xFFE6) return Of(Script::kNone, CharClass::kSymbol);
  return Of(Script::kNone, CharClass::kBogus);
}

}  // namespace

// The tests run upward and the first match wins, so many of them rely on lower ranges having
// returned already. Moving a test can change the result: the one for 0xA0 assumes that everything
// below it is gone.
CharKind KindOf(char32_t code) {
  if (code < 0x80) {
    if (code >= 'A' && code <= 'Z') return Of(Script::kLatin, CharClass::kUpper);
    if (code >= 'a' && code <= 'z') return Of(Script::kLatin, CharClass::kLower);
    if (code == '\'' || code == '-') return Of(Script::kNone, CharClass::kInWord);
    bool control = (code < 0x20 && code != '\t' && code != '\n' && code != '\r') || code == 0x7F;
    return Of(Script::kNone, control ? CharClass::kControl : CharClass::kOther);
  }
  if (code < 0xA0) return Of(Script::kNone, CharClass::kControl);
  if (code < 0xC0)
    return code == 0xA0 ? Of(Script::kNone, CharClass::kOther) : PunctuationKind(code);
  if (code < 0x250 || (code >= 0x1E00 && code <= 0x1EFF)) return LatinKind(code);
  if (code >= 0x2B0 && code <= 0x2FF) return Of(Script::kNone, CharClass::kSymbol);
  if (code >= 0x300 && code <= 0x36F) return Of(Script::kNone, CharClass::kMark);
  if (code >= 0x370 && code <= 0x3FF) return GreekKind(code);
  if (code >= 0x400 && code <= 0x4FF) return CyrillicKind(code);
  if (code >= 0x590 && code <= 0x5FF) return HebrewKind(code);
  if (code >= 0x600 && code <= 0x6FF) return ArabicKind(code);
  if (code >= 0xE00 && code <= 0xE7F) return ThaiKind(code);
  if (code >= 0x2000 && code <= 0x2BFF) {
    // Of the symbols above 0x206F, those from 0x2500 to 0x25FF are flagged rare.
    bool box = code >= 0x2500 && code <= 0x25FF;
    return code <= 0x206F ? PunctuationKind(code) : Of(Script::kNone, CharClass::kSymbol, box);
  }
  if (code >= 0x3000 && code <= 0xD7FF) return EastAsianKind(code);
  if (code >= 0xE000 && code <= 0xF8FF) return Of(Script::kNone, CharClass::kBogus);
  if (code >= 0xF900 && code <= 0xFAFF) return Of(Script::kHan, CharClass::kLetter, true);
  if (code >= 0xFB1D && code <= 0xFB4F) return Of(Script::kHebrew, CharClass::kLetter, true);
  if (code >= 0xFB50 && code <= 0xFEFC) return Of(Script::kArabic, CharClass::kLetter, true);
  if (code == 0xFEFF) return Of(Script::kNone, CharClass::kOther);
  if (code >= 0xFF00 && code <= 0xFFEF) return FullWidthKind(code);
  // Takes in U+FFFD, the replacement character, so a text that holds it shows a bogus character
  // rather than a letter.
  if (code >= 0xFFF0 && code <= 0xFFFF) return Of(Script::kNone, CharClass::kBogus);
  if (code >= 0x1F000 && code <= 0x1FAFF) return Of(Script::kNone, CharClass::kSymbol);
  if (code >= 0x20000 && code <= 0x3FFFF) return Of(Script::kHan, CharClass::kLetter, true);
  if (code >= 0xF0000) return Of(Script::kNone, CharClass::kBogus);
  // Blocks without a test of their own end here, as rare letters of another script; 0x905 is one.
  return Of(Script::kOther, CharClass::kLetter, true);
}

char32_t LowerCase(char32_t code) {
  if (code >= 'A' && code <= 'Z') return code + 0x20;
  // Latin-1 capitals lie 0x20 below their small letters, so they must not reach the Latin case
  // below, which adds 1. 0xD7 is left out because it is the multiplication sign.
  if (code >= 0xC0 && code <= 0xDE && code != 0xD7) return code + 0x20;
  CharKind kind = KindOf(code);
  if (kind.kind != CharClass::kUpper) return code;
  switch (kind.script) {
    case Script::kLatin:
      // Two capitals whose small letter is not the next code point: 0x130 would otherwise give
      // 0x131, and 0x178 would give 0x179, another capital.
      if (code == 0x130) return 'i';
      if (code == 0x178) return 0xFF;
      return code + 1;
    case Script::kGreek:
      if (code == 0x386) return 0x3AC;
      // The accented capitals have offsets of their own: 0x388 becomes 0x3AD, and 0x38E becomes
      // 0x3CD. The plain ones move by 0x20, as 0x391 to 0x3B1.
      if (code >= 0x388 && code <= 0x38A) return code + 0x25;
      if (code == 0x38C) return 0x3CC;
      if (code == 0x38E || code == 0x38F) return code + 0x3F;
      return code + 0x20;
    case Script::kCyrillic:
      // Three layouts in turn: 0x401 becomes 0x451, 0x410 becomes 0x430, and from 0x460 on the
      // small letter follows its capital.
      if (code < 0x410) return code + 0x50;
      if (code < 0x430) return code + 0x20;
      return code + 1;
    // No other script is given kUpper by KindOf, so this is a fallback.
    default:
      return code;
  }
}

// Needs `at` to be below the size of `text`, as the first byte is read without a check. Moves `at`
// past what was decoded, so a caller can loop until it reaches the end.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(text[at]));
  // A sequence cut off by the end of the text is taken as a single byte, which keeps the read
  // inside the text: a three-byte lead as the last byte moves `at` by 1, exactly to the end.
  if (at + length > text.size()) length = 1;
  char32_t code = DecodeUtf8(text.data() + at, length);
  at += length;
  return code;
}

}  // namespace kestrum
