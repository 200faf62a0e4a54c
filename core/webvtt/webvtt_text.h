// The text of WebVTT cues as an SRT file carries it.
#pragma once

#include <string>
#include <string_view>

namespace kestrum {

/// One line of a cue's text as SRT text, trimmed: character references
/// decoded (entities.h, HTML's whole table), except that a '&', '<' or '>'
/// stays a reference ("&amp;", "&lt;", "&gt;") so that SRT text never reads
/// it as markup; time stamps ("<00:01:02.345>") and the tags of classes and
/// languages removed with their text kept, a ruby text ("<rt>") put in
/// parentheses after its base ("<ruby>漢字<rt>かんじ</rt></ruby>" reads
/// "漢字(かんじ)"), "<v Name>" read as "Name: ", and <i>, <b> and <u> kept
/// without their classes. The view is into `line` or into `scratch`.
std::string_view CueTextLine(std::string_view line, std::string& scratch);

/// What two SRT text lines are compared by to find a line repeated from the
/// cue before: `text` without its <i>, <b> and <u> tags and without blanks.
void ComparisonKey(std::string_view text, std::string& key);

}  // namespace kestrum
