// The error types the core raises. Each carries the exact text the user sees
// and, where the error lies in a source file, that place and a plain
// explanation of what the message means there.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

namespace kestrum {

/// Base of every error the core raises on purpose.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message);
  explicit Error(const char* message) : Error(std::string(message)) {}

  /// The whole message. what() is read as a C string and so ends at a NUL
  /// that a quoted piece of a file may hold; this does not.
  const std::string& Message() const { return details_->message; }

  /// The 1-based line of the source file the error lies on; 0 for none.
  std::int64_t Line() const { return details_->line; }

  /// What the message means on that line and what to do about it; empty
  /// when the message says all there is. For an EncodingError only what
  /// the message means: what to do depends on the program (see Remedy()).
  const std::string& Explanation() const { return details_->explanation; }

  /// Sets the line and the explanation; for the code that raises the error,
  /// which alone knows them.
  void Explain(std::int64_t line, std::string explanation);

 private:
  struct Details {
    std::string message;
    std::int64_t line = 0;
    std::string explanation;
  };
  // Shared, so that copying the error, as throwing may, cannot throw.
  std::shared_ptr<const Details> details_;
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

struct Encoding;

/// What reads a file that could not be decoded, besides saving it as UTF-8.
/// Each program tells the user in its own words, with its own controls.
enum class EncodingRemedy {
  kNone,             ///< no encoding reads the file
  kNameItsEncoding,  ///< it is not UTF-8: read it in the encoding it is saved in
  kNameALikelyOne,   ///< no encoding reads it plausibly; the explanation names the likeliest
  kNameAnother,      ///< it is not in the encoding named: name the one it is saved in
};

/// Loaded bytes are not valid UTF-8, or not valid in the encoding named.
class EncodingError : public Error {
 public:
  using Error::Error;
  EncodingRemedy Remedy() const { return remedy_; }
  /// The encoding the file looks most like, where the reader asked; null
  /// otherwise.
  const Encoding* LooksLike() const { return looksLike_; }
  void Suggest(EncodingRemedy remedy, const Encoding* looksLike) {
    remedy_ = remedy;
    looksLike_ = looksLike;
  }

 private:
  EncodingRemedy remedy_ = EncodingRemedy::kNone;
  const Encoding* looksLike_ = nullptr;
};

/// A file is not laid out as its kind of file must be (a WebVTT file
/// without its header).
class FormatError : public Error {
 public:
  using Error::Error;
};

/// A source gave no cue because every piece that could have held one was
/// skipped; it lies where the first of them does.
class AllBlocksSkippedError : public Error {
 public:
  using Error::Error;
};

/// The system refused a write while saving.
class StreamWriteError : public Error {
 public:
  using Error::Error;
};

/// A result of a run would replace a source of that run ("would overwrite %s,
/// a source of this run") or the result of an earlier source ("would
/// overwrite %s, written for %s").
class SameOutputError : public Error {
 public:
  using Error::Error;
};

}  // namespace kestrum
