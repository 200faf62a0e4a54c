// Texts the tests expect of the program: its messages, and reports that
// name the file they are about.
#pragma once

#include <string>
#include <string_view>

namespace kestrum::testing {

/// The message of an error in a source's encoding.
inline constexpr const char* kMappingError =
    "No mapping for the Unicode character exists in the target multi-byte code page";

/// `report` with each % replaced by `path`, for reports written before the
/// test's temporary folder has a name.
inline std::string WithPath(std::string report, std::string_view path) {
  for (std::size_t at = report.find('%'); at != std::string::npos;
       at = report.find('%', at + path.size())) {
    report.replace(at, 1, path);
  }
  return report;
}

}  // namespace kestrum::testing
