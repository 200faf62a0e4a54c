// The name a merged file is written under.
#pragma once

#include <string>
#include <string_view>

namespace kestrum {

/// The name of a merged file: `name` less its last four characters (normally
/// ".srt", but they are not looked at), plus "_10min.srt" whatever the
/// threshold, trimmed. Works on bare names and full paths alike.
std::string MakeOutputName(std::string_view name);

}  // namespace kestrum
