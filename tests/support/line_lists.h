// Helpers for tests that look at line lists as a whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/source/line_list.h"

namespace kestrum::testing {

/// Every line of `list`, in order.
inline std::vector<std::string> LinesOf(const LineList& list) {
  std::vector<std::string> lines;
  for (std::ptrdiff_t i = 0; i < list.Count(); ++i) lines.emplace_back(list[i]);
  return lines;
}

/// A list loaded from `bytes` as from a file.
inline LineList Loaded(std::string_view bytes) {
  LineList list;
  list.LoadFromBytes(bytes);
  return list;
}

}  // namespace kestrum::testing
