// kestrum-format-lists: prints the lists the build writes the desktop entry
// and the installer's "Open with" list from (cmake/format-lists.cmake).
#include <iostream>

#include "cli/format_lists.h"

int main() {
  kestrum::WriteFormatLists(std::cout);
  return std::cout.good() ? 0 : 1;
}
