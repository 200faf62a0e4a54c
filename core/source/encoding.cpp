/*
 * Holds the table of encodings a source can be read in and turns bytes in them into UTF-8. Lookup,
 * detection order and the UTF-8 entry all hand out pointers or references into that one constant
 * table. UTF-16 and UTF-32 are decoded here, the encodings with one-byte units by the system's
 * converter. Decoding reports the offset of the first bytes it cannot read; the throwing functions
 * turn such an offset into a line, a column and a remedy for the user.
 */
#include "core/source/encoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "core/base/ascii.h"
#include "core/base/errors.h"
#include "core/base/platform.h"
#include "core/base/unicode.h"
#include "core/text/text_marks.h"
#include "core/text/text_place.h"
#include "core/text/utf8.h"

namespace kestrum {
namespace {

// The East Asian code pages count as one script: the detector's guesses
// confuse them with each other. ISO-8859-1 is detected last, as windows-1252
// reads its text and more.
constexpr Encoding kEncodings[] = {
    {"UTF-8", "UTF-8", 65001, 1, false, kByteOrderMark, "Unicode", Script::kNone, 0},
    {"UTF-16LE", "UTF-16LE", 0, 2, false, "\xFF\xFE", "Unicode", Script::kNone, 0},
    {"UTF-16BE", "UTF-16BE", 0, 2, true, "\xFE\xFF", "Unicode", Script::kNone, 0},
    {"UTF-32LE", "UTF-32LE", 0, 4, false, std::string_view("\xFF\xFE\0\0", 4), "Unicode",
     Script::kNone, 0},
    {"UTF-32BE", "UTF-32BE", 0, 4, true, std::string_view("\0\0\xFE\xFF", 4), "Unicode",
     Script::kNone, 0},
    {"windows-1250", "WINDOWS-1250", 1250, 1, false, {}, "Central European", Script::kLatin, 2},
    {"windows-1251", "WINDOWS-1251", 1251, 1, false, {}, "Cyrillic", Script::kCyrillic, 3},
    {"windows-1252", "WINDOWS-1252", 1252, 1, false, {}, "Western", Script::kLatin, 1},
    {"windows-1253", "WINDOWS-1253", 1253, 1, false, {}, "Greek", Script::kGreek, 4},
    {"windows-1254", "WINDOWS-1254", 1254, 1, false, {}, "Turkish", Script::kLatin, 5},
    {"windows-1255", "WINDOWS-1255", 1255, 1, false, {}, "Hebrew", Script::kHebrew, 6},
    {"windows-1256", "WINDOWS-1256", 1256, 1, false, {}, "Arabic", Script::kArabic, 7},
    {"windows-1257", "WINDOWS-1257", 1257, 1, false, {}, "Baltic", Script::kLatin, 8},
    {"windows-1258", "WINDOWS-1258", 1258, 1, false, {}, "Vietnamese", Script::kLatin, 9},
    {"windows-874", "WINDOWS-874", 874, 1, false, {}, "Thai", Script::kThai, 10},
    {"ISO-8859-1", "ISO-8859-1", 28591, 1, false, {}, "Western", Script::kLatin, 31},
    {"ISO-8859-2", "ISO-8859-2", 28592, 1, false, {}, "Central European", Script::kLatin, 19},
    {"ISO-8859-3", "ISO-8859-3", 28593, 1, false, {}, "South European", Script::kLatin, 28},
    {"ISO-8859-4", "ISO-8859-4", 28594, 1, false, {}, "Baltic", Script::kLatin, 26},
    {"ISO-8859-5", "ISO-8859-5", 28595, 1, false, {}, "Cyrillic", Script::kCyrillic, 20},
    {"ISO-8859-6", "ISO-8859-6", 28596, 1, false, {}, "Arabic", Script::kArabic, 24},
    {"ISO-8859-7", "ISO-8859-7", 28597, 1, false, {}, "Greek", Script::kGreek, 21},
    {"ISO-8859-8", "ISO-8859-8", 28598, 1, false, {}, "Hebrew", Script::kHebrew, 23},
    {"ISO-8859-9", "ISO-8859-9", 28599, 1, false, {}, "Turkish", Script::kLatin, 22},
    {"ISO-8859-10", "ISO-8859-10", 28600, 1, false, {}, "Nordic", Script::kLatin, 29},
    {"ISO-8859-11", "ISO-8859-11", 28601, 1, false, {}, "Thai", Script::kThai, 27},
    {"ISO-8859-13", "ISO-8859-13", 28603, 1, false, {}, "Baltic", Script::kLatin, 25},
    {"ISO-8859-14", "ISO-8859-14", 28604, 1, false, {}, "Celtic", Script::kLatin, 30},
    {"ISO-8859-15", "ISO-8859-15", 28605, 1, false, {}, "Western", Script::kLatin, 18},
    {"KOI8-R", "KOI8-R", 20866, 1, false, {}, "Cyrillic", Script::kCyrillic, 11},
    {"KOI8-U", "KOI8-U", 21866, 1, false, {}, "Cyrillic", Script::kCyrillic, 12},
    {"IBM866", "IBM866", 866, 1, false, {}, "Cyrillic", Script::kCyrillic, 13},
    {"GB18030", "GB18030", 54936, 1, false, "\x84\x31\x95\x33", "Chinese Simplified", Script::kHan,
     14},
    {"Big5", "CP950", 950, 1, false, {}, "Chinese Traditional", Script::kHan, 15},
    {"Shift_JIS", "SHIFT_JIS", 932, 1, false, {}, "Japanese", Script::kHan, 16},
    {"EUC-KR", "CP949", 949, 1, false, {}, "Korean", Script::kHan, 17},
};

constexpr std::size_t kDetectableCount = static_cast<std::size_t>(std::ranges::count_if(
    kEncodings, [](const Encoding& encoding) { return encoding.detectionRank > 0; }));

// Rank r lies at index r - 1, so windows-1252 (1) comes first and windows-1250 (2) second. A rank
// used twice leaves another slot null, which the check below refuses to compile.
constexpr std::array<const Encoding*, kDetectableCount> kDetectable = [] {
  std::array<const Encoding*, kDetectableCount> detectable{};
  for (const Encoding& encoding : kEncodings) {
    // at() makes a rank above the count a compile error, not a write past the array.
    if (encoding.detectionRank > 0) detectable.at(encoding.detectionRank - 1) = &encoding;
  }
  return detectable;
}();

// Each rank once, from 1 up, and only on 8-bit and multi-byte encodings of a
// script, which a reading's letters can fit.
static_assert(std::ranges::none_of(kDetectable, [](const Encoding* encoding) {
  return encoding == nullptr || encoding->unitSize != 1 || encoding->script == Script::kNone ||
         encoding == &kEncodings[0];
}));

// The names users type for them. GB18030 and CP949 contain GBK and EUC-KR,
// so their older names read them too.
constexpr EncodingAlias kAliases[] = {
    {"utf8", "UTF-8"},
    {"utf16le", "UTF-16LE"},
    {"utf16be", "UTF-16BE"},
    {"utf32le", "UTF-32LE"},
    {"utf32be", "UTF-32BE"},
    {"cp1250", "windows-1250"},
    {"cp1251", "windows-1251"},
    {"cp1252", "windows-1252"},
    {"cp1253", "windows-1253"},
    {"cp1254", "windows-1254"},
    {"cp1255", "windows-1255"},
    {"cp1256", "windows-1256"},
    {"cp1257", "windows-1257"},
    {"cp1258", "windows-1258"},
    {"cp874", "windows-874"},
    {"tis-620", "windows-874"},
    {"latin1", "ISO-8859-1"},
    {"ISO8859-1", "ISO-8859-1"},
    {"ISO_8859-1", "ISO-8859-1"},
    {"latin2", "ISO-8859-2"},
    {"ISO8859-2", "ISO-8859-2"},
    {"ISO_8859-2", "ISO-8859-2"},
    {"latin3", "ISO-8859-3"},
    {"ISO8859-3", "ISO-8859-3"},
    {"ISO_8859-3", "ISO-8859-3"},
    {"latin4", "ISO-8859-4"},
    {"ISO8859-4", "ISO-8859-4"},
    {"ISO_8859-4", "ISO-8859-4"},
    {"ISO8859-5", "ISO-8859-5"},
    {"ISO_8859-5", "ISO-8859-5"},
    {"ISO8859-6", "ISO-8859-6"},
    {"ISO_8859-6", "ISO-8859-6"},
    {"ISO8859-7", "ISO-8859-7"},
    {"ISO_8859-7", "ISO-8859-7"},
    {"ISO8859-8", "ISO-8859-8"},
    {"ISO_8859-8", "ISO-8859-8"},
    {"latin5", "ISO-8859-9"},
    {"ISO8859-9", "ISO-8859-9"},
    {"ISO_8859-9", "ISO-8859-9"},
    {"latin6", "ISO-8859-10"},
    {"ISO8859-10", "ISO-8859-10"},
    {"ISO_8859-10", "ISO-8859-10"},
    {"ISO8859-11", "ISO-8859-11"},
    {"ISO_8859-11", "ISO-8859-11"},
    {"latin7", "ISO-8859-13"},
    {"ISO8859-13", "ISO-8859-13"},
    {"ISO_8859-13", "ISO-8859-13"},
    {"latin8", "ISO-8859-14"},
    {"ISO8859-14", "ISO-8859-14"},
    {"ISO_8859-14", "ISO-8859-14"},
    {"latin9", "ISO-8859-15"},
    {"ISO8859-15", "ISO-8859-15"},
    {"ISO_8859-15", "ISO-8859-15"},
    {"koi8r", "KOI8-R"},
    {"koi8u", "KOI8-U"},
    {"cp866", "IBM866"},
    {"gbk", "GB18030"},
    {"gb2312", "GB18030"},
    {"cp936", "GB18030"},
    {"cp950", "Big5"},
    {"sjis", "Shift_JIS"},
    {"shift-jis", "Shift_JIS"},
    {"cp932", "Shift_JIS"},
    {"windows-31j", "Shift_JIS"},
    {"euckr", "EUC-KR"},
    {"cp949", "EUC-KR"},
    {"uhc", "EUC-KR"},
};

// `encoding` as the system's converter knows it.
platform::SystemEncoding ForSystem(const Encoding& encoding) {
  // The converter's name is not always the one shown to users: Big5 goes as CP950, EUC-KR as
  // CP949.
  return {encoding.iconvName, encoding.codePage};
}

// UTF-16 and UTF-32: a character is one unit, or in UTF-16 a high surrogate
// followed by a low one. A unit is at most three bytes of UTF-8 and a pair
// four, so the output never outgrows one and a half times the input.
// The unit's size and byte order are fixed per instance, so that the
// compiler reads each unit in one load.
template <std::size_t kUnitSize, bool kBigEndian>
Decoded DecodeUnits(std::string_view bytes) {
  // A byte order mark gets no special care here: it is decoded to U+FEFF like any character.
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  constexpr std::size_t unit = kUnitSize;
  ByteBuffer decoded = ByteBuffer::Uninitialized(size + size / 2 + 16);
  char* out = decoded.data();
  for (std::size_t at = 0; at < size;) {
    // Bytes left over at the end are too few for a unit, such as the last byte of a UTF-16 file of
    // odd length; the text so far is given up and their offset returned.
    if (size - at < unit) return {{}, at};
    std::uint32_t code = UnitAt(p + at, kUnitSize, kBigEndian);
    if (code < 0x80) {
      *out++ = static_cast<char>(code);
      at += unit;
      continue;
    }
    std::size_t length = unit;
    // In UTF-16LE the bytes 3D D8 00 DE are D83D and DE00, which join to U+1F600 and take four
    // bytes. The size is tested so that a high surrogate at the very end reads nothing beyond it.
    if (unit == 2 && IsHighSurrogate(code) && size - at >= 4) {
      std::uint32_t low = UnitAt(p + at + 2, kUnitSize, kBigEndian);
      if (IsLowSurrogate(low)) {
        code = JoinSurrogates(code, low);
        length = 4;
      }
    }
    // A `length` still of one unit means no pair was joined, so a surrogate here stands alone; in
    // UTF-32 each one does. Only UTF-32 can go above the last code point.
    if (code > kMaxCodePoint || (length == unit && IsSurrogate(code))) return {{}, at};
    out = EncodeUtf8(code, out);
    at += length;
  }
  // Made for the longest case, the buffer is cut to the bytes written: "AB" in UTF-16 takes 22 and
  // keeps 2.
  decoded.Truncate(static_cast<std::size_t>(out - decoded.data()));
  return {std::move(decoded), std::nullopt};
}

std::string HexBytes(std::string_view bytes) {
  std::string hex;
  for (char c : bytes) {
    // Unsigned first, or a byte above 7F could be shifted as a negative number. 9A gives '9' from
    // its high half and 'A' from its low one; HexDigit is relied on to look only at the low four
    // bits.
    auto byte = static_cast<unsigned char>(c);
    if (!hex.empty()) hex += ' ';
    hex += HexDigit(byte >> 4);
    hex += HexDigit(byte);
  }
  return hex;
}

// What is wrong with a UTF-8 sequence, as the explanation names it.
std::string_view Described(Utf8Problem problem) {
  switch (problem) {
    case Utf8Problem::kStrayContinuation:
      return "a continuation byte where a character should start";
    case Utf8Problem::kInvalidLead:
      return "a byte that UTF-8 never uses";
    case Utf8Problem::kTooShort:
      return "a character cut short";
    case Utf8Problem::kOverlong:
      return "a character in more bytes than it needs";
    case Utf8Problem::kSurrogate:
      return "half of a UTF-16 surrogate pair";
    case Utf8Problem::kTooLarge:
      return "a character above U+10FFFF";
    case Utf8Problem::kNone:
      break;
  }
  return {};
}

// "Byte 9A at column 5 is not ", the start of an explanation.
std::string BytesAt(std::string_view bytes, std::size_t offset, const Encoding& encoding,
                    const TextPlace& place) {
  // substr clips at the end of the bytes, so a unit cut short shows only the bytes there are, and
  // the wording follows their number: one is "Byte ... is not", two are "Bytes ... are not".
  std::string_view invalid = bytes.substr(offset, encoding.unitSize);
  return (invalid.size() == 1 ? "Byte " : "Bytes ") + HexBytes(invalid) + " at column " +
         std::to_string(place.column) + (invalid.size() == 1 ? " is not " : " are not ");
}

// "UTF-8 (a character cut short)": what the bytes `check` found are not.
std::string NotUtf8(const Utf8Check& check) {
  return "UTF-8 (" + std::string(Described(check.problem)) + ")";
}

// The throwing functions below all end in this one. It must not return: ThrowNotUtf8 would
// otherwise go on to name encodings from an empty list.
[[noreturn]] void ThrowMappingError(std::int64_t line, std::string explanation,
                                    EncodingRemedy remedy, const Encoding* looksLike = nullptr) {
  EncodingError error(
      "No mapping for the Unicode character exists in the target multi-byte code page");
  error.Explain(line, std::move(explanation));
  error.Suggest(remedy, looksLike);
  throw error;
}

}  // namespace

std::span<const Encoding> Encodings() { return kEncodings; }

std::span<const Encoding* const> DetectableEncodings() { return kDetectable; }

// UTF-8 must stay the first entry of the table; the check on kDetectable counts on that too.
const Encoding& Utf8Encoding() { return kEncodings[0]; }

std::span<const EncodingAlias> EncodingAliases() { return kAliases; }

// Takes a name or an alias in any case: "GBK" becomes "GB18030" and is then found in the table.
// Null when neither list knows it.
const Encoding* FindEncoding(std::string_view name) {
  for (const EncodingAlias& alias : kAliases) {
    // The loop goes on with the new name, so an alias must not lead to a name that is itself an
    // alias of another encoding.
    if (SameIgnoringAsciiCase(alias.alias, name)) name = alias.name;
  }
  for (const Encoding& encoding : kEncodings) {
    if (SameIgnoringAsciiCase(encoding.name, name)) return &encoding;
  }
  return nullptr;
}

// Several encodings share a group, so the name follows in brackets: "Cyrillic (KOI8-R)". The
// Unicode ones go by name alone: "UTF-8".
std::string ReadableName(const Encoding& encoding) {
  if (encoding.group == "Unicode") return std::string(encoding.name);
  return std::string(encoding.group) + " (" + std::string(encoding.name) + ")";
}

// UTF-8 is told by its address, so `encoding` should be an entry of the table, not a copy. The
// wider units never need the system, as DecodeUnits reads them.
bool CanRead(const Encoding& encoding) {
  return &encoding == &Utf8Encoding() || encoding.unitSize > 1 ||
         platform::CanDecode(ForSystem(encoding));
}

Decoded TryDecodeToUtf8(std::string_view bytes, const Encoding& encoding) {
  // The byte order is chosen once here rather than for each unit. Encodings with one-byte units,
  // UTF-8 included, go to the system below.
  if (encoding.unitSize == 2) {
    return encoding.bigEndian ? DecodeUnits<2, true>(bytes) : DecodeUnits<2, false>(bytes);
  }
  if (encoding.unitSize == 4) {
    return encoding.bigEndian ? DecodeUnits<4, true>(bytes) : DecodeUnits<4, false>(bytes);
  }
  return platform::DecodeWithSystem(bytes, ForSystem(encoding));
}

ByteBuffer DecodeToUtf8(std::string_view bytes, const Encoding& encoding) {
  Decoded decoded = TryDecodeToUtf8(bytes, encoding);
  if (!decoded.ok()) ThrowInvalidBytes(bytes, *decoded.invalidAt, encoding);
  // Without std::move the text would not be moved out: that happens by itself only for a whole
  // local, not for its member.
  return std::move(decoded.text);
}

void ThrowInvalidBytes(std::string_view bytes, std::size_t offset, const Encoding& encoding) {
  // The place is counted in the encoding's own units: in UTF-16LE a line feed is 0A 00, and a lone
  // 0A byte may be half of another character.
  TextPlace place = PlaceOfByte(bytes, offset, encoding.unitSize, encoding.bigEndian);
  ThrowMappingError(place.line,
                    BytesAt(bytes, offset, encoding, place) + "valid " +
                        std::string(encoding.name) + ": the file is not saved in that encoding.",
                    EncodingRemedy::kNameAnother);
}

void ThrowInvalidUtf8(std::string_view bytes, const Utf8Check& check, const Encoding* looksLike) {
  // UTF-8 has units of one byte, so the message shows only the byte at the offset, even where the
  // faulty sequence is longer.
  TextPlace place = PlaceOfByte(bytes, check.offset);
  ThrowMappingError(place.line,
                    BytesAt(bytes, check.offset, Utf8Encoding(), place) + NotUtf8(check) +
                        ": the file is not saved as UTF-8.",
                    EncodingRemedy::kNameItsEncoding, looksLike);
}

void ThrowNotUtf8(std::string_view bytes, const Utf8Check& check,
                  std::span<const Encoding* const> likeliest) {
  TextPlace place = PlaceOfByte(bytes, check.offset);
  std::string explanation =
      BytesAt(bytes, check.offset, Utf8Encoding(), place) + NotUtf8(check) + ", and ";
  // With nothing to name there is no remedy to offer. The call throws, so the rest runs only with
  // at least one encoding.
  if (likeliest.empty()) {
    explanation += "no other encoding reads the file either.";
    ThrowMappingError(place.line, std::move(explanation), EncodingRemedy::kNone);
  }
  explanation += "no other encoding reads it as plausible text; it looks most like ";
  for (std::size_t i = 0; i < likeliest.size(); ++i) {
    // The last name gets " or " and those between a comma: "A, B or C" for three, "A or B" for
    // two.
    if (i > 0) explanation += i + 1 == likeliest.size() ? " or " : ", ";
    explanation += likeliest[i]->name;
  }
  explanation += ".";
  ThrowMappingError(place.line, std::move(explanation), EncodingRemedy::kNameALikelyOne);
}

}  // namespace kestrum
