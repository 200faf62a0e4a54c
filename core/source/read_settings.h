// What a reader is told besides the merge's settings: every reader takes
// them, so the table of formats names each reader itself.
#pragma once

#include <string_view>

#include "core/source/xml_parser.h"

namespace kestrum {

/// What a reader is told besides the merge's settings.
struct ReadSettings {
  /// The source's file name or path; its extension decides where the
  /// content does not. Empty for standard input.
  std::string_view name;
  /// Frames a second for the formats timed in frames; 0 for the rate the
  /// file names, or else the usual one.
  double frameRate = 0;
  /// Whether SRT is read by the repairing reading, which reads damaged
  /// files as players do and says what it mended.
  bool repair = false;
  /// The XML parser TTML is read with; the programs hand theirs, and a
  /// TTML source cannot be read without one.
  XmlParser* xmlParser = nullptr;
};

}  // namespace kestrum
