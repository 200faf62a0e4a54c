/*
 * Prepares the process and standard input, then hands the arguments and standard streams to the
 * condense command, whose result becomes the exit code.
 */
#include <iostream>

#include "cli/condense_command.h"
#include "core/base/platform.h"

int main(int argc, char** argv) {
  kestrum::platform::PrepareProcess();
  kestrum::platform::MakeStandardInputBinary();
  return kestrum::RunCondenseCommand(
      kestrum::platform::Arguments(argc, argv),
      {std::cin, std::cout, std::cerr, [] { kestrum::platform::MakeStandardOutputBinary(); },
       [](const kestrum::platform::ReadProgress& progress) {
         return kestrum::platform::ReadStandardInput(progress);
       }});
}
