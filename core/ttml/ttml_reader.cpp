#include "core/ttml/ttml_reader.h"

#include <algorithm>
#include <optional>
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

// The time span an element covers, counted from the start of the document;
// `end` unknown until an element says.
struct Span {
  Milliseconds begin = 0;
  std::optional<Milliseconds> end;
  std::string badTime;  // why its times, or those of an element holding it, cannot be read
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
    spans_.push_back(ElementSpan(attributes));
    if (local == "body") inBody_ = true;
    if (inBody_ && !inParagraph_ && local == "p") StartParagraph(line);
  }

  void EndElement(std::string_view name) override {
    const std::string_view local = LocalName(name);
    if (local == "metadata") --quiet_;
    line_.EndElement();
    if (inParagraph_ && local == "p" && spans_.size() == paragraphDepth_) EndParagraph();
    if (local == "body") inBody_ = false;
    spans_.pop_back();
  }

  void Text(std::string_view text) override {
    if (inParagraph_ && quiet_ == 0) line_.Add(text);
  }

  TtmlRead Finish(CueOutput& out) {
    if (cues_.empty() && !read_.skipped.empty()) {
      ThrowNothingRead(read_.skipped.front(), read_.skipped.size(), "paragraph",
                       "A cue is a paragraph with a begin, and an end or a duration: "
                       "<p begin=\"00:00:01.000\" end=\"00:00:02.500\">.");
    }
    if (read_.firstOutOfOrder != 0) {
      std::ranges::stable_sort(cues_, {}, [](const Cue& cue) { return cue.times.start; });
    }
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

  // The span of an element inside the one that holds it; an unreadable
  // time is kept as the reason a paragraph inside it is skipped.
  Span ElementSpan(std::span<const XmlAttribute> attributes) {
    Span span = spans_.empty() ? Span{} : spans_.back();
    const Milliseconds outerBegin = span.begin;
    const std::optional<Milliseconds> outerEnd = span.end;
    const std::string_view begin = Attribute(attributes, "begin");
    const std::string_view end = Attribute(attributes, "end");
    const std::string_view dur = Attribute(attributes, "dur");
    if (!begin.empty()) span.begin = outerBegin + Time(begin, span);
    if (!end.empty()) {
      span.end = outerBegin + Time(end, span);
    } else if (!dur.empty()) {
      span.end = span.begin + Time(dur, span);
    }
    if (outerEnd && span.end && *span.end > *outerEnd) span.end = outerEnd;
    return span;
  }

  Milliseconds Time(std::string_view text, Span& span) const {
    std::optional<Milliseconds> time = ParseTtmlTime(text, timing_);
    if (!time && span.badTime.empty()) span.badTime = Quoted(text) + " is not a TTML time";
    return time.value_or(0);
  }

  void StartParagraph(std::int64_t line) {
    inParagraph_ = true;
    paragraphDepth_ = spans_.size();
    paragraphLine_ = line;
    paragraphTexts_ = texts_.size();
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
    const Span& span = spans_.back();
    if (std::string reason = SkipReason(span); !reason.empty()) {
      texts_.resize(paragraphTexts_);
      Skip(std::move(reason));
      return;
    }
    if (texts_.size() == paragraphTexts_) return;
    if (!cues_.empty() && span.begin < cues_.back().times.start && read_.firstOutOfOrder == 0) {
      read_.firstOutOfOrder = paragraphLine_;
    }
    cues_.push_back({{span.begin, *span.end}, paragraphTexts_, texts_.size() - paragraphTexts_});
  }

  static std::string SkipReason(const Span& span) {
    if (!span.badTime.empty()) return span.badTime;
    if (!span.end) return "the paragraph has no end time";
    if (*span.end < span.begin) return "the paragraph ends before it begins";
    return {};
  }

  void Skip(std::string reason) { read_.skipped.push_back({paragraphLine_, std::move(reason)}); }

  TtmlTiming timing_;
  std::vector<Span> spans_;
  int quiet_ = 0;
  bool inBody_ = false;
  bool inParagraph_ = false;
  std::size_t paragraphDepth_ = 0;
  std::int64_t paragraphLine_ = 0;
  std::size_t paragraphTexts_ = 0;  // where the paragraph's texts start
  TtmlLine line_;
  // Every paragraph's text lines, one after the other: positions, not
  // views, as the room may move should the texts outgrow the document.
  std::vector<char, PageAllocator<char>> texts_;
  std::vector<Cue, PageAllocator<Cue>> cues_;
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
                         XmlParser& parser) {
  CueMerger merger(sink, settings, static_cast<std::size_t>(source.Count()));
  CueFeed feed(merger);
  FeedingOutput out(feed);
  TtmlRead read = ReadTtmlCues(source, parser, out);
  SourceMerge merge;
  merge.skipped = std::move(read.skipped);
  if (read.firstOutOfOrder > 0) {
    merge.warnings.push_back({read.firstOutOfOrder,
                              "paragraphs out of order: all paragraphs were sorted by their "
                              "start times"});
  }
  merge.counts = feed.Finish();
  return merge;
}

}  // namespace kestrum
