/*
 * Lays out one line of SRT text from a stream of element starts, character data and element ends.
 * A stack of open ruby spans, each with its depth among the open elements, decides where
 * parentheses go and which text is left out. The end of an element finds its span by depth alone,
 * so starts and ends must come in pairs. Text is escaped only when it holds a markup character.
 */
#include "core/ttml/ttml_text.h"

#include <optional>

#include "core/base/ascii.h"

namespace kestrum {
namespace {

// The value of `tts:ruby`, under any prefix; empty when there is none.
std::string_view RubyAttribute(std::span<const XmlAttribute> attributes) {
  constexpr std::string_view kRuby = "ruby";
  for (const XmlAttribute& attribute : attributes) {
    const std::string_view name = attribute.name;
    if (name.ends_with(kRuby) &&
        (name.size() == kRuby.size() || name[name.size() - kRuby.size() - 1] == ':')) {
      return attribute.value;
    }
  }
  return {};
}

bool IsBlanks(std::string_view text) {
  for (char c : text) {
    if (!IsBlank(c)) return false;
  }
  return true;
}

}  // namespace

void TtmlLine::StartElement(std::string_view local, std::span<const XmlAttribute> attributes,
                            bool shown) {
  // Counted before any return, ruby or not, since EndElement takes one off for every element.
  ++depth_;
  if (local != "span") return;
  const std::string_view value = RubyAttribute(attributes);
  if (value.empty()) return;
  std::optional<Role> role;
  if (value == "container" || value == "baseContainer") role = Role::kContainer;
  if (value == "base") role = Role::kBase;
  if (value == "text") role = Role::kText;
  if (value == "textContainer") role = Role::kTextContainer;
  if (value == "delimiter") role = Role::kDelimiter;
  // An unknown value is not pushed, so its span behaves as a plain one.
  if (!role) return;
  // A text inside a text container shares the container's parentheses.
  const bool parenthesis =
      shown && (*role == Role::kTextContainer || (*role == Role::kText && textContainers_ == 0));
  if (parenthesis) line_.Add("(");
  if (*role == Role::kTextContainer) ++textContainers_;
  if (*role == Role::kDelimiter) ++delimiters_;
  ruby_.push_back({depth_, *role, parenthesis});
}

void TtmlLine::EndElement() {
  if (!ruby_.empty() && ruby_.back().depth == depth_) {
    const Open open = ruby_.back();
    ruby_.pop_back();
    if (open.parenthesis) line_.Add(")");
    if (open.role == Role::kTextContainer) --textContainers_;
    if (open.role == Role::kDelimiter) --delimiters_;
  }
  --depth_;
}

void TtmlLine::AddRewritten(std::string_view text) {
  if (delimiters_ > 0 || (InContainer() && IsBlanks(text))) return;
  if (!HoldsMarkupCharacters(text)) return line_.Add(text);
  escaped_.clear();
  AppendDecodedTextAsSrt(text, escaped_);
  line_.Add(escaped_);
}

// True only while the innermost open element is itself the container: a plain span within it lies
// one deeper, so blanks there are not dropped as layout.
bool TtmlLine::InContainer() const {
  if (ruby_.empty() || ruby_.back().depth != depth_) return false;
  const Role role = ruby_.back().role;
  return role == Role::kContainer || role == Role::kTextContainer;
}

}  // namespace kestrum
