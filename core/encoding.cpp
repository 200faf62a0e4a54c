/*
 * Lists the encodings a source may be saved in, turns their bytes into UTF-8 and explains bytes
 * that do not fit. DecodeToUtf8 sends encodings with units of two or four bytes to DecodeUnits and
 * leaves the rest to the platform. Bad bytes found here end in ThrowExplained, which finds their
 * place in the text and throws an EncodingError. Encodings are handed out as references or
 * pointers into one constant table, and UTF-8 is recognised by the address of its row, so a copied
 * Encoding would not pass for it.
 */
#include "core/encoding.h"

#include <cstdint>
#include <string>

#include "core/errors.h"
#include "core/platform.h"
#include "core/text_place.h"
#include "core/unicode.h"
#include "core/utf8.h"

namespace kestrum {
namespace {

// UTF-8 must stay first, since Utf8Encoding returns row 0. The UTF-32 marks contain zero bytes and
// so give their length; as plain literals they would end at the first zero, the big-endian one
// being empty. The UTF-16LE mark is also the first two bytes of the UTF-32LE mark.
constexpr Encoding kEncodings[] = {
    {"UTF-8", "UTF-8", 65001, 1, false, kByteOrderMark},
    {"UTF-16LE", "UTF-16LE", 0, 2, false, "\xFF\xFE"},
    {"UTF-16BE", "UTF-16BE", 0, 2, true, "\xFE\xFF"},
    {"UTF-32LE", "UTF-32LE", 0, 4, false, std::string_view("\xFF\xFE\0\0", 4)},
    {"UTF-32BE", "UTF-32BE", 0, 4, true, std::string_view("\0\0\xFE\xFF", 4)},
    {"windows-1250", "WINDOWS-1250", 1250, 1, false, {}},
    {"windows-1251", "WINDOWS-1251", 1251, 1, false, {}},
    {"windows-1252", "WINDOWS-1252", 1252, 1, false, {}},
    {"windows-1253", "WINDOWS-1253", 1253, 1, false, {}},
    {"windows-1254", "WINDOWS-1254", 1254, 1, false, {}},
    {"windows-1255", "WINDOWS-1255", 1255, 1, false, {}},
    {"windows-1256", "WINDOWS-1256", 1256, 1, false, {}},
    {"windows-1257", "WINDOWS-1257", 1257, 1, false, {}},
    {"windows-1258", "WINDOWS-1258", 1258, 1, false, {}},
    {"ISO-8859-1", "ISO-8859-1", 28591, 1, false, {}},
    {"ISO-8859-2", "ISO-8859-2", 28592, 1, false, {}},
    {"ISO-8859-3", "ISO-8859-3", 28593, 1, false, {}},
    {"ISO-8859-4", "ISO-8859-4", 28594, 1, false, {}},
    {"ISO-8859-5", "ISO-8859-5", 28595, 1, false, {}},
    {"ISO-8859-6", "ISO-8859-6", 28596, 1, false, {}},
    {"ISO-8859-7", "ISO-8859-7", 28597, 1, false, {}},
    {"ISO-8859-8", "ISO-8859-8", 28598, 1, false, {}},
    {"ISO-8859-9", "ISO-8859-9", 28599, 1, false, {}},
    {"ISO-8859-10", "ISO-8859-10", 28600, 1, false, {}},
    {"ISO-8859-11", "ISO-8859-11", 28601, 1, false, {}},
    {"ISO-8859-13", "ISO-8859-13", 28603, 1, false, {}},
    {"ISO-8859-14", "ISO-8859-14", 28604, 1, false, {}},
    {"ISO-8859-15", "ISO-8859-15", 28605, 1, false, {}},
    {"KOI8-R", "KOI8-R", 20866, 1, false, {}},
    {"GB18030", "GB18030", 54936, 1, false, "\x84\x31\x95\x33"},
    {"Shift_JIS", "SHIFT_JIS", 932, 1, false, {}},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // Folds ASCII letters only, so the result does not depend on the locale.
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// UTF-16 and UTF-32: a character is one unit, or in UTF-16 a high surrogate
// followed by a low one. A unit is at most three bytes of UTF-8 and a pair
// four, so the output never outgrows one and a half times the input.
// The unit's size and byte order are fixed per instance, so that the
// compiler reads each unit in one load.
template <std::size_t kUnitSize, bool kBigEndian>
ByteBuffer DecodeUnits(std::string_view bytes, const Encoding& encoding) {
  // Unsigned, so that bytes from 0x80 up do not turn negative when units are put together.
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t size = bytes.size();
  constexpr std::size_t unit = kUnitSize;
  // Room for the worst case, so the loop needs no bounds check on output: 10 bytes of UTF-16 are 5
  // units, at most 15 bytes of UTF-8, and 31 are reserved.
  ByteBuffer decoded = ByteBuffer::Uninitialized(size + size / 2 + 16);
  char* out = decoded.data();
  for (std::size_t at = 0; at < size;) {
    // A tail shorter than a unit is an error, and stopping here keeps UnitAt from reading past the
    // end: 5 bytes of UTF-16 fail at offset 4.
    if (size - at < unit) ThrowInvalidBytes(bytes, at, encoding);
    std::uint32_t code = UnitAt(p + at, kUnitSize, kBigEndian);
    if (code < 0x80) {
      *out++ = static_cast<char>(code);
      at += unit;
      continue;
    }
    std::size_t length = unit;
    // The low half is read only when 4 bytes are left. D83D followed by DE00 joins to U+1F600 and
    // takes 4 bytes; without a low half the length stays 2 and the check below rejects the unit.
    if (unit == 2 && IsHighSurrogate(code) && size - at >= 4) {
      std::uint32_t low = UnitAt(p + at + 2, kUnitSize, kBigEndian);
      if (IsLowSurrogate(low)) {
        code = JoinSurrogates(code, low);
        length = 4;
      }
    }
    // The upper limit matters for UTF-32 only, as UTF-16 cannot express more. In UTF-32 the length
    // always equals the unit, so every surrogate is refused there.
    if (code > kMaxCodePoint || (length == unit && IsSurrogate(code))) {
      ThrowInvalidBytes(bytes, at, encoding);
    }
    out = EncodeUtf8(code, out);
    at += length;
  }
  // Until here the size counts the reserved room, whose rest was never written.
  decoded.Truncate(static_cast<std::size_t>(out - decoded.data()));
  return decoded;
}

std::string HexBytes(std::string_view bytes) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    if (!hex.empty()) hex += ' ';
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 0x0F];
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
    // Leaves the switch for the empty text; without a default label, compilers can warn when a new
    // problem has no case.
    case Utf8Problem::kNone:
      break;
  }
  return {};
}

