// The operating system calls the core needs, behind one small interface:
// page memory (page_memory.h, which buffers use without the rest) and what
// follows. platform_posix.cpp and platform_win32.cpp are its only
// implementations.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/byte_buffer.h"
#include "core/base/byte_output.h"
#include "core/base/page_memory.h"

namespace kestrum {

/// Bytes decoded to UTF-8, or where the first bytes not valid in the
/// encoding lie.
struct Decoded {
  ByteBuffer text;
  std::optional<std::size_t> invalidAt;
  bool ok() const { return !invalidAt; }
};

}  // namespace kestrum

namespace kestrum::platform {

/// `path` made absolute against the current folder, with "." and ".."
/// steps removed.
std::string AbsolutePath(const std::string& path);

/// What tells a file apart from every other on its system (its volume and
/// number there): two names of one file have the same identity however
/// they are written, in whatever case.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t number = 0;
  bool operator==(const FileIdentity&) const = default;
};

/// The identity of the file `path` names, or nothing when there is none.
std::optional<FileIdentity> IdentifyFile(const std::string& path);

/// Whether `path` names an existing folder.
bool IsFolder(const std::string& path);

/// The file name at the end of `path`, after its last folder separator.
std::string_view FileNameOf(std::string_view path);

/// The path of `name` inside `folder`.
std::string PathInFolder(const std::string& folder, std::string_view name);

/// Makes standard input, or standard output, pass bytes as they are
/// (Windows would otherwise change line ends there).
void MakeStandardInputBinary();
void MakeStandardOutputBinary();

/// Called while a file is read, with every byte read so far.
using ReadProgress = std::function<void(std::string_view arrived)>;

/// Every byte of a file, read while others may read but not write it.
/// `progress`, when given, follows each piece as it arrives. Throws
/// FileOpenError "Cannot open file "<abs>". <reason>".
ByteBuffer ReadWholeFile(const std::string& path, const ReadProgress& progress = {});

/// Every byte of standard input, read as ReadWholeFile reads a file: a file
/// redirected to it in one buffer of its size, a pipe's bytes in a buffer
/// that grows without copying them. Throws FileOpenError "Cannot read
/// standard input. <reason>".
ByteBuffer ReadStandardInput(const ReadProgress& progress = {});

/// Writes a file so that its old content is replaced only when the new one
/// is complete: the bytes go to a temporary file beside the target, which
/// Commit() renames over it. Where no temporary can be used (the target is
/// a device or pipe, or its folder is not writable) it writes in place.
/// A writer destroyed without Commit() removes its temporary.
class ReplacingFile : public ByteOutput {
 public:
  /// Throws FileCreateError "Cannot create file "<abs>". <reason>".
  explicit ReplacingFile(const std::string& path);
  /// A ReplacingFile for `path` that writes to a temporary, or null when
  /// none can be made there; then nothing has been created or touched.
  static std::unique_ptr<ReplacingFile> WithTemporary(const std::string& path);
  ~ReplacingFile() override;
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  /// Throws StreamWriteError "Stream write error: <reason>".
  void Write(std::string_view bytes) override;
  /// Flushes to disk and puts the file in place; throws StreamWriteError.
  void Commit();

 private:
  ReplacingFile(const std::string& path, bool inPlaceAllowed);

  struct State;
  std::unique_ptr<State> state_;
};

/// An 8-bit or multi-byte encoding as the system's converter knows it: by
/// its iconv name on POSIX, by its code page on Windows.
struct SystemEncoding {
  std::string_view iconvName;
  unsigned codePage;
};

/// Whether the system's converter knows `encoding`.
bool CanDecode(SystemEncoding encoding);

/// `bytes` in `encoding` as UTF-8, through the system's converter. Bytes not
/// valid in it are never replaced: the first of them is reported instead.
Decoded DecodeWithSystem(std::string_view bytes, SystemEncoding encoding);

/// The program's arguments (without its name) as UTF-8.
std::vector<std::string> Arguments(int argc, char** argv);

/// Puts the process in the state the core expects: a write past a file-size
/// limit fails with an error instead of ending the process, and the memory
/// one file of a batch frees stays at hand for the next.
void PrepareProcess();

}  // namespace kestrum::platform
