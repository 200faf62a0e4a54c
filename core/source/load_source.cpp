#include "core/source/load_source.h"

#include "core/base/platform.h"

namespace kestrum {

const Encoding& LoadSource(const std::string& path, const EncodingChoice& choice, LineList& lines) {
  return LoadSource(
      [&path](const platform::ReadProgress& progress) {
        return platform::ReadWholeFile(path, progress);
      },
      choice, lines);
}

const Encoding& LoadSource(const LineList::ByteSource& source, const EncodingChoice& choice,
                           LineList& lines) {
  if (choice.encoding == nullptr) return lines.LoadFromDetecting(source, *choice.detector);
  if (choice.encoding == &Utf8Encoding() && choice.detector != nullptr) {
    lines.LoadFromSuggesting(source, *choice.detector);
  } else {
    lines.LoadFrom(source, *choice.encoding);
  }
  return *choice.encoding;
}

}  // namespace kestrum
