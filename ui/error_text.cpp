#include "error_text.h"

namespace kestrum {

QString ErrorText(const QString& message) {
  if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
  return message;
}

}  // namespace kestrum
