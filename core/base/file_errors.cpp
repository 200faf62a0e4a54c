/*
 * Turns a platform's description of a failure into the exception to throw: each function trims the
 * description and puts its own fixed opening before it, with the quoted absolute path where a
 * named file is concerned.
 */
#include "core/base/file_errors.h"

#include "core/base/ascii.h"
#include "core/base/errors.h"
#include "core/base/platform.h"

namespace kestrum {
namespace {

// Systems end their descriptions with full stops and line breaks of their
// own; the messages add their punctuation themselves.
std::string Trimmed(std::string description) {
  // Works from the end only: "Access denied.\r\n" becomes "Access denied", and a description of
  // nothing but stops and blanks becomes empty.
  while (!description.empty() && (description.back() == '.' || IsBlank(description.back()))) {
    description.pop_back();
  }
  return description;
}

std::string Quoted(const std::string& path) { return "\"" + platform::AbsolutePath(path) + "\""; }

}  // namespace

void ThrowOpenError(const std::string& path, std::string description) {
  throw FileOpenError("Cannot open file " + Quoted(path) + ". " + Trimmed(std::move(description)));
}

void ThrowStandardInputError(std::string description) {
  throw FileOpenError("Cannot read standard input. " + Trimmed(std::move(description)));
}

void ThrowCreateError(const std::string& path, std::string description) {
  throw FileCreateError("Cannot create file " + Quoted(path) + ". " +
                        Trimmed(std::move(description)));
}

void ThrowWriteError(std::string description) {
  // Trimmed before the test for emptiness, so that a description of just "." gives the bare
  // message without a dangling colon.
  description = Trimmed(std::move(description));
  throw StreamWriteError(description.empty() ? "Stream write error"
                                             : "Stream write error: " + description);
}

}  // namespace kestrum
