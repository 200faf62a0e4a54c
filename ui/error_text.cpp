/*
 * Puts together the wording of the error box from an error's parts. ErrorExplanation takes the
 * error's own explanation and adds one of two endings, the hint to tick the repair setting or the
 * advice on encodings, or none. Wherever the ending offers a choice under Settings, AfterChoosing
 * completes the sentence. SourceErrorDetails sets the file's name and line above the finished
 * explanation, so it is called last. The functions keep no state.
 */
#include "ui/error_text.h"

#include "core/base/unicode.h"
#include "core/source/encoding.h"
#include "core/srt/cue_errors.h"

namespace kestrum {
namespace {

// What follows a choice under Settings: a file shown is read again at once
// in the way chosen; a batch is read again when it is condensed.
QString AfterChoosing(ReadAgain readAgain) {
  // Both endings bring their own punctuation, so the text before them must stop without a space or
  // full stop: "under Encoding" becomes "under Encoding: the file is read again at once." or
  // "under Encoding and condense again."
  return readAgain == ReadAgain::kAtOnce ? QStringLiteral(": the file is read again at once.")
                                         : QStringLiteral(" and condense again.");
}

// The window reads in the encoding chosen under Encoding.
QString Advice(const EncodingError& error, ReadAgain readAgain) {
  switch (error.Remedy()) {
    case EncodingRemedy::kNameItsEncoding:
      // An error may ask for this remedy without having a likely encoding; the general advice
      // below then takes over.
      if (const Encoding* looksLike = error.LooksLike(); looksLike != nullptr) {
        const QString name = QString::fromStdString(ReadableName(*looksLike));
        // A mark or zero bytes tell a Unicode file for certain.
        if (looksLike->unitSize > 1) {
          return QStringLiteral("It is saved as ") + name +
                 QStringLiteral(": choose Automatic or ") + name +
                 QStringLiteral(" under Encoding") + AfterChoosing(readAgain);
        }
        // For one-byte units the name is only a likeness, so saving as UTF-8 comes first and the
        // encoding is offered as a second way.
        return QStringLiteral("Save it as UTF-8 in a text editor. It looks like ") + name +
               QStringLiteral(": choose it, or Automatic, under Encoding") +
               AfterChoosing(readAgain);
      }
      return QStringLiteral(
                 "Save it as UTF-8 in a text editor, or choose the encoding it is saved in, or "
                 "Automatic, under Encoding") +
             AfterChoosing(readAgain);
    case EncodingRemedy::kNameALikelyOne:
      return QStringLiteral(
                 "Save it as UTF-8 in a text editor, or choose its encoding under "
                 "Encoding") +
             AfterChoosing(readAgain);
    case EncodingRemedy::kNameAnother:
      return QStringLiteral(
                 "Save it as UTF-8 in a text editor, or choose the encoding it is saved in under "
                 "Encoding") +
             AfterChoosing(readAgain);
    case EncodingRemedy::kNone:
      break;
  }
  return QStringLiteral("Save it as UTF-8 in a text editor.");
}

}  // namespace

QString ErrorText(const QString& message) {
  // The empty test must come first, as back() needs at least one character.
  if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
  return message;
}

QString SourceErrorDetails(const QString& fileName, std::int64_t line, const QString& explanation) {
  if (line == 0 && explanation.isEmpty()) return {};
  QString where = fileName;
  if (line > 0) where += QStringLiteral(", line ") + QString::number(line);
  return explanation.isEmpty() ? where : where + QStringLiteral("\n\n") + explanation;
}

QString ErrorExplanation(const Error& error, ReadAgain readAgain) {
  QString explanation = QString::fromStdString(NulsShown(error.Explanation()));
  // Asked before the encoding test, so an encoding error that Repair can read gets this hint and
  // not the encoding advice.
  if (RepairReads(error)) {
    return explanation +
           QStringLiteral(" Repair reads this file. Tick Repair damaged files under Settings") +
           AfterChoosing(readAgain);
  }
  // The pointer form of the cast gives null for other kinds of error, which keep their explanation
  // as it is.
  const auto* encodingError = dynamic_cast<const EncodingError*>(&error);
  if (encodingError == nullptr) return explanation;
  return explanation + u' ' + Advice(*encodingError, readAgain);
}

}  // namespace kestrum
