// The messages of failed file operations, the same on every system; each
// platform supplies only its own description of the failure.
#pragma once

#include <string>

namespace kestrum {

/// Throws FileOpenError: Cannot open file "<absolute path>". <description>
[[noreturn]] void ThrowOpenError(const std::string& path, std::string description);

/// Throws FileOpenError: Cannot read standard input. <description>
[[noreturn]] void ThrowStandardInputError(std::string description);

/// Throws FileCreateError: Cannot create file "<absolute path>". <description>
[[noreturn]] void ThrowCreateError(const std::string& path, std::string description);

/// Throws StreamWriteError: "Stream write error", then ": <description>"
/// when there is one.
[[noreturn]] void ThrowWriteError(std::string description);

}  // namespace kestrum
