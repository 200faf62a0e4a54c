#include "core/ttml/ttml_reader.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/base/ascii.h"
#include "core/base/errors.h"
#include "core/base/page_allocator.h"
#include "core/ttml/ttml_text.h"
#include "core/ttml/ttml_time.h"

namespace kestrum {
namespace {

// The name without its prefix: "tt:p" is "p". Prefixes are not resolved,
// so a document that forgets to declare one still reads.
std::string_view LocalName(std::string_view name) {
  std::size_t colon = name.rfind(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

std::string_view Attribute(std::span<const XmlAttribute> attributes, std::string_view local) {
  for (const XmlAttribute& attribute : attributes) {
    if (LocalName(attribute.name) == local) return attribute.value;
  }
  return {};
}

// `text` in single quotes. (Built by appending: GCC 12 warns falsely of an
// overlap in "'" + std::string(text).)
std::string Quoted(std::string_view text) {
  std::string quoted(1, '\'');
  quoted.append(text).push_back('\'');
  return quoted;
}

// A paragraph read: its times and where its text lines, each ended by a
// line feed, lie in the handler's texts.
struct Cue {
  CueTimes times;
  std::size_t textsAt = 0;
  std::size_t textsSize = 0;
};

// The time span an element covers, counted from the start of the document.
struct Span {
  Milliseconds begin = 0;
  // Its own end, else that of the element holding it; unknown until one says.
  std::optional<Milliseconds> end;
  std::optional<Milliseconds> ownEnd;      // from its own `end` or `dur`
  std::optional<Milliseconds> contentEnd;  // the latest end of what it holds
  Milliseconds next = 0;                   // in a sequence, where the next child's times count from
  bool seq = false;                        // timeContainer="seq": its children one after the other
  bool timed = false;                      // a begin, end or dur of its own
  std::string badTime;                     // why its own times cannot be read
};

// `offset` after `base`, both at most just past kLastLongTime; any time past
// it as just past it, so that no nesting or sequence overflows.
Milliseconds After(Milliseconds base, Milliseconds offset) {
  return std::min(base + offset, kLastLongTime + 1);
}

// The attributes of an element that time it, found in one pass.
struct TimeAttributes {
  std::string_view begin;
  std::string_view end;
  std::string_view dur;
  std::string_view timeContainer;
};

TimeAttributes TimesOf(std::span<const XmlAttribute> attributes) {
  TimeAttributes times;
  for (const XmlAttribute& attribute : attributes) {
    const std::string_view local = LocalName(attribute.name);
    if (local == "begin") {
      times.begin = attribute.value;
    } else if (local == "end") {
      times.end = attribute.value;
    } else if (local == "dur") {
      times.dur = attribute.value;
    } else if (local == "timeContainer") {
      times.timeContainer = attribute.value;
    }
  }
  return times;
}

// The first place of a kind of thing a reading warns of once.
struct FirstPlace {
  std::int64_t line = 0;
  std::string text;
};

class TtmlHandler : public XmlHandler {
 public:
  // A source of `lines` holds fewer paragraphs than lines: room reserved
  // once is never copied as the list grows, and room never used is never
  // touched.
  // The texts are mostly shorter than the document, so room reserved for as
  // many bytes seldom moves, and what is not used is never touched.
  explicit TtmlHandler(const LineList& source) {
    cues_.reserve(static_cast<std::size_t>(source.Count()));
    texts_.reserve(source.TextSize());
  }

  void StartElement(std::string_view name, std::span<const XmlAttribute> attributes,
                    std::int64_t line) override {
    const std::string_view local = LocalName(name);
    if (spans_.empty()) StartDocument(local, attributes, line);
    if (local == "metadata") ++quiet_;
    line_.StartElement(local, attributes, inParagraph_ && quiet_ == 0);
    if (inParagraph_ && local == "br") EndLine();
    spans_.push_back(ElementSpan(name, local, attributes, line));
    if (local == "body") inBody_ = true;
    if (inBody_ && !inParagraph_ && local == "p") {
      StartParagraph(line);
    } else if (inParagraph_ && local == "span") {
      AddToSpansExtent(spans_.back());
    }
  }

  void EndElement(std::string_view name) override {
    const std::string_view local = LocalName(name);
    if (local == "metadata") --quiet_;
    line_.EndElement();
    if (inParagraph_ && local == "p" && spans_.size() == paragraphDepth_) EndParagraph();
    if (local == "body") inBody_ = false;
    const Span ended = std::move(spans_.back());
    spans_.pop_back();
    if (!spans_.empty()) EndChild(ended, spans_.back());
  }

  void Text(std::string_view text) override {
    if (inParagraph_ && quiet_ == 0) line_.Add(text);
  }

  TtmlRead Finish(CueOutput& out) {
    SortGathered(
        cues_, [](const Cue& cue) { return cue.times.start; }, order_, read_, "paragraph",
        "A cue is a paragraph with a begin, and an end or a duration: "
        "<p begin=\"00:00:01.000\" end=\"00:00:02.500\">.");
    std::vector<std::string_view> texts;
    const std::string_view all(texts_.data(), texts_.size());
    for (const Cue& cue : cues_) {
      texts.clear();
      for (std::string_view lines = all.substr(cue.textsAt, cue.textsSize); !lines.empty();) {
        const std::size_t end = lines.find('\n');
        texts.push_back(lines.substr(0, end));
        lines.remove_prefix(end + 1);
      }
      out.Cue(cue.times, texts);
    }
    AddWarnings();
    return std::move(read_);
  }

 private:
  void StartDocument(std::string_view local, std::span<const XmlAttribute> attributes,
                     std::int64_t line) {
    if (local != "tt") {
      FormatError error("Not a TTML document: its first element is <" + std::string(local) + ">");
      error.Explain(line, "A TTML or DFXP file holds one <tt> element, with the cues in its body.");
      throw error;
    }
    timing_ = ReadTtmlTiming(
        Attribute(attributes, "frameRate"), Attribute(attributes, "frameRateMultiplier"),
        Attribute(attributes, "subFrameRate"), Attribute(attributes, "tickRate"));
  }

  // The span of an element inside the one that holds it: its times count
  // from that one's begin, or in a sequence from the end of the child before.
  // A time of a paragraph or of what it holds that cannot be read is kept as
  // the reason the paragraph is skipped; one of any other element is
  // ignored, with a warning.
  Span ElementSpan(std::string_view name, std::string_view local,
                   std::span<const XmlAttribute> attributes, std::int64_t line) {
    const Span* outer = spans_.empty() ? nullptr : &spans_.back();
    const Milliseconds base = outer == nullptr ? 0 : outer->seq ? outer->next : outer->begin;
    Span span;
    span.begin = base;
    if (outer != nullptr) span.end = outer->end;
    const TimeAttributes times = TimesOf(attributes);
    span.seq = times.timeContainer == "seq";
    span.timed = !times.begin.empty() || !times.end.empty() || !times.dur.empty();
    if (span.timed) {
      const bool ignored = !inParagraph_ && local != "p";
      const auto time = [&](std::string_view attribute, std::string_view text) {
        return Time(text, line, ignored ? std::string_view(name) : std::string_view(), attribute,
                    span);
      };
      std::optional<Milliseconds> begin;
      if (!times.begin.empty()) begin = time("begin", times.begin);
      if (begin) span.begin = After(base, *begin);
      std::optional<Milliseconds> end;
      if (!times.end.empty()) end = time("end", times.end);
      if (end) {
        span.ownEnd = After(base, *end);
      } else if (!times.dur.empty()) {
        if (auto dur = time("dur", times.dur)) span.ownEnd = After(span.begin, *dur);
      }
      if (span.ownEnd) {
        if (outer != nullptr && outer->end && *span.ownEnd > *outer->end) span.ownEnd = outer->end;
        span.end = span.ownEnd;
      }
    }
    span.next = span.begin;
    return span;
  }

  // The time `text` of attribute `attribute`; when it cannot be read, the
  // reason is kept in `span`, or, on an element named `ignoredOn`, warned of.
  std::optional<Milliseconds> Time(std::string_view text, std::int64_t line,
                                   std::string_view ignoredOn, std::string_view attribute,
                                   Span& span) {
    TtmlOddities found;
    const std::optional<Milliseconds> time = ParseTtmlTime(text, timing_, found);
    if ((found.bits & ~warnedOddities_.bits) != 0) NoteOddities(found, text, line);
    if (time) return time;
    if (!ignoredOn.empty()) {
      if (ignoredTime_.line == 0) {
        // Built by appending, as Quoted is (GCC 12 warns falsely of "<" + ...).
        ignoredTime_.line = line;
        ignoredTime_.text.assign(1, '<').append(ignoredOn).append("> ").append(attribute);
        ignoredTime_.text.append("=").append(Quoted(text));
      }
    } else if (span.badTime.empty()) {
      span.badTime = Quoted(text) + " is not a TTML time";
    }
    return std::nullopt;
  }

  void NoteOddities(TtmlOddities found, std::string_view text, std::int64_t line) {
    for (int kind = 0; kind < kTtmlOddityKinds; ++kind) {
      const auto oddity = static_cast<TtmlOddity>(1 << kind);
      if (found.Has(oddity) && !warnedOddities_.Has(oddity)) {
        warnedOddities_.Add(oddity);
        oddities_[kind] = {line, std::string(text)};
      }
    }
  }

  // A child ended inside `outer`: a sequence goes on from its end, and
  // `outer`'s content lasts at least as long.
  static void EndChild(const Span& child, Span& outer) {
    const std::optional<Milliseconds> end = child.ownEnd ? child.ownEnd : child.contentEnd;
    if (outer.seq) outer.next = end.value_or(child.begin);
    if (end && (!outer.contentEnd || *end > *outer.contentEnd)) outer.contentEnd = end;
  }

  void StartParagraph(std::int64_t line) {
    inParagraph_ = true;
    paragraphDepth_ = spans_.size();
    paragraphLine_ = line;
    paragraphTexts_ = texts_.size();
    spansBegin_.reset();
    spansEnd_.reset();
    spansBadTime_.clear();
  }

  // A span inside the paragraph: a paragraph without times of its own
  // lasts from its earliest timed span's begin to the latest end of one.
  void AddToSpansExtent(const Span& span) {
    if (!span.timed) return;
    if (!span.badTime.empty() && spansBadTime_.empty()) spansBadTime_ = span.badTime;
    if (!spansBegin_ || span.begin < *spansBegin_) spansBegin_ = span.begin;
    if (span.end && (!spansEnd_ || *span.end > *spansEnd_)) spansEnd_ = span.end;
  }

  void EndLine() {
    std::string_view text = line_.Take();
    if (text.empty()) return;
    texts_.insert(texts_.end(), text.begin(), text.end());
    texts_.push_back('\n');
  }

  void EndParagraph() {
    EndLine();
    inParagraph_ = false;
    Span& span = spans_.back();
    Milliseconds begin = span.begin;
    std::optional<Milliseconds> end = span.end;
    std::string_view badTime = span.badTime;
    if (!span.timed) {
      if (spansBegin_) begin = *spansBegin_;
      if (spansEnd_) end = spansEnd_;
      badTime = spansBadTime_;
    }
    if (end) span.contentEnd = end;
    if (std::string reason = SkipReason(badTime, begin, end); !reason.empty()) {
      texts_.resize(paragraphTexts_);
      Skip(std::move(reason));
      return;
    }
    if (texts_.size() == paragraphTexts_) return;
    order_.Note(begin, paragraphLine_);
    cues_.push_back({{begin, *end}, paragraphTexts_, texts_.size() - paragraphTexts_});
  }

  static std::string SkipReason(std::string_view badTime, Milliseconds begin,
                                std::optional<Milliseconds> end) {
    if (!badTime.empty()) return std::string(badTime);
    if (!end) return "the paragraph has no end time";
    if (*end > kLastLongTime) {
      return "the paragraph is timed past 999999999:59:59.999, the latest time a cue is written "
             "with";
    }
    if (*end < begin) return "the paragraph ends before it begins";
    return {};
  }

  void Skip(std::string reason) { read_.skipped.push_back({paragraphLine_, std::move(reason)}); }

  // One warning for each kind of time read otherwise than TTML writes it,
  // and for the times of elements other than paragraphs that were ignored.
  void AddWarnings() {
    static constexpr std::string_view kOddityTexts[kTtmlOddityKinds] = {
        "times without a unit read as seconds, such as ",
        "clock times without hours read as minutes and seconds, such as ",
        "clock times with a comma before the fraction read as with a full stop, such as ",
        "frame counts past the frame rate read as the last frame of their second, such as "};
    for (int kind = 0; kind < kTtmlOddityKinds; ++kind) {
      if (oddities_[kind].line == 0) continue;
      read_.warnings.push_back(
          {oddities_[kind].line, std::string(kOddityTexts[kind]) + Quoted(oddities_[kind].text)});
    }
    if (ignoredTime_.line != 0) {
      read_.warnings.push_back(
          {ignoredTime_.line, "ignored times that are not TTML times, such as " +
                                  ignoredTime_.text + ": the paragraphs keep their own times"});
    }
    std::ranges::stable_sort(read_.warnings, {}, &ReadWarning::line);
  }

  TtmlTiming timing_;
  std::vector<Span> spans_;
  int quiet_ = 0;
  bool inBody_ = false;
  bool inParagraph_ = false;
  std::size_t paragraphDepth_ = 0;
  std::int64_t paragraphLine_ = 0;
  std::size_t paragraphTexts_ = 0;  // where the paragraph's texts start
  // The earliest begin and the latest end of the paragraph's timed spans.
  std::optional<Milliseconds> spansBegin_;
  std::optional<Milliseconds> spansEnd_;
  std::string spansBadTime_;
  TtmlLine line_;
  // Every paragraph's text lines, one after the other: positions, not
  // views, as the room may move should the texts outgrow the document.
  std::vector<char, PageAllocator<char>> texts_;
  std::vector<Cue, PageAllocator<Cue>> cues_;
  StartOrder order_;
  TtmlOddities warnedOddities_;
  FirstPlace oddities_[kTtmlOddityKinds];
  FirstPlace ignoredTime_;
  TtmlRead read_;
};

// The first element's name in `text`, after a declaration, comments,
// processing instructions and a document type and nothing else; empty when
// text comes first or there is no element.
std::string_view FirstElementName(std::string_view text) {
  std::size_t at = 0;
  while (true) {
    at = text.find_first_not_of(" \t\r\n", at);
    if (at == std::string_view::npos || text[at] != '<') return {};
    std::string_view rest = text.substr(at + 1);
    if (!rest.starts_with("?") && !rest.starts_with("!")) {
      std::size_t end = 0;
      while (end < rest.size() && rest[end] != '>' && rest[end] != '/' && !IsBlank(rest[end])) {
        ++end;
      }
      return rest.substr(0, end);
    }
    const std::string_view closing = rest.starts_with("!--") ? "-->" : ">";
    const std::size_t close = text.find(closing, at);
    if (close == std::string_view::npos) return {};
    at = close + closing.size();
  }
}

}  // namespace

bool ReadsAsTtml(const LineList& source) {
  // The root comes after a short prologue; the first lines hold it.
  constexpr std::ptrdiff_t kPrologueLines = 64;
  std::string prologue;
  LineList::Reader lines(source);
  for (std::ptrdiff_t i = 0; i < kPrologueLines && !lines.AtEnd(); ++i) {
    prologue.append(lines.Next()).push_back('\n');
  }
  return LocalName(FirstElementName(prologue)) == "tt";
}

TtmlRead ReadTtmlCues(const LineList& source, XmlParser& parser, CueOutput& out) {
  TtmlHandler handler(source);
  parser.Parse(source, handler);
  return handler.Finish(out);
}

SourceMerge CondenseTtml(const LineList& source, BlockSink& sink, const MergeSettings& settings,
                         const ReadSettings& read) {
  if (read.xmlParser == nullptr) throw std::logic_error("TTML is read with an XML parser");
  GatheredMerge gathered(sink, settings, static_cast<std::size_t>(source.Count()));
  TtmlRead cues = ReadTtmlCues(source, *read.xmlParser, gathered.Out());
  return gathered.Finish(cues, "paragraphs", std::move(cues.warnings));
}

}  // namespace kestrum
