// A save in another process, to be ended at any moment: on POSIX a forked
// child, on Windows the save_child program beside the tests.
#pragma once

#include <string>

#include "core/source/line_list.h"

namespace kestrum::testing {

/// The lines the saving process writes: large enough that a save takes a
/// while, so that kills land before, during and after the write.
inline LineList LinesToSave() {
  LineList list;
  for (int i = 0; i < 200000; ++i) list.Add("new cue text number " + std::to_string(i));
  return list;
}

}  // namespace kestrum::testing
