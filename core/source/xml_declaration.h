// The encoding an XML document names in its declaration, which it is then
// read in unless the user names another.
#pragma once

#include <string_view>

#include "core/source/encoding.h"

namespace kestrum {

/// Whether `bytes` start with an XML declaration ("<?xml"), after a UTF-8
/// byte-order mark at most.
bool StartsWithXmlDeclaration(std::string_view bytes);

/// The encoding the XML declaration at the start of `bytes` names
/// (`<?xml version="1.0" encoding="ISO-8859-1"?>`), found by any of its
/// names; null when there is no declaration, it names none, or one we
/// cannot read.
const Encoding* DeclaredXmlEncoding(std::string_view bytes);

}  // namespace kestrum
