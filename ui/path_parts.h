// Splitting a full path into its folder and its file name.
#pragma once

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

}  // namespace kestrum
