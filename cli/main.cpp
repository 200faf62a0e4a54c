#include <iostream>

#include "cli/condense_command.h"
#include "core/platform.h"

int main(int argc, char** argv) {
  kestrum::platform::PrepareProcess();
  return kestrum::RunCondenseCommand(kestrum::platform::Arguments(argc, argv), std::cout,
                                     std::cerr);
}
