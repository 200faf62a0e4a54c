/*
 * Compares files by the identity the system gives them, so that one file under two names still
 * counts as one. The sources are identified once, in the constructor; a run then calls CheckFree
 * before it writes a result and Add after, which builds the list the next CheckFree looks through.
 */
#include "core/output/overwrite_guard.h"

#include <algorithm>

#include "core/base/errors.h"

namespace kestrum {

OverwriteGuard::OverwriteGuard(std::span<const std::string> sources) {
  sources_.reserve(sources.size());
  for (const std::string& source : sources) sources_.push_back(PlaceOf(source));
}

OverwriteGuard::Place OverwriteGuard::PlaceOf(const std::string& path) {
  Place place{platform::IdentifyFile(path), {}};
  if (!place.identity) place.absolute = platform::AbsolutePath(path);
  return place;
}

// Two existing files are one when the system says so; a name that names no
// file yet can only meet another such name, written the same way.
bool OverwriteGuard::Same(const Place& a, const Place& b) {
  // When just one of the two has an identity the optionals differ, so an existing file never
  // equals a missing one.
  if (a.identity || b.identity) return a.identity == b.identity;
  return a.absolute == b.absolute;
}

bool OverwriteGuard::IsSource(const std::string& path) const {
  const Place place = PlaceOf(path);
  return std::ranges::any_of(sources_,
                             [&place](const Place& source) { return Same(source, place); });
}

void OverwriteGuard::CheckFree(const std::string& output) const {
  if (IsSource(output))
    throw SameOutputError("would overwrite " + output + ", a source of this run");
  const std::optional<platform::FileIdentity> identity = platform::IdentifyFile(output);
  // A file that does not exist yet replaces no earlier result.
  if (!identity) return;
  for (const Written& written : written_) {
    if (written.identity == *identity) {
      throw SameOutputError("would overwrite " + written.output + ", written for " +
                            written.source);
    }
  }
}

void OverwriteGuard::Add(const std::string& output, const std::string& source) {
  // Identity needs the file to exist: called before a new result is written, this would note
  // nothing.
  if (auto identity = platform::IdentifyFile(output)) {
    written_.push_back({*identity, output, source});
  }
}

}  // namespace kestrum
