// Text as a JSON string, whatever bytes it holds.
#pragma once

#include <string>
#include <string_view>

namespace kestrum {

/// Appends `text` to `out` as a JSON string, quotes included: '"', '\' and
/// control characters escaped; well-formed UTF-8 as it is; a surrogate that
/// bad input left encoded on its own, and any other byte that is not UTF-8,
/// as U+FFFD, which strict parsers take where they refuse a lone surrogate.
/// The result is valid JSON for any bytes.
void AppendJsonString(std::string_view text, std::string& out);

/// The same without the quotes: what stands between them.
void AppendJsonEscaped(std::string_view text, std::string& out);

}  // namespace kestrum
