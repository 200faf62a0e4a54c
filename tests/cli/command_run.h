// Runs the command line inside the test, its streams caught as text.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/condense_command.h"

namespace kestrum::testing {

/// What one run of the command line came to.
struct CommandRun {
  int status;
  std::string out;
  std::string err;
};

/// Runs `kestrum-condense` with `args`, `input` on its standard input.
inline CommandRun Condense(const std::vector<std::string>& args, std::string_view input = {}) {
  std::istringstream in{std::string(input)};
  std::ostringstream out, err;
  int binary = 0;
  const int status = RunCondenseCommand(args, {in, out, err, [&binary] { ++binary; }});
  // Standard output is switched to binary once, before the first write.
  if (binary > 1) ADD_FAILURE() << "standard output made binary " << binary << " times";
  return {status, out.str(), err.str()};
}

}  // namespace kestrum::testing
