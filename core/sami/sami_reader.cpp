/*
 * Scans SAMI captions line by line with a small state machine and turns them into cues sorted by
 * start. SamiScanner keeps its state between lines, so tags and comments may run over line ends.
 * Finished text lines go into one shared list, and each cue is a range of that list. A cue stays
 * pending until the next usable SYNC gives its end, so the scanner must be fed the lines in file
 * order and then finished once. CondenseSami passes the sorted cues to the merge and adds a
 * warning about language classes left out.
 */
#include "core/sami/sami_reader.h"

#include <algorithm>
#include <charconv>

#include "core/base/ascii.h"
#include "core/base/errors.h"
#include "core/base/page_allocator.h"
#include "core/base/text_store.h"
#include "core/text/collapsed_line.h"
#include "core/text/entities.h"
#include "core/text/srt_time.h"

namespace kestrum {
namespace {

// Adding to `at` rather than subtracting the sizes keeps a text shorter than `word` from wrapping
// round: the loop just does not run.
bool ContainsIgnoringCase(std::string_view text, std::string_view word) {
  for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
    if (SameIgnoringAsciiCase(text.substr(at, word.size()), word)) return true;
  }
  return false;
}

// A tag's name, with '/' in front for a closing tag.
std::string_view TagName(std::string_view tag) {
  // A '/' ends the name except as its first character: "br/" gives "br", "/p" gives "/p".
  std::size_t end = 0;
  while (end < tag.size() && !IsBlank(tag[end]) && (tag[end] != '/' || end == 0)) ++end;
  return tag.substr(0, end);
}

// Where the next '<' or '&' from `at` lies, or the end of `line`.
std::size_t MarkupFrom(std::string_view line, std::size_t at) {
  const std::size_t tag = std::min(line.find('<', at), line.size());
  // '&' is looked for only before the '<' found, so the nearer one wins; npos is larger than `tag`
  // and loses to it.
  return std::min(line.substr(0, tag).find('&', at), tag);
}

// The value of attribute `name` in `tag`, quoted or not; empty when the tag
// has none.
std::string_view AttributeValue(std::string_view tag, std::string_view name) {
  std::size_t at = 0;
  while (at < tag.size() && !IsBlank(tag[at])) ++at;
  while (at < tag.size()) {
    while (at < tag.size() && (IsBlank(tag[at]) || tag[at] == '/')) ++at;
    std::size_t keyStart = at;
    while (at < tag.size() && !IsBlank(tag[at]) && tag[at] != '=') ++at;
    std::string_view key = tag.substr(keyStart, at - keyStart);
    while (at < tag.size() && IsBlank(tag[at])) ++at;
    // An attribute without a value is passed over; `at` already stands at the next one.
    if (at == tag.size() || tag[at] != '=') continue;
    ++at;
    while (at < tag.size() && IsBlank(tag[at])) ++at;
    std::size_t valueStart = at;
    std::size_t valueEnd = at;
    if (at < tag.size() && (tag[at] == '"' || tag[at] == '\'')) {
      const char quote = tag[at];
      valueStart = at + 1;
      valueEnd = tag.find(quote, valueStart);
      if (valueEnd == std::string_view::npos) valueEnd = tag.size();
      at = std::min(valueEnd + 1, tag.size());
    } else {
      while (at < tag.size() && !IsBlank(tag[at])) ++at;
      valueEnd = at;
    }
    if (SameIgnoringAsciiCase(key, name)) return tag.substr(valueStart, valueEnd - valueStart);
  }
  return {};
}

// A cue read: the SYNC that starts it and the next one, which ends it.
struct Cue {
  CueTimes times;
  // An index into the scanner's texts_; unlike a pointer it stays good when that list grows.
  std::size_t firstText = 0;
  std::size_t textCount = 0;
};

class SamiScanner {
 public:
  // Fewer cues than lines, and seldom more text lines: room reserved once
  // is never copied as the lists grow, and room never used is never touched.
  explicit SamiScanner(const LineList& source) : source_(source) {
    const auto lines = static_cast<std::size_t>(source.Count());
    texts_.reserve(lines);
    cues_.reserve(lines);
  }

  // Each step returns where to go on, always beyond `at`, so the loop ends. An empty line skips
  // the loop but still counts as a blank.
  void Scan(std::string_view line, std::int64_t number) {
    for (std::size_t at = 0; at < line.size();) {
      switch (state_) {
        case State::kComment:
          at = SkipComment(line, at);
          break;
        case State::kTag:
          at = ReadTag(line, at);
          break;
        case State::kText:
          at = ReadText(line, at, number);
          break;
      }
    }
    // A line end is a blank in text and inside a tag.
    if (state_ == State::kText) AddText(" ");
    if (state_ == State::kTag) tag_.push_back(' ');
  }

