/*
 * Keeps an error's text in a shared, unchanging record; Explain() swaps in a new one, so earlier
 * copies stay as they were.
 */
#include "core/base/errors.h"

#include <utility>

namespace kestrum {

Error::Error(const std::string& message)
    : std::runtime_error(message), details_(std::make_shared<Details>(Details{message, 0, {}})) {}

void Error::Explain(std::int64_t line, std::string explanation) {
  details_ = std::make_shared<Details>(Details{details_->message, line, std::move(explanation)});
}

}  // namespace kestrum
