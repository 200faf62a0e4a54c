// Splitting a full path into its folder and its file name, and making full
// paths of those the desktop hands the program.
#pragma once

#include <QStringList>
#include <string>
#include <string_view>

namespace kestrum {

struct PathParts {
  /// Everything up to and including the last separator; empty when there is none.
  std::string directory;
  /// Everything after the last separator; the whole path when there is none.
  std::string fileName;
};

/// Splits at the last separator: a backslash or colon on Windows, a slash elsewhere.
PathParts SplitPath(std::string_view path);

/// `paths` as the open dialog returns them: full, with the system's
/// separators; a relative path is taken from the current folder.
QStringList FullPaths(const QStringList& paths);

}  // namespace kestrum
