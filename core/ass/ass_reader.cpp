#include "core/ass/ass_reader.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ass/ass_text.h"
#include "core/base/ascii.h"
#include "core/base/errors.h"
#include "core/base/page_allocator.h"
#include "core/merge/cue_feed.h"
#include "core/merge/cue_merger.h"
#include "core/merge/start_order.h"
#include "core/source/first_line.h"
#include "core/text/clock_time.h"
#include "core/text/text_helpers.h"

namespace kestrum {
namespace {

// `line` starts with `key` ("Dialogue:") in any case; `rest` is what follows.
bool StartsWithKey(std::string_view line, std::string_view key, std::string_view& rest) {
  if (line.size() < key.size() || !SameIgnoringAsciiCase(line.substr(0, key.size()), key)) {
    return false;
  }
  rest = line.substr(key.size());
  return true;
}

std::optional<std::string_view> SectionName(std::string_view line) {
  if (line.size() < 2 || line.front() != '[' || line.back() != ']') return std::nullopt;
  return line.substr(1, line.size() - 2);
}

// The sections a script may hold. Inside [Fonts] and [Graphics] only these
// end the section: their encoded lines may start with "[" too.
constexpr std::array<std::string_view, 9> kKnownSections = {
    "Script Info",      "V4 Styles", "V4+ Styles", "V4++ Styles",
    "Events",           "Fonts",     "Graphics",   "Aegisub Project Garbage",
    "Aegisub Extradata"};

bool IsKnownSection(std::string_view name) {
  return std::ranges::any_of(kKnownSections, [name](std::string_view known) {
    return SameIgnoringAsciiCase(name, known);
  });
}

bool IsEncodedSection(std::string_view name) {
  return SameIgnoringAsciiCase(name, "Fonts") || SameIgnoringAsciiCase(name, "Graphics");
}

// Where the fields of a Dialogue line lie, from a Format line.
struct FieldOrder {
  std::size_t count = 10;
  std::size_t start = 1;
  std::size_t end = 2;
  std::size_t text = 9;
};

std::optional<FieldOrder> ReadFormat(std::string_view fields) {
  constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
  FieldOrder order{0, kNone, kNone, kNone};
  for (;;) {
    const std::size_t comma = fields.find(',');
    const std::string_view name = TrimBlanks(fields.substr(0, comma));
    if (SameIgnoringAsciiCase(name, "Start")) order.start = order.count;
    if (SameIgnoringAsciiCase(name, "End")) order.end = order.count;
    if (SameIgnoringAsciiCase(name, "Text")) order.text = order.count;
    ++order.count;
    if (comma == std::string_view::npos) break;
    fields.remove_prefix(comma + 1);
  }
  if (order.start == kNone || order.end == kNone || order.text == kNone) return std::nullopt;
  return order;
}

[[noreturn]] void ThrowBadFormat(std::int64_t line, std::string_view formatLine) {
  FormatError error("The Format line of [Events] lacks Start, End or Text");
  error.Explain(line, "Read: \"" + std::string(formatLine) +
                          "\". The Format line names the fields of each Dialogue line in "
                          "order, such as Format: Layer, Start, End, Style, Name, MarginL, "
                          "MarginR, MarginV, Effect, Text.");
  throw error;
}

[[noreturn]] void ThrowNoEvents(std::int64_t lines) {
  FormatError error("Missing [Events] section");
  error.Explain(lines == 0 ? 0 : 1,
                "An ASS or SSA file holds its subtitles as Dialogue lines under a line "
                "[Events]; this file has no such line.");
  throw error;
}

// A Dialogue line: first its fields as written, then, once read, its times
// and its Text field.
struct Event {
  Milliseconds start = 0;
  Milliseconds end = 0;
  std::int64_t line = 0;
  std::string_view text;
};

// What the events section held: the Dialogue lines and the Format line
// that counts, the last one.
struct EventLines {
  bool sectionSeen = false;
  std::vector<Event, PageAllocator<Event>> events;
  std::optional<std::pair<std::int64_t, std::string_view>> format;
};

EventLines CollectEventLines(const LineList& source) {
  EventLines found;
  // A film's events, reserved for at most one per line: room never used is
  // never touched, and the events are never moved as they grow.
  found.events.reserve(static_cast<std::size_t>(source.Count()));
  bool inEvents = false;
  bool inEncoded = false;
  for (LineList::Reader lines(source); !lines.AtEnd();) {
    const std::string_view line = TrimBlanks(lines.Next());
    if (line.empty()) continue;
    if (line.front() == '[') {
      if (const auto name = SectionName(line); name && (!inEncoded || IsKnownSection(*name))) {
        inEvents = SameIgnoringAsciiCase(*name, "Events");
        inEncoded = IsEncodedSection(*name);
        found.sectionSeen |= inEvents;
        continue;
      }
    }
    if (!inEvents) continue;
    std::string_view rest;
    if (StartsWithKey(line, "Dialogue:", rest)) {
      found.events.push_back({0, 0, lines.Index(), rest});
    } else if (StartsWithKey(line, "Format:", rest)) {
      found.format = {lines.Index(), line};
    }
  }
  return found;
}

// Splits the fields of a Dialogue line at its first `count` - 1 commas, in
// one pass: the last field is the rest of the line, commas and all. False
// when the line has fewer fields.
bool SplitFields(std::string_view line, std::size_t count, std::vector<std::string_view>& fields) {
  fields.clear();
  std::size_t begin = 0;
  for (std::size_t i = 0; i < line.size() && fields.size() + 1 < count; ++i) {
    if (line[i] != ',') continue;
    fields.push_back(line.substr(begin, i - begin));
    begin = i + 1;
  }
  if (fields.size() + 1 < count) return false;
  fields.push_back(line.substr(begin));
  return true;
}

// Reads the fields of `event` in place, `fields` being room for them; the
// reason it cannot be read otherwise.
std::optional<std::string> ReadEvent(Event& event, const FieldOrder& order,
                                     std::vector<std::string_view>& fields) {
  if (!SplitFields(event.text, order.count, fields)) {
    return "skipped an event with fewer fields than its Format line names: \"Dialogue:" +
           std::string(event.text) + "\"";
  }
  const std::string_view start = fields[order.start];
  const std::string_view end = fields[order.end];
  const auto startTime = ParseClockTime(start);
  const auto endTime = ParseClockTime(end);
  if (!startTime || !endTime) {
    return "skipped an event whose " + std::string(startTime ? "end" : "start") +
           " time is not valid: \"" + std::string(TrimBlanks(startTime ? end : start)) + "\"";
  }
  event.start = startTime->ms;
  event.end = endTime->ms;
  event.text = fields[order.text];
  return std::nullopt;
}

// Feeds the events to the merge, each as its lines.
class EventFeed {
 public:
  explicit EventFeed(CueFeed& feed) : feed_(feed) {}

