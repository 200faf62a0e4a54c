#include "ui/error_text.h"

#include "core/base/unicode.h"
#include "core/source/encoding.h"
#include "core/srt/cue_errors.h"

namespace kestrum {
namespace {

// The window reads in the encoding chosen under Encoding.
QString Advice(const EncodingError& error) {
  switch (error.Remedy()) {
    case EncodingRemedy::kNameItsEncoding:
      if (error.LooksLike() != nullptr) {
        return QStringLiteral("Save it as UTF-8 in a text editor. It looks like ") +
               QString::fromStdString(ReadableName(*error.LooksLike())) +
               QStringLiteral(": choose it, or Automatic, under Encoding and open the file again.");
      }
      return QStringLiteral(
          "Save it as UTF-8 in a text editor, or choose the encoding it is saved in, or "
          "Automatic, under Encoding and open the file again.");
    case EncodingRemedy::kNameALikelyOne:
      return QStringLiteral(
          "Choose its encoding under Encoding and open the file again, or save it as UTF-8 in a "
          "text editor.");
    case EncodingRemedy::kNameAnother:
      return QStringLiteral(
          "Choose the encoding it is saved in under Encoding and open the file again, or save it "
          "as UTF-8 in a text editor.");
    case EncodingRemedy::kNone:
      break;
  }
  return QStringLiteral("Save it as UTF-8 in a text editor.");
}

}  // namespace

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

QString ErrorExplanation(const Error& error) {
  QString explanation = QString::fromStdString(NulsShown(error.Explanation()));
  if (RepairReads(error)) {
    return explanation + QStringLiteral(
                             " Repair reads this file: tick Repair damaged files under Settings "
                             "and open it again.");
  }
  const auto* encodingError = dynamic_cast<const EncodingError*>(&error);
  if (encodingError == nullptr) return explanation;
  return explanation + u' ' + Advice(*encodingError);
}

}  // namespace kestrum
