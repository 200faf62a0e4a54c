#include "ui/output_choice.h"

#include <algorithm>
#include <array>

namespace kestrum {
namespace {

struct SaveFilterEntry {
  const char* caption;
  const char* pattern;
  OutputFormat format;
};

constexpr std::array kSaveFilters = {
    SaveFilterEntry{"srt-file", "*.srt", OutputFormat::kSrt},
    SaveFilterEntry{"Text", "*.txt", OutputFormat::kTxt},
    SaveFilterEntry{"Markdown", "*.md", OutputFormat::kMarkdown},
    SaveFilterEntry{"Chapters", "*.txt", OutputFormat::kChapters},
    SaveFilterEntry{"FFmpeg chapters", "*.ffmetadata", OutputFormat::kFfmetadata},
    SaveFilterEntry{"All files", "*.*", OutputFormat::kSrt},
};

QString Caption(OutputFormat format) {
  switch (format) {
    case OutputFormat::kSrt:
      return QStringLiteral("SRT");
    case OutputFormat::kTxt:
      return QStringLiteral("Text");
    case OutputFormat::kMarkdown:
      return QStringLiteral("Markdown");
    case OutputFormat::kChapters:
      return QStringLiteral("Chapters");
    case OutputFormat::kFfmetadata:
      return QStringLiteral("FFmpeg chapters");
  }
  return {};
}

}  // namespace

QString SaveFilter() {
  QStringList parts;
  for (const SaveFilterEntry& entry : kSaveFilters) {
    parts << QString::fromUtf8(entry.caption) << QString::fromUtf8(entry.pattern);
  }
  return parts.join(u'|');
}

OutputFormat FormatOfSaveFilter(int index) {
  if (index < 0 || index >= static_cast<int>(kSaveFilters.size())) return OutputFormat::kSrt;
  return kSaveFilters[static_cast<std::size_t>(index)].format;
}

QStringList WriteAsCaptions() {
  QStringList captions;
  for (const OutputFormatInfo& info : OutputFormats()) captions << Caption(info.format);
  return captions;
}

QString RenamedFor(const QString& fileName, OutputFormat format) {
  // The longest first: ".chapters.txt" before ".txt".
  std::vector<QString> extensions;
  for (const OutputFormatInfo& info : OutputFormats()) {
    extensions.push_back(
        QString::fromUtf8(info.extension.data(), static_cast<qsizetype>(info.extension.size())));
  }
  std::ranges::sort(extensions,
                    [](const QString& a, const QString& b) { return a.size() > b.size(); });
  for (const QString& extension : extensions) {
    if (fileName.endsWith(extension, Qt::CaseInsensitive)) {
      const std::string_view wanted = InfoOf(format).extension;
      return fileName.chopped(extension.size()) +
             QString::fromUtf8(wanted.data(), static_cast<qsizetype>(wanted.size()));
    }
  }
  return fileName;
}

}  // namespace kestrum
