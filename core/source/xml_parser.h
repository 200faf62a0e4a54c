// The seam to an XML parser: the core reads TTML through it, while the
// parser itself lives outside the core, as the character-set detector does.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "core/source/line_list.h"

namespace kestrum {

/// An attribute of an element, its name as written ("ttp:frameRate") and
/// its value with references decoded.
struct XmlAttribute {
  std::string_view name;
  std::string_view value;
};

/// Told what a parser finds, in document order. Names are as written, with
/// their prefix; views are valid only during the call.
class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  /// An element starts on 1-based `line`.
  virtual void StartElement(std::string_view name, std::span<const XmlAttribute> attributes,
                            std::int64_t line) = 0;
  virtual void EndElement(std::string_view name) = 0;
  /// A piece of character data, references decoded; one run of text may
  /// come in several pieces.
  virtual void Text(std::string_view text) = 0;
};

class XmlParser {
 public:
  virtual ~XmlParser() = default;
  /// Parses `source`, its lines joined by line feeds, as an XML document in
  /// UTF-8 whatever its declaration says (the lines are UTF-8 once loaded).
  /// Throws FormatError, on the line where it lies, when the document is
  /// not well-formed; what `handler` throws comes through unchanged.
  virtual void Parse(const LineList& source, XmlHandler& handler) = 0;
};

}  // namespace kestrum
