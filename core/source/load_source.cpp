#include "core/source/load_source.h"

#include "core/base/platform.h"
#include "core/source/xml_declaration.h"
#include "core/text/text_marks.h"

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
  const bool named = choice.encoding != nullptr && choice.encoding != &Utf8Encoding();
  if (named) {
    lines.LoadFrom(source, *choice.encoding);
    return *choice.encoding;
  }
  // An XML document read automatically or as UTF-8, the default, is read in
  // the encoding its declaration names: decoded here, and handed on as the
  // UTF-8 it then is. Any other source passes through untouched, its bytes
  // checked as they arrive.
  const Encoding* declared = nullptr;
  const LineList::ByteSource declaring = [&](const platform::ReadProgress& progress) {
    bool xml = false;
    bool decided = false;
    ByteBuffer bytes = source([&](std::string_view arrived) {
      if (!decided && arrived.size() >= kByteOrderMark.size() + 5) {
        decided = true;
        xml = StartsWithXmlDeclaration(arrived);
      }
      if (decided && !xml) progress(arrived);
    });
    declared = DeclaredXmlEncoding(bytes.view());
    // UTF-8 needs no decoding: the loading checks it as it checks any file.
    if (declared == nullptr || declared == &Utf8Encoding()) return bytes;
    std::string_view text = bytes.view();
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    return DecodeToUtf8(text, *declared);
  };
  if (choice.encoding == nullptr) {
    const Encoding& found = lines.LoadFromDetecting(declaring, *choice.detector);
    return declared != nullptr ? *declared : found;
  }
  if (choice.detector != nullptr) {
    lines.LoadFromSuggesting(declaring, *choice.detector);
  } else {
    lines.LoadFrom(declaring);
  }
  return declared != nullptr ? *declared : Utf8Encoding();
}

}  // namespace kestrum
