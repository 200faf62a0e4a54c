// Loading a source's lines in the encoding chosen for it: the one way the
// window and the command line read a subtitle file or standard input.
#pragma once

#include <string>

#include "core/source/charset_detector.h"
#include "core/source/encoding.h"
#include "core/source/line_list.h"

namespace kestrum {

/// The encoding a source is read in.
struct EncodingChoice {
  /// The encoding named; null: the one found for the source from its bytes,
  /// starting from `detector`'s guess ("Automatic", `-e auto`).
  const Encoding* encoding = &Utf8Encoding();
  /// Needed when no encoding is named. With UTF-8 named it also finds, for a
  /// source that is not UTF-8, the encoding the error says it looks most
  /// like; other named encodings never use it.
  CharsetDetector* detector = nullptr;
};

/// Replaces the lines of `lines` with those of the file at `path` read as
/// `choice` says, and returns the encoding read. On failure the old lines
/// stay. Throws FileOpenError or EncodingError.
const Encoding& LoadSource(const std::string& path, const EncodingChoice& choice, LineList& lines);

/// The same for the bytes `source` reads, such as standard input's.
const Encoding& LoadSource(const LineList::ByteSource& source, const EncodingChoice& choice,
                           LineList& lines);

}  // namespace kestrum
