// POSIX side of the platform interface.
#include <fcntl.h>
#include <iconv.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <new>
#include <vector>

#include "core/base/errors.h"
#include "core/base/file_errors.h"
#include "core/base/page_memory.h"
#include "core/base/platform.h"

namespace kestrum::platform {
namespace {

[[noreturn]] void ThrowOpenError(const std::string& path, int code) {
  kestrum::ThrowOpenError(path, std::strerror(code));
}

[[noreturn]] void ThrowCreateError(const std::string& path, int code) {
  kestrum::ThrowCreateError(path, std::strerror(code));
}

[[noreturn]] void ThrowWriteError(int code) { kestrum::ThrowWriteError(std::strerror(code)); }

// Pieces small enough that each is still in the cache when `progress` looks
// at it.
constexpr std::size_t kReadPiece = std::size_t{256} << 10;

// How far ahead of the reading the pages of a growing buffer are made
// present, in one call rather than one fault per page.
constexpr std::size_t kPresentAhead = std::size_t{16} << 20;

// Makes the pages of `buffer` present from `from` up to `kPresentAhead`
// bytes further (or its end), and returns where they now are present.
std::size_t MakePresent(ByteBuffer& buffer, std::size_t from) {
  const std::size_t to = std::min(buffer.size(), from + kPresentAhead);
#ifdef MADV_POPULATE_WRITE
  const auto pageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::size_t start = from / pageSize * pageSize;
  ::madvise(buffer.data() + start, to - start, MADV_POPULATE_WRITE);
#endif
  return to;
}

// Reads until end of file into `buffer`, whose pages are all present when
// `prefaulted`, growing it when the file turns out longer than it was;
// `fail` throws for the error number of a failed read.
template <typename Fail>
std::size_t ReadAll(int fd, ByteBuffer& buffer, bool prefaulted, const ReadProgress& progress,
                    Fail&& fail) {
  std::size_t filled = 0;
  std::size_t present = prefaulted ? buffer.size() : 0;
  for (;;) {
    if (filled == buffer.size()) buffer.Grow(buffer.size() + buffer.size() / 2 + (1 << 16));
    std::size_t piece = std::min(buffer.size() - filled, kReadPiece);
    if (filled + piece > present && buffer.size() >= kLargeAllocation) {
      present = MakePresent(buffer, filled);
    }
    ssize_t got = ::read(fd, buffer.data() + filled, piece);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) fail(errno);
    if (got == 0) return filled;
    filled += static_cast<std::size_t>(got);
    if (progress) progress({buffer.data(), filled});
  }
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// The file a path names once symbolic links are followed; the path itself
// when it is no link or the link dangles.
std::string ResolveLinks(const std::string& path) {
  struct stat info;
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  std::string result = resolved;
  std::free(resolved);
  return result;
}

// Creates a fresh temporary beside `target`; -1 when that is not possible.
// Names need only differ between writers; O_EXCL settles any clash.
int CreateTemporary(const std::string& target, std::string& name) {
  static unsigned counter = 0;
  std::size_t slash = target.rfind('/');
  std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  for (int attempt = 0; attempt < 16; ++attempt) {
    unsigned tag = static_cast<unsigned>(::getpid()) * 7919u + ++counter +
                   static_cast<unsigned>(::time(nullptr)) * 104729u;
    name = folder + "." + base + "." + std::to_string(tag % 1000000000u) + ".tmp";
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// An iconv conversion to UTF-8, closed when it goes.
class Converter {
 public:
  explicit Converter(const std::string& iconvName)
      : handle_(::iconv_open("UTF-8", iconvName.c_str())) {}
  ~Converter() {
    if (valid()) ::iconv_close(handle_);
  }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;
  // iconv_open fails with the handle -1.
  bool valid() const { return reinterpret_cast<std::intptr_t>(handle_) != -1; }
  iconv_t get() const { return handle_; }

 private:
  iconv_t handle_;
};

// The converter for `encoding`, opened once per thread and kept, in its
// initial state: automatic reading tries a dozen code pages on every file,
// and opening one loads the system's module for it each time.
const Converter& ConverterFor(SystemEncoding encoding) {
  thread_local std::map<std::string, std::unique_ptr<Converter>, std::less<>> converters;
  auto found = converters.find(encoding.iconvName);
  if (found == converters.end()) {
    std::string name(encoding.iconvName);
    found = converters.emplace(name, std::make_unique<Converter>(name)).first;
  }
  const Converter& converter = *found->second;
  if (converter.valid()) ::iconv(converter.get(), nullptr, nullptr, nullptr, nullptr);
  return converter;
}

}  // namespace

// Large buffers live on huge pages where the system offers them. On virtual
// machines every first touch of a 4 KiB page, and every TLB miss while the
// buffer is read, costs far more than the work done on its bytes; 2 MiB
// pages make reading a file into fresh memory and scanning it several times
// faster. The mapping is aligned to a huge page so that all of it qualifies.
char* AllocatePages(std::size_t size, bool populate) {
  constexpr std::size_t kHugePage = std::size_t{2} << 20;
  const auto pageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::size_t length = (size + pageSize - 1) / pageSize * pageSize;
  void* mapped = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  auto* base = static_cast<char*>(mapped);
  auto address = reinterpret_cast<std::uintptr_t>(base);
  std::size_t head = (kHugePage - address % kHugePage) % kHugePage;
  if (head > 0) ::munmap(base, head);
  ::munmap(base + head + length, kHugePage - head);
  char* pages = base + head;
#ifdef MADV_HUGEPAGE
  // Advice only: without it the memory is the same, only slower.
  ::madvise(pages, length, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
  // Making every page present at once is far cheaper than one fault per
  // page; a kernel without this advice faults them in as they are written.
  if (populate) ::madvise(pages, length, MADV_POPULATE_WRITE);
#else
  (void)populate;
#endif
  return pages;
}

void FreePages(char* pages, std::size_t size) { ::munmap(pages, size); }

char* ResizePages(char* pages, std::size_t size, std::size_t newSize) {
  char* grown = AllocatePages(newSize, false);
#ifdef MREMAP_FIXED
  // The old pages move to the start of the new place, which lies on a big
  // page as they did: they keep their frames, and nothing is copied.
  if (::mremap(pages, size, size, MREMAP_MAYMOVE | MREMAP_FIXED, grown) == MAP_FAILED) {
    FreePages(grown, newSize);
    throw std::bad_alloc();
  }
#else
  std::memcpy(grown, pages, size);
  FreePages(pages, size);
#endif
  return grown;
}

std::string AbsolutePath(const std::string& path) {
  std::string full = path;
  if (full.empty() || full.front() != '/') {
    std::vector<char> cwd(4096);
    while (::getcwd(cwd.data(), cwd.size()) == nullptr && errno == ERANGE)
      cwd.resize(cwd.size() * 2);
    full = std::string(cwd.data()) + "/" + full;
  }
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= full.size()) {
    std::size_t slash = full.find('/', start);
    if (slash == std::string::npos) slash = full.size();
    std::string part = full.substr(start, slash - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = slash + 1;
  }
  std::string result;
  for (const std::string& part : parts) result += "/" + part;
  return result.empty() ? "/" : result;
}

std::optional<FileIdentity> IdentifyFile(const std::string& path) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileIdentity{static_cast<std::uint64_t>(info.st_dev),
                      static_cast<std::uint64_t>(info.st_ino)};
}

bool IsFolder(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string_view FileNameOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string PathInFolder(const std::string& folder, std::string_view name) {
  std::string path = folder;
  if (!path.empty() && path.back() != '/') path += '/';
  return path.append(name);
}

void MakeStandardInputBinary() {}
void MakeStandardOutputBinary() {}

ByteBuffer ReadWholeFile(const std::string& path, const ReadProgress& progress) {
  Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (file.get() < 0) ThrowOpenError(path, errno);
  struct stat info;
  if (::fstat(file.get(), &info) != 0) ThrowOpenError(path, errno);
  if (S_ISDIR(info.st_mode)) ThrowOpenError(path, EISDIR);
  std::size_t expected = S_ISREG(info.st_mode) ? static_cast<std::size_t>(info.st_size) : 0;
  // One byte more than expected, so reaching the end needs no second buffer.
  ByteBuffer buffer = ByteBuffer::Uninitialized(expected + 1, true);
  buffer.Truncate(ReadAll(file.get(), buffer, true, progress,
                          [&path](int code) { ThrowOpenError(path, code); }));
  return buffer;
}

ByteBuffer ReadStandardInput(const ReadProgress& progress) {
  // A file redirected to standard input is read from where it stands, in
  // one buffer of the size left, as a named file is.
  std::size_t expected = 0;
  struct stat info {};
  const bool known = ::fstat(STDIN_FILENO, &info) == 0;
  if (known && S_ISREG(info.st_mode)) {
    const off_t at = ::lseek(STDIN_FILENO, 0, SEEK_CUR);
    if (at >= 0 && at < info.st_size) expected = static_cast<std::size_t>(info.st_size - at);
  }
#ifdef F_SETPIPE_SZ
  // A larger pipe lets its writer run further ahead, so that each read
  // brings more and fewer switches between the two are needed. Where the
  // system refuses, the pipe stays as it was.
  if (known && S_ISFIFO(info.st_mode)) ::fcntl(STDIN_FILENO, F_SETPIPE_SZ, kLargeAllocation);
#endif
  ByteBuffer buffer = ByteBuffer::Uninitialized(expected + 1, expected > 0);
  buffer.Truncate(ReadAll(STDIN_FILENO, buffer, expected > 0, progress,
                          [](int code) { ThrowStandardInputError(std::strerror(code)); }));
  return buffer;
}

struct ReplacingFile::State {
  std::string path;       // as the caller named it, for messages
  std::string target;     // the file that ends up holding the bytes
  std::string temporary;  // empty when writing in place
  int fd = -1;
  bool replacesFile = false;  // an old file is there to lose
  bool committed = false;
  std::size_t written = 0;
  std::size_t startedWriteback = 0;  // bytes already sent towards the disk
};

ReplacingFile::ReplacingFile(const std::string& path) : ReplacingFile(path, true) {}

std::unique_ptr<ReplacingFile> ReplacingFile::WithTemporary(const std::string& path) {
  std::unique_ptr<ReplacingFile> file(new ReplacingFile(path, false));
  if (file->state_->fd < 0) return nullptr;
  return file;
}

ReplacingFile::ReplacingFile(const std::string& path, bool inPlaceAllowed)
    : state_(std::make_unique<State>()) {
  state_->path = path;
  state_->target = ResolveLinks(path);
  struct stat info;
  bool exists = ::stat(state_->target.c_str(), &info) == 0;
  if (!exists || S_ISREG(info.st_mode)) {
    state_->fd = CreateTemporary(state_->target, state_->temporary);
    state_->replacesFile = exists;
    if (state_->fd >= 0 && exists) ::fchmod(state_->fd, info.st_mode & 07777);
  }
  if (state_->fd >= 0) return;
  state_->temporary.clear();  // never made, so never to be removed
  if (!inPlaceAllowed) return;
  state_->fd = ::open(state_->target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (state_->fd < 0) ThrowCreateError(path, errno);
}

ReplacingFile::~ReplacingFile() {
  if (state_->fd >= 0) ::close(state_->fd);
  if (!state_->committed && !state_->temporary.empty()) ::unlink(state_->temporary.c_str());
}

void ReplacingFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(state_->fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) ThrowWriteError(errno);
    if (written == 0) ThrowWriteError(ENOSPC);
    bytes.remove_prefix(static_cast<std::size_t>(written));
    state_->written += static_cast<std::size_t>(written);
  }
#ifdef SYNC_FILE_RANGE_WRITE
  // A file that will replace another is flushed before the rename: start
  // sending what is written to the disk now, so that flush has little left.
  constexpr std::size_t kWritebackPiece = std::size_t{8} << 20;
  if (state_->replacesFile && state_->written - state_->startedWriteback >= kWritebackPiece) {
    ::sync_file_range(state_->fd, static_cast<off_t>(state_->startedWriteback),
                      static_cast<off_t>(state_->written - state_->startedWriteback),
                      SYNC_FILE_RANGE_WRITE);
    state_->startedWriteback = state_->written;
  }
#endif
}

void ReplacingFile::Commit() {
  // The new bytes reach the disk before they replace an old file, so that a
  // crash cannot leave neither. A new file has nothing to lose, and skipping
  // the wait keeps batches fast.
  if (!state_->temporary.empty() && state_->replacesFile && ::fsync(state_->fd) != 0) {
    ThrowWriteError(errno);
  }
  int fd = state_->fd;
  state_->fd = -1;
  if (::close(fd) != 0) ThrowWriteError(errno);
  if (state_->temporary.empty()) {
    state_->committed = true;
    return;
  }
  if (::rename(state_->temporary.c_str(), state_->target.c_str()) != 0) {
    ThrowCreateError(state_->path, errno);
  }
  state_->committed = true;
}

bool CanDecode(SystemEncoding encoding) { return ConverterFor(encoding).valid(); }

Decoded DecodeWithSystem(std::string_view bytes, SystemEncoding encoding) {
  const Converter& converter = ConverterFor(encoding);
  if (!converter.valid()) return {{}, 0};
  // No character of these encodings takes more than three bytes of UTF-8
  // per byte it takes in them; room never written is never touched.
  ByteBuffer decoded = ByteBuffer::Uninitialized(3 * bytes.size() + 16);
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char* out = decoded.data();
  std::size_t outLeft = decoded.size();
  while (inLeft > 0) {
    if (::iconv(converter.get(), &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1)) {
      continue;
    }
    if (errno == E2BIG) {
      auto used = static_cast<std::size_t>(out - decoded.data());
      ByteBuffer grown = ByteBuffer::Uninitialized(2 * decoded.size());
      std::memcpy(grown.data(), decoded.data(), used);
      decoded = std::move(grown);
      out = decoded.data() + used;
      outLeft = decoded.size() - used;
      continue;
    }
    // EILSEQ: not valid; EINVAL: a character cut off by the end.
    return {{}, static_cast<std::size_t>(in - bytes.data())};
  }
  decoded.Truncate(static_cast<std::size_t>(out - decoded.data()));
  return {std::move(decoded), std::nullopt};
}

std::vector<std::string> Arguments(int argc, char** argv) {
  return {argv + std::min(argc, 1), argv + argc};
}

void PrepareProcess() {
  std::signal(SIGXFSZ, SIG_IGN);
#ifdef __GLIBC__
  // A batch frees a file's buffers and asks for as much again for the next
  // file. Handing that memory back to the system each time and faulting it
  // in again costs more than merging the file, so the heap keeps it. Only
  // buffers beyond a few MiB come straight from the system, where they can
  // be handed back.
  ::mallopt(M_MMAP_THRESHOLD, 4 << 20);
  ::mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

}  // namespace kestrum::platform
