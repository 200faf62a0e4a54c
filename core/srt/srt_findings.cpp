/*
 * Gathers findings as a reading notes them and turns them into texts. Noting updates a count and
 * first line per kind, a short list of places, and the finding nearest before a watched line. The
 * line to watch must be set before the reading starts, because findings and cue starts are
 * compared with it as they arrive. Warnings are then built from the counts, and places from the
 * list.
 */
#include "core/srt/srt_findings.h"

#include <string_view>

namespace kestrum {
namespace {

// Indexed by the value of SrtFinding, so the order must match its first enumerators. The length
// also divides the kinds: those past the end are not repairs.
constexpr std::string_view kRepairs[] = {
    "lines before the first cue, skipped",
    "a blank line inside a cue's text",
    "a cue without a number",
    "no blank line between two cues",
    "text where a cue number was expected, joined to the cue before",
    "a cue without a time line, its text joined to the cue before",
    "a time with fields of other lengths, read by value",
    "a time line with other separators or another arrow",
    "a negative time, read as 0",
    "a cue number alone at the end of the file, dropped",
    "cues out of order, sorted by start time",
    "a start time that does not read, taken from the cue before",
};

std::size_t IndexOf(SrtFinding kind) { return static_cast<std::size_t>(kind); }

}  // namespace

bool IsRepair(SrtFinding kind) { return IndexOf(kind) < std::size(kRepairs); }

void SrtFindings::Note(SrtFinding kind, std::int64_t line) {
  Kind& found = kinds_[IndexOf(kind)];
  if (found.count++ == 0) found.first = line;
  // Past the limit a place is dropped here but still counted above.
  if (places_.size() < kShownPlaces) places_.push_back({kind, line});
  // Where the cue order or the lines before the first cue are named, the
  // layout of the cue itself was fine.
  if (line <= watch_ && kind != SrtFinding::kOutOfOrder && kind != SrtFinding::kPreamble) {
    watched_ = FindingPlace{kind, line};
  }
}

std::optional<FindingPlace> SrtFindings::Watched() const {
  if (watched_ && watched_->line >= lastCue_) return watched_;
  return std::nullopt;
}

std::string SrtFindings::Describe(SrtFinding kind) const {
  switch (kind) {
    case SrtFinding::kTimeLineInText:
      return "a time line inside a cue's text: a blank line may be missing before it; --repair "
             "reads it as a new cue";
    case SrtFinding::kNoCueNumbers: {
      const std::int64_t count = kinds_[IndexOf(kind)].count;
      return std::to_string(count) + " time line" + (count == 1 ? "" : "s") +
             " but no cue numbers; --repair reads them";
    }
    case SrtFinding::kNumberLineIsText:
      return "text where a cue number was expected is left out; --repair keeps it";
    case SrtFinding::kTimesByPlace:
      return "a time line whose times are not where they are read, two digits each for hours, "
             "minutes and seconds; --repair reads them by value";
    case SrtFinding::kDotBeforeMilliseconds:
      return "a time with a full stop before its milliseconds (00:01:02.345) is copied as it "
             "is; --repair writes standard times";
    case SrtFinding::kNoMilliseconds:
      return "a time without milliseconds (00:01:02) is copied as it is; --repair writes "
             "standard times";
    case SrtFinding::kShortMilliseconds:
      return "a time with one or two digits of milliseconds (00:01:02,5) is copied as it is; "
             "--repair writes standard times";
    case SrtFinding::kStartsBeforeAbove:
      return "a cue that starts before the one above it; --repair sorts the cues by start time";
    default:
      // Every kind past the end of kRepairs needs its own case above, or this would index outside
      // the table.
      return "repaired: " + std::string(kRepairs[IndexOf(kind)]);
  }
}

std::string SrtFindings::Text(SrtFinding kind) const {
  const std::int64_t count = kinds_[IndexOf(kind)].count;
  std::string text = Describe(kind);
  // The count of time lines without numbers is the finding itself.
  if (count > 1 && kind != SrtFinding::kNoCueNumbers) {
    // The first place is the one shown, so a count of 3 gives "(and 2 more)".
    text += " (and " + std::to_string(count - 1) + " more)";
  }
  return text;
}

std::vector<ReadWarning> SrtFindings::Warnings() const {
  std::vector<ReadWarning> warnings;
  for (std::size_t i = 0; i < kSrtFindingKinds; ++i) {
    if (kinds_[i].count > 0) {
      warnings.push_back({kinds_[i].first, Text(static_cast<SrtFinding>(i))});
    }
  }
  return warnings;
}

std::vector<ReadWarning> SrtFindings::Places() const {
  std::vector<ReadWarning> places;
  places.reserve(places_.size());
  for (const FindingPlace& place : places_) {
    // Describe rather than Text, since a place stands for itself and needs no count of more.
    places.push_back({place.line, Describe(place.kind)});
  }
  return places;
}

std::int64_t SrtFindings::Repaired() const {
  std::int64_t repaired = 0;
  // Stops at the end of kRepairs, which leaves out the kinds the plain reading warns of.
  for (std::size_t i = 0; i < std::size(kRepairs); ++i) repaired += kinds_[i].count;
  return repaired;
}

}  // namespace kestrum
