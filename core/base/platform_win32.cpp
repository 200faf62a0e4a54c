// Win32 side of the platform interface. Paths travel as UTF-8 and become
// UTF-16 only here; lone surrogates (which Windows allows in file names)
// survive the round trip in their three-byte form.
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>
// shellapi.h builds on the declarations of windows.h.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <random>
#include <vector>

#include "core/base/file_errors.h"
#include "core/base/page_memory.h"
#include "core/base/platform.h"
#include "core/base/unicode.h"

namespace kestrum::platform {
namespace {

std::wstring Widen(std::string_view text) {
  std::wstring wide;
  wide.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = Utf8SequenceLength(static_cast<unsigned char>(text[i]));
    if (i + length > text.size()) length = text.size() - i;
    char32_t code = DecodeUtf8(text.data() + i, length);
    if (code >= 0x10000) {
      auto [high, low] = SplitSurrogates(code);
      wide += static_cast<wchar_t>(high);
      wide += static_cast<wchar_t>(low);
    } else {
      wide += static_cast<wchar_t>(code);
    }
    i += length;
  }
  return wide;
}

std::string Narrow(std::wstring_view wide) {
  std::string text;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    char32_t unit = wide[i];
    if (IsHighSurrogate(unit) && i + 1 < wide.size() && IsLowSurrogate(wide[i + 1])) {
      AppendUtf8(text, JoinSurrogates(unit, wide[++i]));
    } else {
      AppendUtf8(text, unit);
    }
  }
  return text;
}

// The system's own description of the failure `code`.
std::string Describe(DWORD code) {
  wchar_t* buffer = nullptr;
  DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::string text = length > 0 ? Narrow({buffer, length}) : std::string();
  LocalFree(buffer);
  return text;
}

[[noreturn]] void ThrowOpenError(const std::string& path, DWORD code) {
  kestrum::ThrowOpenError(path, Describe(code));
}

[[noreturn]] void ThrowCreateError(const std::string& path, DWORD code) {
  kestrum::ThrowCreateError(path, Describe(code));
}

[[noreturn]] void ThrowWriteError(DWORD code) { kestrum::ThrowWriteError(Describe(code)); }

class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  ~Handle() {
    if (handle_ != INVALID_HANDLE_VALUE) CloseHandle(handle_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return handle_; }

 private:
  HANDLE handle_;
};

