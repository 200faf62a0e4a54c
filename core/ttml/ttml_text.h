// A line of a TTML paragraph's text as SRT text: character data made text
// that SRT never reads as markup, and ruby laid out on one line.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/source/xml_parser.h"
#include "core/text/collapsed_line.h"
#include "core/text/entities.h"

namespace kestrum {

class TtmlLine {
 public:
  /// An element starts, `local` its name without prefix; `shown` says
  /// whether text in it is read (inside a paragraph, outside metadata). Of
  /// ruby (`tts:ruby`, on spans), a ruby text
  /// ("text", or a "textContainer" of several) goes in parentheses after
  /// its base ("漢字(かんじ)"), a "delimiter" (the parentheses of players
  /// without ruby) is left out, and blanks between a container's parts are
  /// layout, not text.
  void StartElement(std::string_view local, std::span<const XmlAttribute> attributes, bool shown);

  /// The element started last ends.
  void EndElement();

  /// Adds character data, references decoded by the parser: every '&', '<'
  /// and '>' in it goes in as a reference (AppendDecodedTextAsSrt), blanks
  /// are made one (CollapsedLine).
  void Add(std::string_view text) {
    // Ruby aside, text goes in as it is unless it holds a markup character.
    if (ruby_.empty() && !HoldsMarkupCharacters(text)) return line_.Add(text);
    AddRewritten(text);
  }

  /// The line gathered, valid until the next Take(); the next line starts.
  std::string_view Take() { return line_.Take(); }

 private:
  enum class Role { kContainer, kBase, kText, kTextContainer, kDelimiter };

  // An element of ruby that is open, at its depth among the open elements.
  struct Open {
    std::size_t depth;
    Role role;
    bool parenthesis;  // it opened a parenthesis, which its end closes
  };

  void AddRewritten(std::string_view text);
  bool InContainer() const;

  CollapsedLine line_;
  std::string escaped_;
  std::size_t depth_ = 0;
  std::vector<Open> ruby_;
  int textContainers_ = 0;
  int delimiters_ = 0;
};

}  // namespace kestrum
