// The error types the core raises. Each carries the exact text the user sees;
// callers show what() as it is.
#pragma once

#include <stdexcept>

namespace kestrum {

/// Base of every error the core raises on purpose.
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A text is not a valid integer ("'%s' is not a valid integer value").
class ConvertError : public Error {
 public:
  using Error::Error;
};

/// A line index outside a LineList ("List index out of bounds (%d)...").
class ListIndexError : public Error {
 public:
  using Error::Error;
};

/// A file to load could not be opened or read.
class FileOpenError : public Error {
 public:
  using Error::Error;
};

/// A file to save could not be created.
class FileCreateError : public Error {
 public:
  using Error::Error;
};

/// Loaded bytes are not valid UTF-8.
class EncodingError : public Error {
 public:
  using Error::Error;
};

/// The system refused a write while saving.
class StreamWriteError : public Error {
 public:
  using Error::Error;
};

}  // namespace kestrum
