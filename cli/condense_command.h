// kestrum-condense: merges SRT files from the command line.
//
//   kestrum-condense [-t MINUTES] [-e ENCODING] [-o OUTPUT] FILE...
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kestrum {

/// Runs the command with `args` (program name excluded), writing reports to
/// `out` and problems to `err`. Returns 0 when every file was written, 1
/// when any failed, 2 for a usage error.
int RunCondenseCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kestrum
