// The note the command line prints under an error that lies in a source.
#pragma once

#include <string>

#include "core/base/errors.h"

namespace kestrum {

/// What `error` means where it lies and, for a file that could not be
/// decoded, what to do about it with this program's options; empty when the
/// message says all there is.
std::string ErrorNote(const Error& error);

}  // namespace kestrum
