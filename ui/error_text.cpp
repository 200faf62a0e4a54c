#include "ui/error_text.h"

namespace kestrum {

QString ErrorText(const QString& message) {
  if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
  return message;
}

QString SourceErrorDetails(const QString& fileName, std::int64_t line, const QString& explanation) {
  if (line == 0 && explanation.isEmpty()) return {};
  QString where = fileName;
  if (line > 0) where += QStringLiteral(", line ") + QString::number(line);
  return explanation.isEmpty() ? where : where + QStringLiteral("\n\n") + explanation;
}

}  // namespace kestrum
