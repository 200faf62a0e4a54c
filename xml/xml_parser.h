// The XML parser the programs hand the core for reading TTML: expat behind
// the core's XmlParser.
#pragma once

#include <memory>

#include "core/source/xml_parser.h"

namespace kestrum {

std::unique_ptr<XmlParser> MakeXmlParser();

}  // namespace kestrum
