/*
 * Builds the choices for writing from the table OutputFormats(). Save filters and captions follow
 * the table's order, so an index the user picks leads straight back to its entry, and reordering
 * one list alone would select the wrong format.
 */
#include "ui/output_choice.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

namespace kestrum {
namespace {

QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A dialog matches the last part of a name only: ".chapters.txt" is "*.txt".
QString FilterPattern(std::string_view extension) {
  // The extension must contain a dot: without one rfind() gives npos and substr() throws.
  return QStringLiteral("*") + FromView(extension.substr(extension.rfind('.')));
}

}  // namespace

QString SaveFilter() {
  QStringList parts;
  for (const OutputFormatInfo& info : OutputFormats()) {
    parts << FromView(info.filterCaption) << FilterPattern(info.extension);
  }
  // The last filter takes names of any kind, and writes SRT.
  parts << QStringLiteral("All files") << QStringLiteral("*.*");
  return parts.join(u'|');
}

OutputFormat FormatOfSaveFilter(int index) {
  const std::span<const OutputFormatInfo> formats = OutputFormats();
  // "All files" comes right after the last format, so its index equals the table's size and is
  // caught here, as is a negative index.
  if (index < 0 || index >= static_cast<int>(formats.size())) return OutputFormat::kSrt;
  return formats[static_cast<std::size_t>(index)].format;
}

QStringList WriteAsCaptions() {
  QStringList captions;
  for (const OutputFormatInfo& info : OutputFormats()) captions << FromView(info.caption);
  return captions;
}

QString RenamedFor(const QString& fileName, OutputFormat format) {
  // The longest first: ".chapters.txt" before ".txt".
  std::vector<QString> extensions;
  for (const OutputFormatInfo& info : OutputFormats()) {
    extensions.push_back(FromView(info.extension));
  }
  std::ranges::sort(extensions,
                    [](const QString& a, const QString& b) { return a.size() > b.size(); });
  // With ".chapters.txt" tried first, "film.chapters.txt" loses 13 characters and becomes
  // "film.md" for an extension of ".md"; trying ".txt" first would leave "film.chapters.md".
  for (const QString& extension : extensions) {
    if (fileName.endsWith(extension, Qt::CaseInsensitive)) {
      return fileName.chopped(extension.size()) + FromView(InfoOf(format).extension);
    }
  }
  return fileName;
}

}  // namespace kestrum
