// The Windows API for the tests that call it, without the macros of
// windows.h that clash with the standard library (min, max) and without
// what no test uses.
#pragma once

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX  // the C++ library defines it on MinGW
#define NOMINMAX
#endif
#include <windows.h>