std::wstring FolderOf(const std::wstring& path) {
  std::size_t slash = path.find_last_of(L"\\/:");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

// True when `path` names an existing regular file, or nothing yet.
bool IsPlainFileOrAbsent(const std::wstring& path) {
  DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return GetLastError() == ERROR_FILE_NOT_FOUND;
  return (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

// Gives the temporary `to` what the file `from` carries beside its bytes:
// its attributes and its access list. The rename that follows then replaces
// the file in one step (ReplaceFileW keeps them too, but Wine's moves the
// old file away first, so a save ended between its two steps leaves none).
void TakeOverLook(const std::wstring& from, const std::wstring& to) {
  DWORD needed = 0;
  GetFileSecurityW(from.c_str(), DACL_SECURITY_INFORMATION, nullptr, 0, &needed);
  std::vector<unsigned char> security(needed);
  if (needed != 0 &&
      GetFileSecurityW(from.c_str(), DACL_SECURITY_INFORMATION, security.data(), needed, &needed)) {
    SetFileSecurityW(to.c_str(), DACL_SECURITY_INFORMATION, security.data());
  }
  DWORD attributes = GetFileAttributesW(from.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) SetFileAttributesW(to.c_str(), attributes);
}

// The longest input converted in one call: the call counts in int, and a
// piece ending at a line end never splits a character.
constexpr std::size_t kDecodePiece = std::size_t{1} << 20;

// How much of `rest` to convert next: up to kDecodePiece bytes, ending after
// a line end where there is one. CR and LF never occur inside a character of
// the 8-bit and multi-byte code pages used here.
std::size_t NextPiece(std::string_view rest) {
  if (rest.size() <= kDecodePiece) return rest.size();
  std::size_t end = rest.substr(0, kDecodePiece).find_last_of("\r\n");
  return end == std::string_view::npos ? kDecodePiece : end + 1;
}

int DecodedLength(std::string_view bytes, UINT codePage) {
  return MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, bytes.data(),
                             static_cast<int>(bytes.size()), nullptr, 0);
}

// Where in `piece`, which the system refused, the first character lies that
// no run of one to four bytes makes valid.
std::size_t FirstInvalidByte(std::string_view piece, UINT codePage) {
  std::size_t at = 0;
  while (at < piece.size()) {
    std::size_t length = 1;
    while (length <= 4 && at + length <= piece.size() &&
           DecodedLength(piece.substr(at, length), codePage) == 0) {
      ++length;
    }
    if (length > 4 || at + length > piece.size()) return at;
    at += length;
  }
  return 0;
}

// windows-1258 writes Vietnamese tone marks as combining characters after
// their letters; iconv joins each pair that Unicode has one character for,
// and so does this, so that both systems read such a file alike. Should the
// system fail to, the letters stay apart: the same text, spelled out.
void ComposeToneMarks(std::wstring& wide) {
  const int size = static_cast<int>(wide.size());
  int length = NormalizeString(NormalizationC, wide.data(), size, nullptr, 0);
  if (length <= 0) return;
  std::wstring composed(static_cast<std::size_t>(length), L'\0');
  length = NormalizeString(NormalizationC, wide.data(), size, composed.data(), length);
  if (length <= 0) return;
  composed.resize(static_cast<std::size_t>(length));
  wide = std::move(composed);
}

// Reads the next piece into `buffer` after its first `filled` bytes: small
// enough that it is still in the cache when the caller's progress looks at it.
bool ReadPiece(HANDLE file, ByteBuffer& buffer, std::size_t filled, DWORD& got) {
  const auto piece = static_cast<DWORD>(std::min<std::size_t>(buffer.size() - filled, 256u << 10));
  return ReadFile(file, buffer.data() + filled, piece, &got, nullptr) != FALSE;
}

}  // namespace

char* AllocatePages(std::size_t size, bool) {
  void* pages = VirtualAlloc(nullptr, size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
  if (pages == nullptr) throw std::bad_alloc();
  return static_cast<char*>(pages);
}

void FreePages(char* pages, std::size_t) { VirtualFree(pages, 0, MEM_RELEASE); }

char* ResizePages(char* pages, std::size_t size, std::size_t newSize) {
  char* grown = AllocatePages(newSize, false);
  std::memcpy(grown, pages, size);
  FreePages(pages, size);
  return grown;
}

std::string AbsolutePath(const std::string& path) {
  std::wstring wide = Widen(path);
  DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (needed == 0) return path;
  std::wstring full(needed, L'\0');
  DWORD length = GetFullPathNameW(wide.c_str(), needed, full.data(), nullptr);
  full.resize(length);
  return Narrow(full);
}

std::optional<FileIdentity> IdentifyFile(const std::string& path) {
  // No access asked for: the identity can be read even while others write.
  Handle file(CreateFileW(Widen(path).c_str(), 0,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION info{};
  if (file.get() == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(file.get(), &info)) {
    return std::nullopt;
  }
  return FileIdentity{info.dwVolumeSerialNumber,
                      (std::uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

bool IsFolder(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::string_view FileNameOf(std::string_view path) {
  const std::size_t separator = path.find_last_of("\\/:");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

std::string PathInFolder(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (!path.empty() && path.back() != '\\' && path.back() != '/' && path.back() != ':') {
    path += '\\';
  }
  return path.append(name);
}

void MakeStandardInputBinary() { _setmode(_fileno(stdin), _O_BINARY); }

void MakeStandardOutputBinary() {
  std::fflush(stdout);
  _setmode(_fileno(stdout), _O_BINARY);
}

ByteBuffer ReadWholeFile(const std::string& path, const ReadProgress& progress) {
  Handle file(CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN,
                          nullptr));
  if (file.get() == INVALID_HANDLE_VALUE) ThrowOpenError(path, GetLastError());
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.get(), &size)) ThrowOpenError(path, GetLastError());
  ByteBuffer buffer = ByteBuffer::Uninitialized(static_cast<std::size_t>(size.QuadPart), true);
  std::size_t filled = 0;
  while (filled < buffer.size()) {
    DWORD got = 0;
    if (!ReadPiece(file.get(), buffer, filled, got)) ThrowOpenError(path, GetLastError());
    if (got == 0) break;
    filled += got;
    if (progress) progress({buffer.data(), filled});
  }
  buffer.Truncate(filled);
  return buffer;
}

ByteBuffer ReadStandardInput(const ReadProgress& progress) {
  const HANDLE in = GetStdHandle(STD_INPUT_HANDLE);
  // A file redirected to standard input is read from where it stands, in
  // one buffer of the size left, as a named file is.
  std::size_t expected = 0;
  LARGE_INTEGER size{};
  LARGE_INTEGER at{};
  if (GetFileType(in) == FILE_TYPE_DISK && GetFileSizeEx(in, &size) &&
      SetFilePointerEx(in, LARGE_INTEGER{}, &at, FILE_CURRENT) && at.QuadPart < size.QuadPart) {
    expected = static_cast<std::size_t>(size.QuadPart - at.QuadPart);
  }
  ByteBuffer buffer = ByteBuffer::Uninitialized(expected + 1, expected > 0);
  std::size_t filled = 0;
  for (;;) {
    if (filled == buffer.size()) buffer.Grow(buffer.size() + buffer.size() / 2 + (1 << 16));
    DWORD got = 0;
    if (!ReadPiece(in, buffer, filled, got)) {
      // The writing end of a pipe closed: that is its end.
      if (GetLastError() == ERROR_BROKEN_PIPE) break;
      ThrowStandardInputError(Describe(GetLastError()));
    }
    if (got == 0) break;
    filled += got;
    if (progress) progress({buffer.data(), filled});
  }
  buffer.Truncate(filled);
  return buffer;
}

struct ReplacingFile::State {
  std::string path;
  std::wstring target;
  std::wstring temporary;
  HANDLE handle = INVALID_HANDLE_VALUE;
  bool replacesFile = false;  // an old file is there to lose
  bool committed = false;
};

ReplacingFile::ReplacingFile(const std::string& path) : ReplacingFile(path, true) {}

std::unique_ptr<ReplacingFile> ReplacingFile::WithTemporary(const std::string& path) {
  std::unique_ptr<ReplacingFile> file(new ReplacingFile(path, false));
  if (file->state_->handle == INVALID_HANDLE_VALUE) return nullptr;
  return file;
}

ReplacingFile::ReplacingFile(const std::string& path, bool inPlaceAllowed)
    : state_(std::make_unique<State>()) {
  state_->path = path;
  state_->target = Widen(AbsolutePath(path));
  state_->replacesFile = GetFileAttributesW(state_->target.c_str()) != INVALID_FILE_ATTRIBUTES;
  if (IsPlainFileOrAbsent(state_->target)) {
    std::random_device seed;
    std::wstring folder = FolderOf(state_->target);
    std::wstring base = state_->target.substr(folder.size());
    for (int attempt = 0; attempt < 16 && state_->handle == INVALID_HANDLE_VALUE; ++attempt) {
      state_->temporary =
          folder + L"." + base + L"." + std::to_wstring(seed() % 1000000000u) + L".tmp";
      state_->handle = CreateFileW(state_->temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
      if (state_->handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) break;
    }
  }
  if (state_->handle != INVALID_HANDLE_VALUE) return;
  state_->temporary.clear();  // never made, so never to be removed
  if (!inPlaceAllowed) return;
  state_->handle = CreateFileW(state_->target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (state_->handle == INVALID_HANDLE_VALUE) ThrowCreateError(path, GetLastError());
}

ReplacingFile::~ReplacingFile() {
  if (state_->handle != INVALID_HANDLE_VALUE) CloseHandle(state_->handle);
  if (!state_->committed && !state_->temporary.empty()) DeleteFileW(state_->temporary.c_str());
}

void ReplacingFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD written = 0;
    if (!WriteFile(state_->handle, bytes.data(), chunk, &written, nullptr)) {
      ThrowWriteError(GetLastError());
    }
    if (written == 0) ThrowWriteError(ERROR_DISK_FULL);
    bytes.remove_prefix(written);
  }
}

void ReplacingFile::Commit() {
  // The new bytes reach the disk before they replace an old file; a new
  // file has nothing to lose, and skipping the wait keeps batches fast.
  if (!state_->temporary.empty() && state_->replacesFile && !FlushFileBuffers(state_->handle)) {
    ThrowWriteError(GetLastError());
  }
  HANDLE handle = state_->handle;
  state_->handle = INVALID_HANDLE_VALUE;
  if (!CloseHandle(handle)) ThrowWriteError(GetLastError());
  if (!state_->temporary.empty()) {
    DWORD old = GetFileAttributesW(state_->target.c_str());
    // A read-only file is not replaced, as Explorer would not.
    if (old != INVALID_FILE_ATTRIBUTES && (old & FILE_ATTRIBUTE_READONLY) != 0) {
      ThrowCreateError(state_->path, ERROR_ACCESS_DENIED);
    }
    if (old != INVALID_FILE_ATTRIBUTES) TakeOverLook(state_->target, state_->temporary);
    if (!MoveFileExW(state_->temporary.c_str(), state_->target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      ThrowCreateError(state_->path, GetLastError());
    }
  }
  state_->committed = true;
}

bool CanDecode(SystemEncoding encoding) { return IsValidCodePage(encoding.codePage) != 0; }

Decoded DecodeWithSystem(std::string_view bytes, SystemEncoding encoding) {
  ByteBuffer decoded;
  // No character of these code pages takes more than three bytes of UTF-8
  // per byte it takes in them; room never written is never touched.
  decoded.Reserve(3 * bytes.size() + 16);
  std::wstring wide;
  std::string utf8;
  for (std::size_t at = 0; at < bytes.size();) {
    std::string_view piece = bytes.substr(at, NextPiece(bytes.substr(at)));
    int length = DecodedLength(piece, encoding.codePage);
    if (length == 0) return {{}, at + FirstInvalidByte(piece, encoding.codePage)};
    wide.resize(static_cast<std::size_t>(length));
    MultiByteToWideChar(encoding.codePage, MB_ERR_INVALID_CHARS, piece.data(),
                        static_cast<int>(piece.size()), wide.data(), length);
    if (encoding.codePage == 1258) ComposeToneMarks(wide);
    utf8 = Narrow(wide);
    decoded.Append(utf8);
    at += piece.size();
  }
  return {std::move(decoded), std::nullopt};
}

std::vector<std::string> Arguments(int, char**) {
  int count = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(Narrow(wide[i]));
  LocalFree(wide);
  return arguments;
}

void PrepareProcess() { SetConsoleOutputCP(CP_UTF8); }

}  // namespace kestrum::platform
