// The lists outside the code that name the formats read, written from the
// table of source formats at build time: the desktop entry's types, the
// Windows installer's "Open with" extensions, and what the docs and the
// install checks compare against.
#pragma once

#include <ostream>
#include <string>

namespace kestrum {

/// The desktop entry's MimeType value: every format's types, each once and
/// each ended by ";" ("application/x-subrip;text/vtt;...;").
std::string DesktopMimeTypes();

/// The format names for the desktop entry's Keywords, split at "/", each
/// ended by ";" ("SRT;WebVTT;ASS;SSA;...;").
std::string DesktopFormatKeywords();

/// The extensions Explorer's "Open with" lists Kestrum for, each once:
/// ".srt .vtt .ass ...".
std::string OpenWithExtensions();

/// Every extension a format is read by, each once: ".srt .vtt ... .xml ...".
std::string ReadExtensions();

/// Every list as a line "name=value", then a line "format=CAPTION|.ext ..."
/// per format in the table's order.
void WriteFormatLists(std::ostream& out);

}  // namespace kestrum
