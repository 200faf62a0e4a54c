// The texts the standard error display shows for an error.
#pragma once

#include <QString>
#include <cstdint>
#include <string_view>

namespace kestrum {

/// `message` with a full stop appended when its last character's code lies
/// above that of "." (after a letter or digit, not after ")" or ".").
QString ErrorText(const QString& message);

/// UTF-8 `text` as the error display shows it: a NUL becomes the symbol for
/// NUL (U+2400), so that it neither ends nor hides the rest.
QString DisplayedText(std::string_view text);

/// The error box's smaller text under the message, for an error on line
/// `line` (0: none) of the source `fileName`: the file's name and the line,
/// then `explanation`. Empty when the error has neither line nor explanation.
QString SourceErrorDetails(const QString& fileName, std::int64_t line, const QString& explanation);

}  // namespace kestrum
