// The texts the standard error display shows for an error.
#pragma once

#include <QString>
#include <cstdint>

#include "core/base/errors.h"

namespace kestrum {

/// `message` with a full stop appended when its last character's code lies
/// above that of "." (after a letter or digit, not after ")" or ".").
QString ErrorText(const QString& message);

/// When a file is read again after a choice under Settings.
enum class ReadAgain {
  kAtOnce,        ///< the one file shown: as soon as the choice is made
  kOnCondensing,  ///< a batch: when it is condensed again
};

/// What `error` means where it lies and, for a file that could not be
/// decoded or that the repairing reading reads, what to do about it in this
/// window (a NUL shown as ␀).
QString ErrorExplanation(const Error& error, ReadAgain readAgain);

/// The error box's smaller text under the message, for an error on line
/// `line` (0: none) of the source `fileName`: the file's name and the line,
/// then `explanation`. Empty when the error has neither line nor explanation.
QString SourceErrorDetails(const QString& fileName, std::int64_t line, const QString& explanation);

}  // namespace kestrum
