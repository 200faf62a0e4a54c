// The text the standard error display shows for an error's message.
#pragma once

#include <QString>

namespace kestrum {

/// `message` with a full stop appended when its last character's code lies
/// above that of "." (after a letter or digit, not after ")" or ".").
QString ErrorText(const QString& message);

}  // namespace kestrum
