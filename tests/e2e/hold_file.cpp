// Holds a file open for writing, sharing it with nobody, as an editor or a
// player of another program may: "hold_file FILE RELEASE" opens FILE, writes
// RELEASE.held once it holds it, and lets go when RELEASE appears (or after
// a minute), so a test can show what the window says meanwhile.
#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) return 2;
  HANDLE file = CreateFileW(argv[1], GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  const std::wstring release = argv[2];
  HANDLE held = CreateFileW((release + L".held").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  CloseHandle(held);
  for (int waited = 0; waited < 600; ++waited) {
    if (GetFileAttributesW(release.c_str()) != INVALID_FILE_ATTRIBUTES) break;
    Sleep(100);
  }
  CloseHandle(file);
  return 0;
}
