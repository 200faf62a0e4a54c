#include "ui/error_text.h"

namespace kestrum {

QString ErrorText(const QString& message) {
  if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
  return message;
}

QString DisplayedText(std::string_view text) {
  QString shown = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  shown.replace(QChar(u'\0'), QChar(0x2400));
  return shown;
}

QString SourceErrorDetails(const QString& fileName, std::int64_t line, const QString& explanation) {
  if (line == 0 && explanation.isEmpty()) return {};
  QString where = fileName;
  if (line > 0) where += QStringLiteral(", line ") + QString::number(line);
  return explanation.isEmpty() ? where : where + QStringLiteral("\n\n") + explanation;
}

}  // namespace kestrum
