// The operating system's own words for the failures the tests provoke; the
// core passes them on as they are, without the closing full stop.
#pragma once

#ifdef _WIN32
#include <filesystem>

#include "support/windows_api.h"
#endif

#include <string>

namespace kestrum::testing {

#ifdef _WIN32
// Asked of the system rather than written here: Wine words them unlike Windows.
inline std::string SystemText(DWORD code) {
  wchar_t text[512] = {};
  DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                code, 0, text, 512, nullptr);
  std::u8string utf8 = std::filesystem::path(std::wstring(text, length)).u8string();
  while (!utf8.empty() && (utf8.back() == u8'.' || utf8.back() <= u8' ')) utf8.pop_back();
  return {utf8.begin(), utf8.end()};
}

inline const std::string kNoSuchFile = SystemText(ERROR_FILE_NOT_FOUND);
inline const std::string kNoSuchFolder = SystemText(ERROR_PATH_NOT_FOUND);
// Windows refuses to open a folder as a file without saying why.
inline const std::string kIsAFolder = SystemText(ERROR_ACCESS_DENIED);
inline const std::string kSharingViolation = SystemText(ERROR_SHARING_VIOLATION);
inline const std::string kAccessDenied = SystemText(ERROR_ACCESS_DENIED);
#else
inline const std::string kNoSuchFile = "No such file or directory";
inline const std::string kNoSuchFolder = "No such file or directory";
inline const std::string kIsAFolder = "Is a directory";
#endif

}  // namespace kestrum::testing