// Throws the mapping error for the bytes at `offset`; `kind` says what is
// wrong with them, when that is known.
[[noreturn]] void ThrowExplained(std::string_view bytes, std::size_t offset,
                                 const Encoding& encoding, const std::string& kind) {
  TextPlace place = PlaceOfByte(bytes, offset, encoding.unitSize, encoding.bigEndian);
  // One unit at most, and fewer bytes when the text ends inside it; the wording below follows the
  // number really shown.
  std::string_view invalid = bytes.substr(offset, encoding.unitSize);
  std::string what = (invalid.size() == 1 ? "Byte " : "Bytes ") + HexBytes(invalid) +
                     " at column " + std::to_string(place.column) +
                     (invalid.size() == 1 ? " is not " : " are not ");
  // The kind appears only in the UTF-8 wording, for example "Byte FF at column 3 is not UTF-8 (a
  // byte that UTF-8 never uses)", followed by the advice.
  std::string explanation =
      &encoding == &Utf8Encoding()
          ? what + "UTF-8" + kind +
                ": the file is not saved as UTF-8. Save it as UTF-8 in a text editor "
                "(or, on the command line, name its encoding with --encoding)."
          : what + "valid " + std::string(encoding.name) +
                ": the file is not saved in that encoding. Name the encoding it is saved in, "
                "or save it as UTF-8 in a text editor.";
  EncodingError error(
      "No mapping for the Unicode character exists in the target multi-byte code page");
  error.Explain(place.line, std::move(explanation));
  throw error;
}

}  // namespace

std::span<const Encoding> Encodings() { return kEncodings; }

const Encoding& Utf8Encoding() { return kEncodings[0]; }

// Null when no row has the name; otherwise a pointer into the table, which stays valid and must
// not be freed.
const Encoding* FindEncoding(std::string_view name) {
  for (const Encoding& encoding : kEncodings) {
    if (SameIgnoringCase(encoding.name, name)) return &encoding;
  }
  return nullptr;
}

bool CanRead(const Encoding& encoding) {
  // The platform is asked only about the one-byte encodings other than UTF-8; the wider ones are
  // decoded in DecodeUnits on any system.
  return &encoding == &Utf8Encoding() || encoding.unitSize > 1 || platform::CanDecode(encoding);
}

ByteBuffer DecodeToUtf8(std::string_view bytes, const Encoding& encoding) {
  // Turns the row's values into template arguments, one instance for each pair of unit size and
  // byte order.
  if (encoding.unitSize == 2) {
    return encoding.bigEndian ? DecodeUnits<2, true>(bytes, encoding)
                              : DecodeUnits<2, false>(bytes, encoding);
  }
  if (encoding.unitSize == 4) {
    return encoding.bigEndian ? DecodeUnits<4, true>(bytes, encoding)
                              : DecodeUnits<4, false>(bytes, encoding);
  }
  return platform::DecodeWithSystem(bytes, encoding);
}

void ThrowInvalidBytes(std::string_view bytes, std::size_t offset, const Encoding& encoding) {
  ThrowExplained(bytes, offset, encoding, {});
}

void ThrowInvalidUtf8(std::string_view bytes, const Utf8Check& check) {
  // The check must hold a found problem, since its description fills the brackets.
  ThrowExplained(bytes, check.offset, Utf8Encoding(),
                 " (" + std::string(Described(check.problem)) + ")");
}

}  // namespace kestrum
