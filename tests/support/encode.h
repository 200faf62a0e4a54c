// UTF-8 text encoded in another encoding, for writing test sources at test
// time: UTF-16 and UTF-32 here, the rest by the system's converter.
#pragma once

#ifdef _WIN32
#include "support/windows_api.h"
#else
#include <iconv.h>
#endif

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/base/unicode.h"
#include "core/source/encoding.h"
#include "core/source/letters.h"

namespace kestrum::testing {

inline std::string EncodeUnits(std::string_view utf8, std::size_t unitSize, bool bigEndian) {
  std::string bytes;
  auto put = [&](std::uint32_t unit) {
    for (std::size_t k = 0; k < unitSize; ++k) {
      std::size_t shift = 8 * (bigEndian ? unitSize - 1 - k : k);
      bytes += static_cast<char>((unit >> shift) & 0xFF);
    }
  };
  for (std::size_t at = 0; at < utf8.size();) {
    char32_t c = NextCodePoint(utf8, at);
    if (unitSize == 2 && c >= 0x10000) {
      SurrogatePair pair = SplitSurrogates(c);
      put(pair.high);
      put(pair.low);
    } else {
      put(c);
    }
  }
  return bytes;
}

#ifdef _WIN32
/// `wide` with each letter that windows-1258 has no place for written as
/// the letter without its tone mark and the mark after it, as iconv writes
/// them (Windows' converter would drop the mark).
inline std::wstring ToneMarksApart(const std::wstring& wide) {
  constexpr std::wstring_view kToneMarks = L"\u0300\u0301\u0303\u0309\u0323";
  std::wstring apart;
  for (wchar_t c : wide) {
    BOOL lossy = FALSE;
    WideCharToMultiByte(1258, 0, &c, 1, nullptr, 0, nullptr, &lossy);
    wchar_t parts[8];
    const int count = lossy ? NormalizeString(NormalizationD, &c, 1, parts, 8) : 0;
    std::wstring letter, mark;
    for (int i = 0; i < count; ++i) {
      (kToneMarks.find(parts[i]) == std::wstring_view::npos ? letter : mark) += parts[i];
    }
    wchar_t joined[8];
    const int size = mark.empty() ? 0
                                  : NormalizeString(NormalizationC, letter.data(),
                                                    static_cast<int>(letter.size()), joined, 8);
    if (size <= 0) {
      apart += c;
    } else {
      apart.append(joined, static_cast<std::size_t>(size)) += mark;
    }
  }
  return apart;
}
#endif

/// `utf8` in `encoding` (without a byte-order mark); nothing when a
/// character has no place in it.
inline std::optional<std::string> EncodeUtf8As(std::string_view utf8, const Encoding& encoding) {
  if (encoding.unitSize > 1) return EncodeUnits(utf8, encoding.unitSize, encoding.bigEndian);
  if (encoding.codePage == 65001) return std::string(utf8);
#ifdef _WIN32
  int units =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), units);
  if (encoding.codePage == 1258) {
    wide = ToneMarksApart(wide);
    units = static_cast<int>(wide.size());
  }
  BOOL lossy = FALSE;
  BOOL* lossyFlag = encoding.codePage == 54936 ? nullptr : &lossy;  // GB18030 refuses the flag
  int size =
      WideCharToMultiByte(encoding.codePage, 0, wide.data(), units, nullptr, 0, nullptr, lossyFlag);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(encoding.codePage, 0, wide.data(), units, bytes.data(), size, nullptr,
                      lossyFlag);
  if (size == 0 || lossy) return std::nullopt;
  return bytes;
#else
  iconv_t handle = ::iconv_open(std::string(encoding.iconvName).c_str(), "UTF-8");
  if (reinterpret_cast<std::intptr_t>(handle) == -1) return std::nullopt;
  std::string bytes(4 * utf8.size() + 16, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  char* out = bytes.data();
  std::size_t outLeft = bytes.size();
  std::size_t result = ::iconv(handle, &in, &inLeft, &out, &outLeft);
  ::iconv_close(handle);
  if (result == static_cast<std::size_t>(-1)) return std::nullopt;
  bytes.resize(bytes.size() - outLeft);
  return bytes;
#endif
}

}  // namespace kestrum::testing