  void Add(const Event& event) {
    lines_.clear();
    const bool lasting = AppendAssLines(event.text, scratch_, lines_);
    // An event left without text (a drawing, an empty line) is no cue.
    if (!lines_.empty()) feed_.Cue({event.start, event.end}, lines_, lasting);
  }

 private:
  CueFeed& feed_;
  std::string scratch_;
  std::vector<std::string_view> lines_;
};

constexpr std::string_view kEventHint =
    "A Dialogue line looks like Dialogue: 0,0:00:01.00,0:00:03.50,Default,,0,0,0,,Text, its "
    "fields in the order of the Format line of [Events].";

}  // namespace

bool ReadsAsAss(const LineList& source) {
  LineList::Reader lines(source);
  return SameIgnoringAsciiCase(FirstLineNotBlank(lines), "[Script Info]");
}

SourceMerge CondenseAss(const LineList& source, BlockSink& sink, const MergeSettings& settings,
                        const ReadSettings&) {
  EventLines found = CollectEventLines(source);
  if (!found.sectionSeen) ThrowNoEvents(source.Count());
  FieldOrder order;
  if (found.format) {
    const auto read = ReadFormat(found.format->second.substr(found.format->second.find(':') + 1));
    if (!read) ThrowBadFormat(found.format->first, found.format->second);
    order = *read;
  }
  SourceMerge merge;
  auto& events = found.events;
  std::size_t kept = 0;
  std::vector<std::string_view> fields;
  StartOrder startOrder;
  for (Event& event : events) {
    if (std::optional<std::string> reason = ReadEvent(event, order, fields)) {
      merge.skipped.push_back({event.line, std::move(*reason)});
    } else {
      startOrder.Note(event.start, event.line);
      events[kept++] = event;
    }
  }
  events.resize(kept);
  startOrder.Sort(events, &Event::start);
  WarnSorted(startOrder.FirstLate(), "events", merge.warnings);
  CueMerger merger(sink, settings, static_cast<std::size_t>(source.Count()));
  CueFeed feed(merger);
  EventFeed eventFeed(feed);
  for (const Event& event : events) eventFeed.Add(event);
  // Events without text give no cue either: the file is refused for the
  // events it skipped all the same.
  if (feed.Cues() == 0 && !merge.skipped.empty()) {
    ThrowNothingRead(merge.skipped.front(), merge.skipped.size(), "event", kEventHint);
  }
  merge.counts = feed.Finish();
  return merge;
}

}  // namespace kestrum
