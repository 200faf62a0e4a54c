/*
 * Flattens the table of source formats into text lists. The public functions gather string views
 * from every format, in table order, and pass them to one joining helper that drops repeats.
 * WriteFormatLists prints those lists and then goes over the table once more for a line per
 * format.
 */
#include "cli/format_lists.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "core/condense/source_format.h"

namespace kestrum {
namespace {

// `items` in order, each once, each with `before` and `after`, joined.
std::string JoinOnce(const std::vector<std::string_view>& items, std::string_view before,
                     std::string_view after, std::string_view between) {
  std::vector<std::string_view> seen;
  std::string joined;
  for (std::string_view item : items) {
    if (std::ranges::find(seen, item) != seen.end()) continue;
    // The separator depends on `seen`, not on the loop position, so a skipped repeat leaves no
    // doubled separator.
    if (!seen.empty()) joined += between;
    seen.push_back(item);
    joined.append(before).append(item).append(after);
  }
  return joined;
}

template <typename Field>
std::vector<std::string_view> Gathered(Field field) {
  std::vector<std::string_view> items;
  for (const SourceFormatInfo& format : SourceFormats()) {
    // `field` returns by value, so it has to give a view such as a span: an owning container would
    // be gone before the next line reads it.
    const std::span<const std::string_view> some = field(format);
    items.insert(items.end(), some.begin(), some.end());
  }
  return items;
}

std::string Extensions(std::span<const std::string_view> extensions) {
  return JoinOnce({extensions.begin(), extensions.end()}, ".", "", " ");
}

}  // namespace

std::string DesktopMimeTypes() {
  return JoinOnce(Gathered([](const auto& format) { return format.openWith.mimeTypes; }), "", ";",
                  "");
}

std::string DesktopFormatKeywords() {
  std::vector<std::string_view> names;
  for (const SourceFormatInfo& format : SourceFormats()) {
    // A local view is shortened below; the stored pieces still point at the table's text.
    // "ASS/SSA" gives "ASS" from the loop and "SSA" after it.
    std::string_view name = format.name;
    for (std::size_t slash = name.find('/'); slash != std::string_view::npos;
         slash = name.find('/')) {
      names.push_back(name.substr(0, slash));
      name.remove_prefix(slash + 1);
    }
    names.push_back(name);
  }
  return JoinOnce(names, "", ";", "");
}

std::string OpenWithExtensions() {
  return Extensions(Gathered([](const auto& format) { return format.openWith.extensions; }));
}

std::string ReadExtensions() {
  return Extensions(Gathered([](const auto& format) { return format.extensions; }));
}

void WriteFormatLists(std::ostream& out) {
  out << "mime-types=" << DesktopMimeTypes() << '\n'
      << "keywords=" << DesktopFormatKeywords() << '\n'
      << "open-with=" << OpenWithExtensions() << '\n'
      << "extensions=" << ReadExtensions() << '\n';
  for (const SourceFormatInfo& format : SourceFormats()) {
    // Repeats are dropped within one format only, so an extension shared by two formats appears on
    // both lines.
    out << "format=" << format.filterCaption << '|' << Extensions(format.extensions) << '\n';
  }
}

}  // namespace kestrum
