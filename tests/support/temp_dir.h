// A real temporary folder for tests, removed with everything in it.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace kestrum::testing {

/// A UTF-8 path as a filesystem path; Windows would read a plain string in
/// its ANSI code page.
inline std::filesystem::path Utf8Path(std::string_view utf8) {
  return {std::u8string(utf8.begin(), utf8.end())};
}

class TempDir {
 public:
  TempDir() {
    std::random_device seed;
    path_ = std::filesystem::temp_directory_path() /
            ("kestrum-test-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  /// Full path of `name` inside the folder, as UTF-8.
  std::string File(std::string_view name) const {
    std::u8string full = (path_ / Utf8Path(name)).u8string();
    return {full.begin(), full.end()};
  }
  /// Writes `bytes` to `name` and returns its full path.
  std::string Write(std::string_view name, std::string_view bytes) const {
    std::string file = File(name);
    std::ofstream(Utf8Path(file), std::ios::binary).write(bytes.data(), std::ssize(bytes));
    return file;
  }
  /// The names in the folder, sorted: what a test left behind, temporaries
  /// included.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      std::u8string name = entry.path().filename().u8string();
      names.emplace_back(name.begin(), name.end());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

/// All bytes of a file.
inline std::string ReadBytes(const std::string& file) {
  std::ifstream in(Utf8Path(file), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace kestrum::testing
