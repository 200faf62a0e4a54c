// save_child TARGET: makes the lines the fault tests save, writes one byte
// to its standard output to say it is about to save, and saves them over
// TARGET, so that the test can end it with TerminateProcess at any moment.
#include <windows.h>

#include <cstdio>
#include <string>

#include "saving_child.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  int size = WideCharToMultiByte(CP_UTF8, 0, argv[1], -1, nullptr, 0, nullptr, nullptr);
  std::string target(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, argv[1], -1, target.data(), size, nullptr, nullptr);
  target.resize(static_cast<std::size_t>(size) - 1);
  const kestrum::LineList list = kestrum::testing::LinesToSave();
  std::fputc('1', stdout);
  std::fflush(stdout);
  list.SaveToFile(target);
  return 0;
}
