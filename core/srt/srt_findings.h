// What a reading of an SRT file found out of the usual layout: what the
// repairing reading mended, and what the plain reading takes without an
// error but reads wrongly. Each kind is told once per file, with its first
// line and how many more there are.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/merge/source_merge.h"

namespace kestrum {

enum class SrtFinding : std::uint8_t {
  // Mended by the repairing reading.
  kPreamble,          // lines before the first cue
  kBlankLineInText,   // a blank line inside a cue's text
  kCueWithoutNumber,  // a time line right after a blank line
  kMissingBlankLine,  // a cue that starts inside the text of the one before
  kTextForNumber,     // text where a cue number was expected
  kCueWithoutTime,    // a number line followed by text
  kTimeFields,        // fields of other lengths
  kTimeSeparators,    // other separators or arrows
  kNegativeTime,      // a time with a minus sign
  kFileEndsInCue,     // a number line alone at the end
  kOutOfOrder,        // a cue that starts before the one above it
  kStartUnread,       // a start time that does not read at all
  // Read without an error, but wrongly, by the plain reading.
  kTimeLineInText,
  kNoCueNumbers,
  kNumberLineIsText,
  kStartsBeforeAbove,
  kTimesByPlace,
  // Copied into the result as written, where the repairing reading writes
  // standard times.
  kDotBeforeMilliseconds,
  kNoMilliseconds,
  kShortMilliseconds,
};
inline constexpr std::size_t kSrtFindingKinds = 20;

/// Whether the repairing reading mends what `kind` names (else the plain
/// reading warns of it).
bool IsRepair(SrtFinding kind);

struct FindingPlace {
  SrtFinding kind;
  std::int64_t line;
};

/// Gathers the findings of one reading.
class SrtFindings {
 public:
  /// Places kept for showing, in the order found.
  static constexpr std::size_t kShownPlaces = 20;

  void Note(SrtFinding kind, std::int64_t line);

  /// The text of a finding of `kind`: "repaired: a blank line inside a
  /// cue's text" and, where `count` is above 1, " (and 6 more)".
  std::string Text(SrtFinding kind) const;

  /// How many places of `kind` were found, and the line of the first.
  std::int64_t Count(SrtFinding kind) const { return kinds_[static_cast<std::size_t>(kind)].count; }
  std::int64_t FirstLine(SrtFinding kind) const {
    return kinds_[static_cast<std::size_t>(kind)].first;
  }

  /// One note per kind found, at its first line, in the order of the kinds.
  std::vector<ReadWarning> Warnings() const;
  /// The first kShownPlaces places found, each with its text.
  std::vector<ReadWarning> Places() const;
  /// How many places the repairing reading mended.
  std::int64_t Repaired() const;
  bool Empty() const { return places_.empty(); }

  /// Keeps the last finding at or before `line` that lies in the cue
  /// around it; for explaining an error on that line.
  void Watch(std::int64_t line) { watch_ = line; }
  /// A cue starts on `line` (its number line, or its time line).
  void CueAt(std::int64_t line) {
    if (line <= watch_) lastCue_ = line;
  }
  /// The finding Watch() asked for, if any.
  std::optional<FindingPlace> Watched() const;

 private:
  // The text of a finding of `kind` without its count of more.
  std::string Describe(SrtFinding kind) const;

  struct Kind {
    std::int64_t first = 0;
    std::int64_t count = 0;
  };
  std::array<Kind, kSrtFindingKinds> kinds_{};
  std::vector<FindingPlace> places_;
  std::int64_t watch_ = 0;
  std::int64_t lastCue_ = 0;
  std::optional<FindingPlace> watched_;
};

}  // namespace kestrum
