#include "core/sami/sami_reader.h"

#include <algorithm>
#include <charconv>

#include "core/base/ascii.h"
#include "core/base/errors.h"
#include "core/base/text_store.h"
#include "core/base/unicode.h"
#include "core/text/collapsed_line.h"
#include "core/text/entities.h"

namespace kestrum {
namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return AsciiLower(x) == AsciiLower(y);
         });
}

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 0x20; }

bool ContainsIgnoringCase(std::string_view text, std::string_view word) {
  for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
    if (SameIgnoringAsciiCase(text.substr(at, word.size()), word)) return true;
  }
  return false;
}

// A tag's name, lower-cased, with '/' in front for a closing tag.
std::string TagName(std::string_view tag) {
  std::string name;
  for (char c : tag) {
    if (IsBlank(c) || c == '>' || (c == '/' && !name.empty())) break;
    name.push_back(AsciiLower(c));
  }
  return name;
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

struct Sync {
  Milliseconds start = 0;
  std::int64_t line = 0;
  std::size_t firstText = 0;
  std::size_t textCount = 0;
};

class SamiScanner {
 public:
  // Fewer SYNCs than lines, and seldom more text lines: room reserved once
  // is never copied as the lists grow, and room never used is never touched.
  explicit SamiScanner(std::size_t lines) {
    texts_.reserve(lines);
    syncs_.reserve(lines);
  }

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
    EndSync();
    if (!read_.skipped.empty() && std::none_of(syncs_.begin(), syncs_.end(), HasText)) {
      ThrowNothingRead(read_.skipped.front(), read_.skipped.size(), "SYNC",
                       "A cue starts at a SYNC whose start is a number of milliseconds: "
                       "<SYNC Start=1000>.");
    }
    std::vector<std::pair<CueTimes, const Sync*>> cues;
    for (std::size_t i = 0; i < syncs_.size(); ++i) {
      if (!HasText(syncs_[i])) continue;
      const Milliseconds start = syncs_[i].start;
      const Milliseconds next = i + 1 < syncs_.size() ? syncs_[i + 1].start : start;
      cues.push_back({{start, std::max(start, next)}, &syncs_[i]});
      if (cues.size() > 1 && start < cues[cues.size() - 2].first.start &&
          read_.firstOutOfOrder == 0) {
        read_.firstOutOfOrder = syncs_[i].line;
      }
    }
    std::stable_sort(cues.begin(), cues.end(),
                     [](const auto& a, const auto& b) { return a.first.start < b.first.start; });
    for (const auto& [times, sync] : cues) {
      out.Cue(times, std::span(texts_).subspan(sync->firstText, sync->textCount));
    }
    return std::move(read_);
  }

 private:
  enum class State { kText, kTag, kComment };

  static bool HasText(const Sync& sync) { return sync.textCount > 0; }

  std::size_t SkipComment(std::string_view line, std::size_t at) {
    std::size_t close = line.find("-->", at);
    if (close == std::string_view::npos) return line.size();
    state_ = State::kText;
    return close + 3;
  }

  std::size_t ReadTag(std::string_view line, std::size_t at) {
    std::size_t close = line.find('>', at);
    if (close == std::string_view::npos) {
      tag_.append(line.substr(at));
      return line.size();
    }
    tag_.append(line.substr(at, close - at));
    state_ = State::kText;
    HandleTag(tag_);
    tag_.clear();
    return close + 1;
  }

  std::size_t ReadText(std::string_view line, std::size_t at, std::int64_t number) {
    std::size_t stop = line.find_first_of("<&", at);
    if (stop == std::string_view::npos) stop = line.size();
    AddText(line.substr(at, stop - at));
    if (stop == line.size()) return stop;
    if (line[stop] == '&') return stop + AddReference(line.substr(stop));
    if (line.substr(stop).starts_with("<!--")) {
      state_ = State::kComment;
      return stop + 4;
    }
    state_ = State::kTag;
    tagLine_ = number;
    return stop + 1;
  }

  std::size_t AddReference(std::string_view text) {
    const CharacterReference reference = ReadCharacterReference(text);
    if (reference.length == 0) {
      AddText("&");
      return 1;
    }
    // A no-break space is a blank here: a SYNC of "&nbsp;" holds no text.
    if (reference.code == 0xA0) {
      AddText(" ");
    } else {
      std::string character;
      AppendUtf8(character, reference.code);
      AddText(character);
    }
    return reference.length;
  }

  void AddText(std::string_view text) {
    if (inSync_ && classRead_) line_.Add(text);
  }

  void HandleTag(std::string_view tag) {
    const std::string name = TagName(tag);
    if (name == "sync") {
      StartSync(AttributeValue(tag, "start"));
    } else if (name == "p") {
      EndLine();
      ChooseClass(AttributeValue(tag, "class"));
    } else if (name == "br" || name == "/p") {
      EndLine();
    } else if (name == "/sync" || name == "/body" || name == "/sami") {
      EndLine();
      inSync_ = false;
    }
  }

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
    if (start.empty() || error != std::errc() || end != start.data() + start.size() || time < 0) {
      read_.skipped.push_back(
          {tagLine_, "'" + std::string(start) + "' is not a start in milliseconds"});
      return;
    }
    inSync_ = true;
    classRead_ = true;
    syncs_.push_back({time, tagLine_, texts_.size(), 0});
  }

  void EndSync() {
    EndLine();
    inSync_ = false;
  }

  void EndLine() {
    std::string_view text = line_.Take();
    if (text.empty() || !inSync_) return;
    texts_.push_back(store_.Keep(text));
    ++syncs_.back().textCount;
  }

  State state_ = State::kText;
  std::string tag_;
  std::int64_t tagLine_ = 0;
  bool inSync_ = false;
  bool classRead_ = true;
  CollapsedLine line_;
  TextStore store_;
  std::vector<std::string_view> texts_;
  std::vector<Sync> syncs_;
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
    if (first != std::string_view::npos && !tagFirst) return false;
    sync = sync || ContainsIgnoringCase(line, "<sync");
  }
  return tagFirst && sync;
}

SamiRead ReadSamiCues(const LineList& source, CueOutput& out) {
  SamiScanner scanner(static_cast<std::size_t>(source.Count()));
  for (LineList::Reader lines(source); !lines.AtEnd();) {
    const std::int64_t number = lines.Index() + 1;
    scanner.Scan(lines.Next(), number);
  }
  return scanner.Finish(out);
}

SourceMerge CondenseSami(const LineList& source, BlockSink& sink, const MergeSettings& settings) {
  CueMerger merger(sink, settings, static_cast<std::size_t>(source.Count()));
  CueFeed feed(merger);
  FeedingOutput out(feed);
  SamiRead read = ReadSamiCues(source, out);
  SourceMerge merge;
  merge.skipped = std::move(read.skipped);
  if (read.firstOutOfOrder > 0) {
    merge.warnings.push_back(
        {read.firstOutOfOrder, "SYNCs out of order: all SYNCs were sorted by their start times"});
  }
  if (!read.otherClasses.empty()) {
    std::string text = "only the language class ";
    text.append(read.languageClass).append(" was read, not ");
    for (std::size_t i = 0; i < read.otherClasses.size(); ++i) {
      text.append(i == 0 ? "" : ", ").append(read.otherClasses[i]);
    }
    merge.warnings.push_back({0, std::move(text)});
  }
  merge.counts = feed.Finish();
  return merge;
}

}  // namespace kestrum
