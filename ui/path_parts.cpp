/*
 * Works on path strings alone: SplitPath() cuts them in UTF-8, and FullPaths() completes and
 * tidies them.
 */
#include "ui/path_parts.h"

#include <QDir>

namespace kestrum {

namespace {

#ifdef _WIN32
constexpr std::string_view kSeparators = "\\:";
#else
constexpr std::string_view kSeparators = "/";
#endif

}  // namespace

PathParts SplitPath(std::string_view path) {
  const std::size_t last = path.find_last_of(kSeparators);
  if (last == std::string_view::npos) return {{}, std::string(path)};
  return {std::string(path.substr(0, last + 1)), std::string(path.substr(last + 1))};
}

QStringList FullPaths(const QStringList& paths) {
  QStringList full;
  for (const QString& path : paths) {
    // cleanPath() resolves "." and ".." and returns forward slashes, so the native separators have
    // to be put in last.
    full.append(QDir::toNativeSeparators(QDir::cleanPath(QDir::current().absoluteFilePath(path))));
  }
  return full;
}

}  // namespace kestrum