  SamiRead Finish(CueOutput& out) {
    // EndSync comes first: it moves the open line into texts_ and so into the count EndCue tests.
    // Passing the cue's own start gives the last cue no length.
    EndSync();
    EndCue(pending_.times.start);
    SortGathered(
        cues_, [](const Cue& cue) { return cue.times.start; }, order_, read_, "SYNC",
        "A cue starts at a SYNC whose start is a number of milliseconds: <SYNC Start=1000>.");
    for (const Cue& cue : cues_) {
      out.Cue(cue.times, std::span(texts_).subspan(cue.firstText, cue.textCount));
    }
    return std::move(read_);
  }

 private:
  enum class State { kText, kTag, kComment };

  std::size_t SkipComment(std::string_view line, std::size_t at) {
    std::size_t close = line.find("-->", at);
    if (close == std::string_view::npos) return line.size();
    state_ = State::kText;
    return close + 3;
  }

  std::size_t ReadTag(std::string_view line, std::size_t at) {
    std::size_t close = line.find('>', at);
    if (close == std::string_view::npos) {
      // The tag goes on in the next line: "<SYNC" and "Start=1000>" join as "SYNC Start=1000",
      // with the blank Scan adds.
      tag_.append(line.substr(at));
      return line.size();
    }
    state_ = State::kText;
    if (tag_.empty()) {
      // The usual tag, whole on its line, is read where it lies.
      HandleTag(line.substr(at, close - at));
    } else {
      tag_.append(line.substr(at, close - at));
      HandleTag(tag_);
      tag_.clear();
    }
    return close + 1;
  }

  std::size_t ReadText(std::string_view line, std::size_t at, std::int64_t number) {
    const std::size_t stop = MarkupFrom(line, at);
    if (inSync_ && classRead_) line_.AddLasting(line.substr(at, stop - at));
    if (stop == line.size()) return stop;
    if (line[stop] == '&') return stop + AddReference(line.substr(stop));
    // In "ab<!--c-->d" `stop` is 2, the comment is read from 6 and text goes on at 10.
    if (line.substr(stop).starts_with("<!--")) {
      state_ = State::kComment;
      return stop + 4;
    }
    state_ = State::kTag;
    // Kept for the messages: a SYNC closed lines later is still reported where its '<' stands.
    tagLine_ = number;
    return stop + 1;
  }

  std::size_t AddReference(std::string_view text) {
    // A no-break space is a blank here: a SYNC of "&nbsp;" holds no text. It
    // ends most SYNCs, so it is known without a look-up.
    constexpr std::string_view kNoBreakSpace = "&nbsp;";
    if (text.starts_with(kNoBreakSpace)) {
      AddText(" ");
      return kNoBreakSpace.size();
    }
    const CharacterReference reference = ReadCharacterReference(text);
    // No reference after all, as in "Q&A": the '&' is text and reading goes on right behind it.
    if (reference.length == 0) {
      AddText("&");
      return 1;
    }
    if (reference.code == 0xA0 && reference.second == 0) {  // "&#160;"
      AddText(" ");
    } else {
      reference_.clear();
      AppendReferenceAsSrt(reference, reference_);
      AddText(reference_);
    }
    return reference.length;
  }

  void AddText(std::string_view text) {
    if (inSync_ && classRead_) line_.Add(text);
  }

  // A tag not named here changes nothing, so "a<b>c" reads as the one word "ac".
  void HandleTag(std::string_view tag) {
    const std::string_view name = TagName(tag);
    const auto is = [name](std::string_view known) { return SameIgnoringAsciiCase(name, known); };
    if (is("sync")) {
      StartSync(AttributeValue(tag, "start"));
    } else if (is("p")) {
      EndLine();
      ChooseClass(AttributeValue(tag, "class"));
    } else if (is("br") || is("/p")) {
      EndLine();
    } else if (is("/sync") || is("/body") || is("/sami")) {
      // EndLine must come before the flag falls, as it drops text outside a SYNC. The cue itself
      // stays pending and lasts until the next usable SYNC.
      EndLine();
      inSync_ = false;
    }
  }

  // With ENCC first and KRCC later, KRCC text is left out and KRCC is listed once, whatever its
  // case. A class named outside a SYNC does not settle the language.
  void ChooseClass(std::string_view name) {
    if (name.empty() || !inSync_) {
      classRead_ = true;
      return;
    }
    if (read_.languageClass.empty()) read_.languageClass = name;
    classRead_ = SameIgnoringAsciiCase(name, read_.languageClass);
    if (!classRead_ && std::none_of(read_.otherClasses.begin(), read_.otherClasses.end(),
                                    [&](const std::string& other) {
                                      return SameIgnoringAsciiCase(other, name);
                                    })) {
      read_.otherClasses.emplace_back(name);
    }
  }

