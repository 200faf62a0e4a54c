// OverwriteGuard: what one run (a batch of the window, a call of the command
// line) may write, so that a result never replaces a source of the run or a
// result the run wrote before.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/base/platform.h"

namespace kestrum {

class OverwriteGuard {
 public:
  /// A run that reads `sources`, as they are named; taken now, before any
  /// result is written.
  explicit OverwriteGuard(std::span<const std::string> sources);

  /// Whether `path` names one of the run's sources.
  bool IsSource(const std::string& path) const;

  /// Throws SameOutputError when writing `output` would replace a source of
  /// the run ("would overwrite OUTPUT, a source of this run") or a result
  /// written for an earlier source ("would overwrite OUTPUT, written for
  /// SOURCE").
  void CheckFree(const std::string& output) const;

  /// Notes that `output` now holds the result of `source`.
  void Add(const std::string& output, const std::string& source);

 private:
  // A file is told apart by its identity, however it is named; one that does
  // not exist (yet) by its absolute path.
  struct Place {
    std::optional<platform::FileIdentity> identity;
    std::string absolute;
  };
  static Place PlaceOf(const std::string& path);
  static bool Same(const Place& a, const Place& b);

  struct Written {
    platform::FileIdentity identity;
    std::string output;
    std::string source;
  };
  std::vector<Place> sources_;
  std::vector<Written> written_;
};

}  // namespace kestrum
