/*
 * Reads the encoding name from the text of an XML declaration by plain searches, without an XML
 * parser, and looks it up among the known encodings.
 */
#include "core/source/xml_declaration.h"

#include "core/text/text_marks.h"

namespace kestrum {
namespace {

std::string_view AfterMark(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  return bytes;
}

}  // namespace

bool StartsWithXmlDeclaration(std::string_view bytes) {
  return AfterMark(bytes).starts_with("<?xml");
}

const Encoding* DeclaredXmlEncoding(std::string_view bytes) {
  if (!StartsWithXmlDeclaration(bytes)) return nullptr;
  // The check above skipped the mark on its own copy of the view.
  bytes = AfterMark(bytes);
  const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
  std::size_t at = declaration.find("encoding");
  if (at == std::string_view::npos) return nullptr;
  at = declaration.find_first_of("\"'", at);
  if (at == std::string_view::npos) return nullptr;
  // The closing quote must be the same character as the opening one, so 'UTF-8' and "UTF-8" both
  // give UTF-8.
  const std::size_t end = declaration.find(declaration[at], at + 1);
  if (end == std::string_view::npos) return nullptr;
  const Encoding* encoding = FindEncoding(declaration.substr(at + 1, end - at - 1));
  return encoding != nullptr && CanRead(*encoding) ? encoding : nullptr;
}

}  // namespace kestrum