  void StartSync(std::string_view start) {
    EndSync();
    Milliseconds time = 0;
    auto [end, error] = std::from_chars(start.data(), start.data() + start.size(), time);
    // The whole value must be a number: "1000ms" stops at 'm' and is refused, as is an empty,
    // negative or overflowing one.
    if (start.empty() || error != std::errc() || end != start.data() + start.size() || time < 0) {
      std::string reason(1, '\'');
      reason.append(start).append("' is not a start in milliseconds");
      // The cue before stays pending: with starts 1000, x and 5000 it lasts from 1000 to 5000, and
      // the text after the bad SYNC is dropped.
      read_.skipped.push_back({tagLine_, std::move(reason)});
      return;
    }
    if (time > kLastLongTime) {
      read_.skipped.push_back({tagLine_, std::string(kPastLastLongTime)});
      return;
    }
    // The cue before must be kept before pending_ is overwritten. The new one begins at the end of
    // texts_, where EndLine will add its lines.
    EndCue(time);
    inSync_ = true;
    // Text ahead of the first P of a SYNC is read, whatever class the last SYNC ended in.
    classRead_ = true;
    pending_ = {{time, time}, texts_.size(), 0};
    pendingLine_ = tagLine_;
  }

  void EndSync() {
    EndLine();
    inSync_ = false;
  }

  // The SYNC read last ends where the next one, at `next`, starts; kept as a
  // cue when it holds text.
  void EndCue(Milliseconds next) {
    if (pending_.textCount == 0) return;
    // A SYNC out of order gives no negative length: start 5000 and next 3000 end at 5000.
    pending_.times.end = std::max(pending_.times.start, next);
    order_.Note(pending_.times.start, pendingLine_);
    cues_.push_back(pending_);
    pending_.textCount = 0;
  }

  void EndLine() {
    std::string_view text = line_.Take();
    // Lines without text are not kept, so two breaks in a row leave no empty line.
    if (text.empty() || !inSync_) return;
    // Most lines are views of the source, which lasts as long as the cues.
    texts_.push_back(source_.Holds(text) ? text : store_.Keep(text));
    ++pending_.textCount;
  }

  const LineList& source_;
  State state_ = State::kText;
  std::string tag_;
  std::string reference_;  // the SRT text of the reference read last
  std::int64_t tagLine_ = 0;
  bool inSync_ = false;
  bool classRead_ = true;
  CollapsedLine line_;
  TextStore store_;
  std::vector<std::string_view, PageAllocator<std::string_view>> texts_;
  Cue pending_;
  // Separate from tagLine_, which the tags inside the cue overwrite before it is kept.
  std::int64_t pendingLine_ = 0;
  std::vector<Cue, PageAllocator<Cue>> cues_;
  StartOrder order_;
  SamiRead read_;
};

}  // namespace

bool ReadsAsSami(const LineList& source) {
  constexpr std::ptrdiff_t kFirstLines = 64;
  bool tagFirst = false;  // the first text of the file is a tag
  bool sync = false;
  LineList::Reader lines(source);
  for (std::ptrdiff_t i = 0; i < kFirstLines && !lines.AtEnd(); ++i) {
    const std::string_view line = lines.Next();
    if (ContainsIgnoringCase(line, "<sami")) return true;
    const std::size_t first = line.find_first_not_of(" \t");
    if (first != std::string_view::npos && !tagFirst && !sync) tagFirst = line[first] == '<';
    // An SRT file fails here at its first line "1", whatever tags its later lines hold.
    if (first != std::string_view::npos && !tagFirst) return false;
    sync = sync || ContainsIgnoringCase(line, "<sync");
  }
  return tagFirst && sync;
}

SamiRead ReadSamiCues(const LineList& source, CueOutput& out) {
  SamiScanner scanner(source);
  for (LineList::Reader lines(source); !lines.AtEnd();) {
    const std::int64_t number = lines.Index() + 1;
    scanner.Scan(lines.Next(), number);
  }
  return scanner.Finish(out);
}

SourceMerge CondenseSami(const LineList& source, BlockSink& sink, const MergeSettings& settings,
                         const ReadSettings&) {
  GatheredMerge gathered(sink, settings, static_cast<std::size_t>(source.Count()));
  SamiRead read = ReadSamiCues(source, gathered.Out());
  SourceMerge merge = gathered.Finish(read, "SYNCs", {});
  if (!read.otherClasses.empty()) {
    std::string text = "only the language class ";
    text.append(read.languageClass).append(" was read, not ");
    for (std::size_t i = 0; i < read.otherClasses.size(); ++i) {
      text.append(i == 0 ? "" : ", ").append(read.otherClasses[i]);
    }
    merge.warnings.push_back({0, std::move(text)});
  }
  return merge;
}

}  // namespace kestrum
