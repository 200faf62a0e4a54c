#include <iostream>

#include "condense_command.h"
#include "platform.h"

int main(int argc, char** argv) {
  kestrum::platform::PrepareProcess();
  return kestrum::RunCondenseCommand(kestrum::platform::Arguments(argc, argv), std::cout,
                                     std::cerr);
}
