// Subtitle text made plain for reading: what formats other than SRT write.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace kestrum {

/// Appends to `out` the `texts` joined by blanks, made plain: the tags
/// <i> <b> <u> <s> <font ...> and their closing tags removed (any case),
/// as are override blocks such as {\an8}; character references such as
/// &amp; and &#233; decoded as SRT text reads them (ReadSrtReference), each
/// once, so that the "&lt;" a reader wrote for a '<' that is text is a '<'
/// again; every run of blanks (code units at or below U+0020) one blank,
/// none at either end. Anything that only looks like a tag or a reference,
/// such as "a <b" or "&x;", stays.
void AppendCleanText(std::span<const std::string_view> texts, std::string& out);

/// The clean form of one text.
std::string CleanText(std::string_view text);

}  // namespace kestrum
