#include "core/source/plausibility.h"

#include <algorithm>
#include <array>
#include <map>
#include <span>
#include <vector>

namespace kestrum {
namespace {

// Weights: what no text holds counts most, what merely looks odd least.
constexpr std::size_t kBogusWeight = 10;
constexpr std::size_t kRareWeight = 2;
constexpr std::size_t kMixedWeight = 3;
constexpr std::size_t kSymbolInWordWeight = 3;
constexpr std::size_t kStrayMarkWeight = 3;
constexpr std::size_t kCaseWeight = 2;

// The letters beyond ASCII that each language writes, in small letters.
// A text is compared with the language of its script that fits it best.
struct Alphabet {
  Script script;
  std::u32string_view letters;
};

constexpr Alphabet kAlphabets[] = {
    {Script::kLatin, U"àâæçéèêëîïôœùûüÿ"},        // French
    {Script::kLatin, U"äöüß"},                    // German
    {Script::kLatin, U"áéíñóúü"},                 // Spanish
    {Script::kLatin, U"áâãàçéêíóôõú"},            // Portuguese
    {Script::kLatin, U"àèéìíîòóùú"},              // Italian
    {Script::kLatin, U"àçèéíïòóúü"},              // Catalan
    {Script::kLatin, U"áéíóúàèëïöü"},             // Dutch
    {Script::kLatin, U"æøåéó"},                   // Danish, Norwegian
    {Script::kLatin, U"åäöé"},                    // Swedish
    {Script::kLatin, U"åäöšž"},                   // Finnish
    {Script::kLatin, U"áðéíóúýþæö"},              // Icelandic
    {Script::kLatin, U"áčďéěíňóřšťúůýž"},         // Czech
    {Script::kLatin, U"áäčďéíĺľňóôŕšťúýž"},       // Slovak
    {Script::kLatin, U"ąćęłńóśźż"},               // Polish
    {Script::kLatin, U"áéíóöőúüű"},               // Hungarian
    {Script::kLatin, U"ăâîșțşţ"},                 // Romanian
    {Script::kLatin, U"čćđšž"},                   // Croatian, Bosnian, Serbian
    {Script::kLatin, U"çğıöşüâîû"},               // Turkish
    {Script::kLatin, U"ąčęėįšųūž"},               // Lithuanian
    {Script::kLatin, U"āčēģīķļņšūž"},             // Latvian
    {Script::kLatin, U"äöõüšž"},                  // Estonian
    {Script::kLatin, U"çë"},                      // Albanian
    {Script::kLatin, U"àáâãèéêìíòóôõùúýăđĩũơư"},  // Vietnamese, with the letters below
    {Script::kCyrillic, U"абвгдеёжзийклмнопрстуфхцчшщъыьэюя"},  // Russian
    {Script::kCyrillic, U"абвгґдеєжзиіїйклмнопрстуфхцчшщьюя"},  // Ukrainian
    {Script::kCyrillic, U"абвгдеёжзійклмнопрстуўфхцчшыьэюя"},   // Belarusian
    {Script::kCyrillic, U"абвгдежзийклмнопрстуфхцчшщъьюя"},     // Bulgarian
    {Script::kCyrillic, U"абвгдђежзијклљмнњопрстћуфхцчџш"},     // Serbian
    {Script::kCyrillic, U"абвгдѓежзѕијклљмнњопрстќуфхцчџш"},    // Macedonian
};

bool IsVietnameseExtra(char32_t lower) { return lower >= 0x1EA0 && lower <= 0x1EF9; }

// Letters beyond ASCII that the best-fitting language of their script
// does not write.
std::size_t ForeignLetters(const std::map<char32_t, std::size_t>& letters, Script script) {
  std::size_t best = SIZE_MAX;
  bool any = false;
  for (const Alphabet& alphabet : kAlphabets) {
    if (alphabet.script != script) continue;
    any = true;
    bool vietnamese = alphabet.letters.find(U'ơ') != std::u32string_view::npos;
    std::size_t foreign = 0;
    for (auto [letter, count] : letters) {
      bool known = alphabet.letters.find(letter) != std::u32string_view::npos ||
                   (vietnamese && IsVietnameseExtra(letter));
      if (!known) foreign += count;
    }
    best = std::min(best, foreign);
  }
  return any ? best : 0;
}

// Chinese and Japanese put no blanks between words, so punctuation stands
// between letters there.
bool EastAsian(Script script) {
  return script == Script::kHan || script == Script::kKana || script == Script::kHangul;
}

bool Mixable(Script a, Script b) {
  auto eastAsian = [](Script s) { return s == Script::kHan || s == Script::kKana; };
  return a == b || (eastAsian(a) && eastAsian(b));
}

// The scripts a rated text's letters beyond ASCII are in, counted.
class ScriptCounts {
 public:
  void Add(Script script) { ++counts_[static_cast<std::size_t>(script)]; }
  Script Main() const {
    auto most = std::max_element(counts_.begin(), counts_.end());
    if (*most == 0) return Script::kNone;
    return static_cast<Script>(most - counts_.begin());
  }

 private:
  std::array<std::size_t, static_cast<std::size_t>(Script::kOther) + 1> counts_{};
};

}  // namespace

Plausibility RatePlausibility(std::string_view text) {
  Plausibility rating;
  std::array<std::map<char32_t, std::size_t>, static_cast<std::size_t>(Script::kOther) + 1> letters;
  ScriptCounts scripts;
  CharKind before;      // the character before, for pairs
  CharKind beforeThat;  // and the one before that, for a symbol between letters
  bool beforeIsAscii = true;
  for (std::size_t at = 0; at < text.size();) {
    char32_t code = NextCodePoint(text, at);
    CharKind kind = KindOf(code);
    bool ascii = code < 0x80;
    if (!ascii) ++rating.characters;
    if (kind.kind == CharClass::kControl || kind.kind == CharClass::kBogus) {
      rating.oddities += kBogusWeight;
    } else if (kind.rare) {
      rating.oddities += kRareWeight;
    }
    if (kind.kind == CharClass::kMark && !before.IsLetter() && before.kind != CharClass::kMark) {
      rating.oddities += kStrayMarkWeight;
    }
    if (kind.IsLetter() && before.IsLetter() && (!ascii || !beforeIsAscii)) {
      if (!Mixable(kind.script, before.script)) rating.oddities += kMixedWeight;
      if (kind.kind == CharClass::kUpper && before.kind == CharClass::kLower) {
        rating.oddities += kCaseWeight;
      }
    }
    if (kind.IsLetter() && beforeThat.IsLetter() && !beforeIsAscii &&
        before.kind == CharClass::kSymbol && !EastAsian(kind.script) &&
        !EastAsian(beforeThat.script)) {
      rating.oddities += kSymbolInWordWeight;
    }
    if (!ascii && kind.IsLetter()) {
      scripts.Add(kind.script);
      ++letters[static_cast<std::size_t>(kind.script)][LowerCase(code)];
    }
    beforeThat = before;
    before = kind;
    beforeIsAscii = ascii;
  }
  for (std::size_t s = 0; s < letters.size(); ++s) {
    rating.foreignLetters += ForeignLetters(letters[s], static_cast<Script>(s));
  }
  rating.script = scripts.Main();
  return rating;
}

}  // namespace kestrum
