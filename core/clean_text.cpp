#include "core/clean_text.h"

#include <array>
#include <cstdint>
#include <optional>

namespace kestrum {
namespace {

// Bytes the cleaner must look at; every other byte is copied as it is.
constexpr std::array<bool, 256> kSpecial = [] {
  std::array<bool, 256> special{};
  for (int c = 0; c <= 0x20; ++c) special[c] = true;
  special['<'] = special['{'] = special['&'] = true;
  return special;
}();

bool IsSpecial(char c) { return kSpecial[static_cast<unsigned char>(c)]; }
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether `text` starts with the lower-case `word`, in any case.
bool StartsWithWord(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (Lower(text[i]) != word[i]) return false;
  }
  return true;
}

// Length of the formatting tag at the start of `text` ("<i>", "</font>",
// "<font color=...>"), or 0 when there is none.
std::size_t TagLength(std::string_view text) {
  std::size_t name = text.size() > 1 && text[1] == '/' ? 2 : 1;
  std::string_view rest = text.substr(name);
  for (std::string_view tag : {"font", "i", "b", "u", "s"}) {
    if (!StartsWithWord(rest, tag)) continue;
    const std::size_t after = name + tag.size();
    if (after == text.size()) return 0;
    if (text[after] == '>') return after + 1;
    if (!IsBlank(text[after])) return 0;  // "<is", "<bold>": not ours
    const std::size_t close = text.find_first_of("<>", after);
    return close != std::string_view::npos && text[close] == '>' ? close + 1 : 0;
  }
  return 0;
}

// Length of the override block at the start of `text` ("{\an8}"), or 0.
std::size_t OverrideLength(std::string_view text) {
  if (text.size() < 2 || text[1] != '\\') return 0;
  const std::size_t close = text.find('}');
  return close == std::string_view::npos ? 0 : close + 1;
}

void AppendUtf8(char32_t code, std::string& out) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The character of a numeric reference's digits ("#233", "#xE9"), if it
// names one that may stand in text.
std::optional<char32_t> NumericEntity(std::string_view digits) {
  const bool hex = digits.size() > 1 && (digits[1] == 'x' || digits[1] == 'X');
  digits.remove_prefix(hex ? 2 : 1);
  if (digits.empty() || digits.size() > 7) return std::nullopt;
  std::uint32_t code = 0;
  for (char c : digits) {
    int digit = 0;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (hex && Lower(c) >= 'a' && Lower(c) <= 'f') {
      digit = Lower(c) - 'a' + 10;
    } else {
      return std::nullopt;
    }
    code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
  }
  if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  return static_cast<char32_t>(code);
}

// Decodes the entity at the start of `text` into `out`; returns its length,
// or 0 when it is none.
std::size_t DecodeEntity(std::string_view text, std::string& out) {
  constexpr std::size_t kLongest = 10;  // "&#x10FFFF;"
  const std::size_t end = text.substr(0, kLongest + 1).find(';');
  if (end == std::string_view::npos || end < 2) return 0;
  const std::string_view name = text.substr(1, end - 1);
  struct Named {
    std::string_view name;
    std::string_view text;
  };
  static constexpr Named kNamed[] = {{"amp", "&"},   {"lt", "<"},   {"gt", ">"},
                                     {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"}};
  for (const Named& named : kNamed) {
    if (name == named.name) {
      out += named.text;
      return end + 1;
    }
  }
  if (name[0] != '#') return 0;
  const std::optional<char32_t> code = NumericEntity(name);
  if (!code) return 0;
  AppendUtf8(*code, out);
  return end + 1;
}

// Writes clean text into the end of a string.
class Cleaner {
 public:
  explicit Cleaner(std::string& out) : out_(out), start_(out.size()) {}

  void Add(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
      std::size_t run = i;
      while (run < text.size() && !IsSpecial(text[run])) ++run;
      if (run > i) {
        Put(text.substr(i, run - i));
        i = run;
      } else {
        i += Special(text.substr(i));
      }
    }
  }

 private:
  // Handles the special byte that starts `text`; returns how many bytes it took.
  std::size_t Special(std::string_view text) {
    if (IsBlank(text[0])) {
      blankOwed_ = true;
      return 1;
    }
    std::size_t length = 0;
    if (text[0] == '<') {
      length = TagLength(text);
    } else if (text[0] == '{') {
      length = OverrideLength(text);
    } else {
      std::string decoded;
      length = DecodeEntity(text, decoded);
      if (length > 0) Put(decoded);
    }
    if (length > 0) return length;
    Put(text.substr(0, 1));  // a '<', '{' or '&' that starts nothing
    return 1;
  }

  // Writes `piece`, after the blank owed if any (never at the start).
  void Put(std::string_view piece) {
    if (blankOwed_ && out_.size() > start_) out_ += ' ';
    blankOwed_ = false;
    out_.append(piece);
  }

  std::string& out_;
  std::size_t start_;
  bool blankOwed_ = false;
};

}  // namespace

void AppendCleanText(std::span<const std::string_view> texts, std::string& out) {
  Cleaner cleaner(out);
  if (texts.size() == 1) {
    cleaner.Add(texts[0]);
    return;
  }
  // Joined first: a tag may run on from one line into the next.
  std::string joined;
  for (std::string_view text : texts) {
    if (!joined.empty()) joined += ' ';
    joined += text;
  }
  cleaner.Add(joined);
}

std::string CleanText(std::string_view text) {
  std::string out;
  AppendCleanText(std::span<const std::string_view>(&text, 1), out);
  return out;
}

}  // namespace kestrum
