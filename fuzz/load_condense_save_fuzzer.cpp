// Feeds arbitrary bytes through the whole path of a file: loading, merging
// with a threshold taken from the input, and saving (in memory for every input,
// over an existing file for some).
// Each stage is checked against a plain reference or its own invariants; an
// error the core raises must carry one of its messages, and anything else
// that escapes is a finding.
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ass/ass_reader.h"
#include "core/base/byte_output.h"
#include "core/base/errors.h"
#include "core/condense/condense_source.h"
#include "core/microdvd/microdvd_reader.h"
#include "core/output/writer_factory.h"
#include "core/sbv/sbv_reader.h"
#include "core/source/line_list.h"
#include "core/srt/cue_errors.h"
#include "core/srt/srt_reader.h"
#include "core/srt/srt_repair_reader.h"
#include "core/srt/time_line.h"
#include "core/subviewer/subviewer_reader.h"
#include "core/text/srt_time.h"
#include "core/text/text_helpers.h"
#include "core/text/words.h"
#include "core/webvtt/webvtt_reader.h"
#include "core/webvtt/webvtt_time.h"
#include "nlohmann/json.hpp"
#include "support/webvtt_to_srt.h"
#include "xml/xml_parser.h"

namespace {

using kestrum::LineList;
namespace fs = std::filesystem;

constexpr std::string_view kMark = "\xEF\xBB\xBF";
constexpr std::string_view kMappingError =
    "No mapping for the Unicode character exists in the target multi-byte code page";
constexpr std::string_view kConvertTail = "' is not a valid integer value";

[[noreturn]] void Finding(std::string_view what) {
  std::fwrite(what.data(), 1, what.size(), stderr);
  std::fputc('\n', stderr);
  std::abort();
}

void Require(bool condition, std::string_view what) {
  if (!condition) Finding(what);
}

// Most inputs get a threshold the window allows; a few get the extremes the
// core must survive as well.
std::int64_t ThresholdOf(std::uint8_t byte) {
  constexpr std::array<std::int64_t, 8> kExtremes = {
      0,  -1, -100, INT64_MIN, INT64_MAX, INT64_MAX / kestrum::kMsPerMinute, std::int64_t{1} << 40,
      101};
  constexpr unsigned kFirstExtreme = 256 - kExtremes.size();
  constexpr int kChoices = kestrum::kMaximumThreshold - kestrum::kMinimumThreshold + 1;
  if (byte < kFirstExtreme) return kestrum::kMinimumThreshold + byte % kChoices;
  return kExtremes[byte - kFirstExtreme];
}

// Where strict UTF-8, decoded the slow and obvious way, first fails; the
// size of `text` when it does not.
std::size_t FirstInvalidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length;
    std::uint32_t code;
    std::uint32_t least;
    if ((lead & 0xE0) == 0xC0) {
      length = 2, code = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, code = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, code = lead & 0x07, least = 0x10000;
    } else {
      return i;
    }
    if (i + length > text.size()) return i;
    for (std::size_t k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return i;
      code = (code << 6) | (next & 0x3F);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return i;
    i += length;
  }
  return text.size();
}

// Lines split one character at a time: CR LF, LF and CR each end a line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = start;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
    lines.push_back(text.substr(start, end - start));
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') {
      start = end + 2;
    } else {
      start = end + 1;
    }
  }
  return lines;
}

std::vector<std::string_view> LinesOf(const LineList& list) {
  std::vector<std::string_view> lines;
  for (std::ptrdiff_t i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
  return lines;
}

std::string FileBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The bytes a list must be saved as.
std::string SavedForm(const LineList& list) {
  std::string bytes(kMark);
  for (std::ptrdiff_t i = 0; i < list.Count(); ++i) bytes.append(list[i]).append("\r\n");
  return bytes;
}

// A private folder on a memory file system when there is one, so that the
// flush before each rename costs little; removed when the process exits.
class Folder {
 public:
  Folder() {
    fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    path_ = base / ("kestrum-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(path_);
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

const fs::path& WorkFolder() {
  static const Folder folder;
  return folder.path();
}

// The bytes written for a list, kept in memory.
class Collected : public kestrum::ByteOutput {
 public:
  void Write(std::string_view bytes) override { bytes_.append(bytes); }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Checks the bytes `list` is saved as, and that they load back as the same
// lines.
void CheckSavedBytes(const LineList& list) {
  Collected written;
  list.WriteTo(written);
  Require(written.bytes() == SavedForm(list), "saved bytes differ from the lines");
  LineList reloaded;
  reloaded.LoadFromBytes(written.bytes());
  Require(LinesOf(reloaded) == LinesOf(list), "saved file loads as other lines");
}

// Saves `list` over the file a previous input left, then checks the bytes
// and that no temporary is left.
void CheckSave(const LineList& list, const char* name) {
  const std::string file = (WorkFolder() / name).string();
  list.SaveToFile(file);
  Require(FileBytes(file) == SavedForm(list), "saved file differs from the lines");
  for (const auto& entry : fs::directory_iterator(WorkFolder())) {
    std::string entryName = entry.path().filename().string();
    Require(!entryName.ends_with(".tmp"), "a temporary was left behind");
  }
}

// Files cost a hundred times what the rest of an input costs, so only some
// inputs are saved to one; what is saved is checked in memory for all.
bool SavesToFile(std::string_view input) { return input.size() % 32 == 0; }

// The whole message, which what() cuts at a NUL, and where the error lies.
void CheckConvertMessage(const kestrum::ConvertError& error, const LineList& source) {
  const std::string_view message = error.Message();
  Require(message.starts_with('\''), "conversion error without its message");
  Require(message.ends_with(kConvertTail), "conversion error without its message");
  Require(error.Line() >= 2 && error.Line() <= source.Count(), "time line outside the source");
  Require(!error.Explanation().empty(), "conversion error without its explanation");
  std::string_view piece = message.substr(1, message.size() - 1 - kConvertTail.size());
  // Time pieces are two characters, milliseconds three once padded.
  Require(kestrum::Utf16Length(piece) <= 3, "conversion error quotes more than a time piece");
  std::int32_t ignored = 0;
  Require(!kestrum::TryParseInt(piece, ignored), "conversion error for a valid number");
}

void CheckIndexMessage(const kestrum::ListIndexError& error, const LineList& source) {
  const std::string_view message = error.Message();
  Require(error.Line() == source.Count(), "a cut-off cue that starts before the last line");
  Require(!error.Explanation().empty(), "index error without its explanation");
  constexpr std::string_view kHead = "List index out of bounds (";
  Require(message.starts_with(kHead), "index error without its message");
  std::string_view rest = message.substr(kHead.size());
  std::size_t close = rest.find(')');
  Require(close != std::string_view::npos, "index error without its index");
  std::int32_t index = 0;
  Require(kestrum::TryParseInt(rest.substr(0, close), index), "index error with a bad index");
  Require(index >= source.Count(), "index error for a line that exists");
  Require(source.Count() > 0, "index error on an empty source");
  Require(message == std::string(kHead) + std::to_string(index) + ").  TStringList range is 0.." +
                         std::to_string(source.Count() - 1),
          "index error with a wrong range");
}

// Blocks are four lines: number, times with the arrow, texts, empty.
void CheckBlocks(const LineList& result) {
  Require(result.Count() % 4 == 0, "result is not whole blocks");
  for (std::ptrdiff_t block = 0; block < result.Count() / 4; ++block) {
    Require(result[4 * block] == std::to_string(block + 1), "block numbered wrongly");
    Require(result[4 * block + 1].find(" --> ") != std::string_view::npos, "block without arrow");
    Require(result[4 * block + 3].empty(), "block not closed by an empty line");
  }
  for (std::ptrdiff_t i = 0; i < result.Count(); ++i) {
    Require(result[i].find_first_of("\r\n") == std::string_view::npos, "line end inside a line");
  }
}

// The merge written out step by step over plain strings, slow and obvious,
// to hold the fast one to: same lines, same counts, same error.
struct ReferenceMerge {
  std::vector<std::string> lines;
  kestrum::CondenseCounts counts;
  std::string error;      // the message of the error that ended it, if any
  std::int64_t line = 0;  // the source line (from 1) it names
};

ReferenceMerge MergeByTheRules(const std::vector<std::string_view>& source,
                               std::int64_t threshold) {
  ReferenceMerge merge;
  // The line an error names: the time line read, or the number line of a
  // cue that the source cuts off.
  auto line = [&](std::size_t index) {
    merge.line = static_cast<std::int64_t>(index) + 1;
    if (index >= source.size()) {
      merge.line = static_cast<std::int64_t>(index);
      throw kestrum::ListIndexError("List index out of bounds (" + std::to_string(index) +
                                    ").  TStringList range is 0.." +
                                    std::to_string(source.size() - 1));
    }
    return kestrum::TrimBlanks(source[index]);
  };
  auto lineOrEmpty = [&](std::size_t index) {
    return index < source.size() ? kestrum::TrimBlanks(source[index]) : std::string_view();
  };
  auto wrapping = [](std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
  };
  const std::int64_t unit = wrapping(threshold, kestrum::kMsPerMinute);
  std::string start = "leeg";
  std::string end;
  std::string gathered;
  auto close = [&] {
    ++merge.counts.blocks;
    merge.lines.push_back(std::to_string(merge.counts.blocks));
    merge.lines.push_back(start + " --> " + end);
    merge.lines.push_back(gathered);
    merge.lines.emplace_back();
    start = "leeg";
    gathered.clear();
  };
  try {
    // The first cue starts at the first number line (a stray byte-order
    // mark before it allowed); later number lines are never read.
    std::size_t position = 0;
    auto isNumber = [](std::string_view text) {
      if (text.starts_with(kMark)) text.remove_prefix(kMark.size());
      std::int32_t ignored = 0;
      return kestrum::TryParseInt(text, ignored);
    };
    while (position < source.size() && !isNumber(lineOrEmpty(position))) ++position;
    while (position < source.size()) {
      std::string_view timeLine = line(position + 1);
      std::size_t arrow = timeLine.find(" --> ");
      if (start == "leeg") {
        start = arrow == std::string_view::npos
                    ? std::string()
                    : std::string(kestrum::TrimBlanks(timeLine.substr(0, arrow + 1)));
        kestrum::SrtTimeToMs(start);
      }
      end = arrow == std::string_view::npos
                ? std::string(kestrum::TrimBlanks(kestrum::Utf16Copy(timeLine, 5, SIZE_MAX)))
                : std::string(kestrum::TrimBlanks(timeLine.substr(arrow + 5)));
      kestrum::Milliseconds endMs = kestrum::SrtTimeToMs(end);
      ++merge.counts.cues;
      // A cue without text: its empty first text line is followed by the next
      // cue's number line and a time line, which start the next cue.
      std::int32_t number = 0;
      bool withoutText = lineOrEmpty(position + 2).empty() &&
                         kestrum::TryParseInt(lineOrEmpty(position + 3), number) &&
                         lineOrEmpty(position + 4).find(" --> ") != std::string_view::npos;
      // A missing line at the very end counts as the empty line.
      std::string_view following;
      do {
        if (withoutText) break;
        std::string_view text = lineOrEmpty(position + 2);
        following = lineOrEmpty(position + 3);
        gathered = kestrum::TrimBlanks(gathered + " " + std::string(text));
        ++position;
      } while (!following.empty());
      position += 3;
      if (endMs > wrapping(merge.counts.blocks + 1, unit)) close();
      // Runs of empty lines between cues are stepped over.
      while (position < source.size() && lineOrEmpty(position).empty()) ++position;
    }
    if (!gathered.empty()) close();
  } catch (const kestrum::Error& error) {
    merge.error = error.Message();
    return merge;
  }
  merge.line = 0;
  return merge;
}

bool IsDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "hh:mm:ss,mmm --> hh:mm:ss,mmm" exactly.
bool IsSrtTimeLine(std::string_view line) {
  constexpr std::string_view kShape = "00:00:00,000 --> 00:00:00,000";
  if (line.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < kShape.size(); ++i) {
    if (kShape[i] == '0' ? !IsDigits(line.substr(i, 1)) : line[i] != kShape[i]) return false;
  }
  return true;
}

// `text` less the blanks, tabs and form feeds at either end.
std::string_view TrimmedOfSpaces(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\f");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\f") - first + 1);
}

// A time line of times of which one at least is written with more than two
// hour digits.
bool IsLongTimeLine(std::string_view line) {
  const std::size_t arrow = line.find(" --> ");
  if (arrow == std::string_view::npos) return false;
  const auto time = [](std::string_view text) {
    const std::size_t colon = text.find(':');
    return colon != std::string_view::npos && colon >= 2 && IsDigits(text.substr(0, colon)) &&
           IsSrtTimeLine(std::string(text.substr(colon - 2)) + " --> 00:00:00,000");
  };
  return time(line.substr(0, arrow)) && time(line.substr(arrow + 5));
}

// Whether what stands before a line's first arrow is a time as SRT writes
// it: two or three fields of digits split by colons, a comma, digits.
bool StartsWithSrtTime(std::string_view line) {
  const std::string_view start = TrimmedOfSpaces(line.substr(0, line.find("-->")));
  const std::size_t comma = start.find(',');
  if (comma == std::string_view::npos || !IsDigits(start.substr(comma + 1))) return false;
  std::size_t fields = 0;
  for (std::string_view rest = start.substr(0, comma);; ++fields) {
    const std::size_t colon = rest.find(':');
    if (!IsDigits(rest.substr(0, colon))) return false;
    if (colon == std::string_view::npos) return fields == 1 || fields == 2;
    rest.remove_prefix(colon + 1);
  }
}

// Which reader a source gets: WebVTT only with its header, and when the first
// line holding an arrow that reads as a WebVTT time line or starts with an
// SRT time is a WebVTT time line; any other source is read as SRT, whose
// result Run holds to the rules.
void CheckReaderChoice(const LineList& source) {
  bool webVtt = false;
  for (std::ptrdiff_t i = 0; kestrum::HasWebVttHeader(source) && i < source.Count(); ++i) {
    if (source[i].find("-->") == std::string_view::npos) continue;
    webVtt = kestrum::ParseWebVttTimes(source[i]).has_value();
    if (webVtt || StartsWithSrtTime(source[i])) break;
  }
  Require(kestrum::ReadsAsWebVtt(source) == webVtt, "the reader chosen otherwise");
}

// A file of skipped blocks only, refused where the first of them starts;
// the merge straight from the cues refuses it alike.
void CheckNothingRead(const kestrum::AllBlocksSkippedError& error, const LineList& source,
                      const LineList& srt, std::int64_t threshold) {
  Require(kestrum::HasWebVttHeader(source), "a source without a WebVTT header read");
  Require(error.Message() == "No cue could be read: every cue block was skipped",
          "skipped-blocks error without its message");
  Require(error.Line() >= 2 && error.Line() <= source.Count(), "skipped blocks misplaced");
  Require(!error.Explanation().empty(), "skipped-blocks error without its explanation");
  Require(srt.Count() == 1 && srt[0] == "stale", "a refused source changed the list");
  LineList merged;
  kestrum::LineListSink sink(merged, source);
  try {
    kestrum::CondenseWebVtt(source, sink, {.threshold = threshold}, {});
  } catch (const kestrum::AllBlocksSkippedError& mergeError) {
    Require(mergeError.Line() == error.Line(), "the merge refused another line");
    Require(merged.Count() == 0, "a refused merge wrote blocks");
    return;
  }
  Finding("the merge read what WebVttToSrt refused");
}

// A WebVTT source read as SRT: refused without its header, and then on line
// 1, and when blocks were skipped and no cue read, on the first of them;
// otherwise cues in plain SRT layout that merge without an error, exactly
// as the rules merge them.
void CheckWebVtt(const LineList& source, std::int64_t threshold) {
  LineList srt;
  srt.Add("stale");
  std::vector<kestrum::SkippedBlock> skipped;
  try {
    skipped = kestrum::testing::WebVttToSrt(source, srt);
  } catch (const kestrum::FormatError& error) {
    Require(!kestrum::HasWebVttHeader(source), "a WebVTT header refused");
    Require(error.Message() == "Missing WEBVTT header", "header error without its message");
    Require(error.Line() == 1 && !error.Explanation().empty(), "header error without its place");
    Require(srt.Count() == 1 && srt[0] == "stale", "a refused source changed the list");
    return;
  } catch (const kestrum::AllBlocksSkippedError& error) {
    CheckNothingRead(error, source, srt, threshold);
    return;
  }
  Require(kestrum::HasWebVttHeader(source), "a source without a WebVTT header read");
  std::int64_t previous = 0;
  for (const kestrum::SkippedBlock& block : skipped) {
    Require(block.line > previous && block.line <= source.Count(), "skipped block misplaced");
    Require(!block.reason.empty(), "skipped block without a reason");
    previous = block.line;
  }
  // Every line, the last included, ends in a line end.
  const std::string text = srt.Count() == 0 ? std::string() : srt.Text() + "\n";
  Require(FirstInvalidUtf8(text) == text.size(), "WebVTT read as invalid UTF-8");
  Require(LinesOf(srt) == SplitLines(text), "WebVTT lines split differently");
  std::int32_t cues = 0;
  bool longTimes = false;
  for (std::ptrdiff_t i = 0; i < srt.Count();) {
    Require(srt[i] == std::to_string(++cues), "WebVTT cue numbered wrongly");
    Require(i + 3 < srt.Count(), "WebVTT cue without its times");
    // A cue past 99:59:59,999 has more hour digits than the SRT rules read.
    if (!IsSrtTimeLine(srt[i + 1])) {
      Require(IsLongTimeLine(srt[i + 1]), "WebVTT cue without its times");
      longTimes = true;
    }
    i += 2;
    Require(!kestrum::TrimBlanks(srt[i]).empty(), "WebVTT cue without text");
    while (i < srt.Count() && !srt[i].empty()) {
      Require(kestrum::TrimBlanks(srt[i]) == srt[i] && !srt[i].empty(), "WebVTT text not trimmed");
      ++i;
    }
    Require(i < srt.Count(), "WebVTT cue without its empty line");
    ++i;
  }
  Require(cues > 0 || skipped.empty(), "an empty WebVTT read with skipped blocks");
  if (longTimes) {
    LineList merged;
    kestrum::LineListSink sink(merged, source);
    const kestrum::SourceMerge merge =
        kestrum::CondenseWebVtt(source, sink, {.threshold = threshold}, {});
    Require(merge.counts.cues == cues, "WebVTT cues miscounted");
    return;
  }
  const ReferenceMerge expected = MergeByTheRules(LinesOf(srt), threshold);
  Require(expected.error.empty(), "WebVTT read as SRT that does not merge");
  // Straight from the cues, as the programs merge it.
  LineList merged;
  kestrum::LineListSink sink(merged, source);
  const kestrum::SourceMerge merge =
      kestrum::CondenseWebVtt(source, sink, {.threshold = threshold}, {});
  Require(merge.counts.cues == cues && merge.counts.cues == expected.counts.cues,
          "WebVTT cues miscounted");
  Require(merge.counts.blocks == expected.counts.blocks, "WebVTT blocks miscounted");
  Require(merge.skipped.size() == skipped.size(), "WebVTT merge skipped other blocks");
  Require(std::vector<std::string_view>(expected.lines.begin(), expected.lines.end()) ==
              LinesOf(merged),
          "WebVTT merged differently from the rules");
}

// A time the repairing reading writes: [-]h...h:mm:ss,mmm.
kestrum::Milliseconds WrittenTime(std::string_view text) {
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  const std::size_t colon = text.find(':');
  Require(colon >= 2 && text.size() == colon + 10, "a repaired time written otherwise");
  kestrum::Milliseconds hours = 0;
  for (char c : text.substr(0, colon)) hours = hours * 10 + (c - '0');
  const kestrum::Milliseconds rest = kestrum::SrtTimeToMs("00" + std::string(text.substr(colon)));
  const kestrum::Milliseconds ms = hours * 3600000 + rest;
  return negative ? -ms : ms;
}

// The two times of a block's time line: as the repairing reading writes
// them, or as the reading by positions reads the texts it copies.
std::pair<kestrum::Milliseconds, kestrum::Milliseconds> BlockTimes(std::string_view timeLine,
                                                                   bool repaired) {
  const std::size_t arrow = timeLine.find(" --> ");
  const std::string_view start = timeLine.substr(0, arrow);
  const std::string_view end = timeLine.substr(arrow + 5);
  if (repaired) return {WrittenTime(start), WrittenTime(end)};
  return {kestrum::SrtTimeToMs(start), kestrum::SrtTimeToMs(end)};
}

// Where the repairing reading starts its first cue: a time line, or a
// number line before one; the line count when there is none.
std::ptrdiff_t FirstCueLine(const LineList& source) {
  for (std::ptrdiff_t i = 0; i < source.Count(); ++i) {
    const std::string_view line = kestrum::TrimBlanks(source[i]);
    if (kestrum::ReadTimeLine(line, false)) return i;
    if (kestrum::IsCueNumberLine(line) && i + 1 < source.Count() &&
        kestrum::ReadTimeLine(kestrum::TrimBlanks(source[i + 1]), true)) {
      return i;
    }
  }
  return source.Count();
}

// Whether the trimmed `line` starts a WebVTT block that holds no cue.
bool StartsWebVttNonCue(std::string_view line) {
  for (std::string_view keyword : {"NOTE", "STYLE", "REGION", "WEBVTT"}) {
    if (line == keyword || line.starts_with(std::string(keyword) + " ") ||
        line.starts_with(std::string(keyword) + "\t")) {
      return true;
    }
  }
  return line.starts_with("X-TIMESTAMP-MAP=");
}

// The repairing reading: never stopped by the layout, whole blocks, every
// text line after the first cue kept but, under a WEBVTT line, those of the
// blocks after an empty line that hold no cue in WebVTT (up to an empty line
// or a time line), and for a source that the reading by positions takes
// without an error or a finding, the same blocks with times of the same
// value.
void CheckRepair(const LineList& source, std::int64_t threshold, const LineList& plain,
                 bool plainRead) {
  LineList repaired;
  kestrum::LineListSink sink(repaired, source);
  kestrum::SrtFindings findings;
  const kestrum::CondenseCounts counts =
      kestrum::CondenseRepairing(source, sink, {.threshold = threshold}, findings);
  CheckBlocks(repaired);
  Require(counts.blocks == repaired.Count() / 4, "repaired blocks miscounted");
  std::string texts;
  for (std::ptrdiff_t i = 2; i < repaired.Count(); i += 4) texts.append(repaired[i]).append("\n");
  const bool webVtt = kestrum::HasWebVttHeader(source);
  bool inNonCue = false;
  bool leftOut = false;  // lines of such blocks, which the reading by positions may keep
  for (std::ptrdiff_t i = FirstCueLine(source); i < source.Count(); ++i) {
    const std::string_view line = kestrum::TrimBlanks(source[i]);
    inNonCue = (inNonCue && !line.empty() && !kestrum::ReadTimeLine(line, false)) ||
               (webVtt && i > 0 && kestrum::TrimBlanks(source[i - 1]).empty() &&
                StartsWebVttNonCue(line) && !kestrum::ReadTimeLine(line, false));
    leftOut = leftOut || inNonCue;
    if (inNonCue || line.empty() || kestrum::IsCueNumberLine(line) ||
        kestrum::ReadTimeLine(line, true)) {
      continue;
    }
    Require(texts.find(line) != std::string::npos, "a text line lost by the repairing reading");
  }
  if (!plainRead) return;
  kestrum::SrtFindings plainFindings;
  LineList again;
  kestrum::LineListSink againSink(again, source);
  const kestrum::CondenseCounts plainCounts =
      kestrum::CondenseLines(source, againSink, {.threshold = threshold}, &plainFindings);
  Require(LinesOf(again) == LinesOf(plain), "findings changed the reading by positions");
  if (!plainFindings.Empty() || leftOut) return;
  Require(counts.cues == plainCounts.cues && counts.blocks == plainCounts.blocks,
          "the repairing reading counts a sound file otherwise");
  for (std::ptrdiff_t i = 0; i < plain.Count(); ++i) {
    if (i % 4 == 1) {
      Require(BlockTimes(repaired[i], true) == BlockTimes(plain[i], false),
              "the repairing reading times a sound file otherwise");
    } else {
      Require(repaired[i] == plain[i], "the repairing reading merges a sound file otherwise");
    }
  }
}

// One reader of the formats timed as numbers, run on any input.
struct NumberedReader {
  const char* name;
  kestrum::CondenseFunction condense;
};

constexpr std::array<NumberedReader, 4> kNumberedReaders = {{
    {"ASS", kestrum::CondenseAss},
    {"SubViewer", kestrum::CondenseSubViewer},
    {"SBV", kestrum::CondenseSbv},
    {"MicroDVD", kestrum::CondenseMicroDvd},
}};

// Every reader on every input: it reads what it can or refuses the file
// with one of its own errors, placed on one of its lines; what it reads
// comes out as whole blocks, and never does a file whose every piece was
// skipped pass as read.
void CheckNumberedReaders(const LineList& source, std::int64_t threshold, double frameRate) {
  kestrum::ReadSettings reading;
  reading.frameRate = frameRate;
  for (const NumberedReader& reader : kNumberedReaders) {
    LineList result;
    kestrum::SourceMerge merge;
    try {
      kestrum::LineListSink sink(result, source);
      merge = reader.condense(source, sink, {.threshold = threshold}, reading);
    } catch (const kestrum::AllBlocksSkippedError& error) {
      Require(error.Message() == "No cue could be read: every cue block was skipped",
              "a reader refused a file of skipped pieces with another message");
      Require(error.Line() >= 1 && error.Line() <= source.Count(),
              "a reader placed its error off the file");
      continue;
    } catch (const kestrum::FormatError& error) {
      Require(std::string_view(reader.name) == "ASS", "a reader without a layout refused one");
      Require(error.Line() >= 0 && error.Line() <= source.Count(),
              "a reader placed its error off the file");
      continue;
    }
    Require(merge.counts.cues > 0 || merge.skipped.empty(),
            "a reader passed a file whose every piece it skipped");
    Require(merge.counts.blocks <= merge.counts.cues, "more blocks than cues");
    Require(result.Count() == 4 * static_cast<std::ptrdiff_t>(merge.counts.blocks),
            "a reader counted other blocks than it wrote");
    for (const kestrum::SkippedBlock& skipped : merge.skipped) {
      Require(skipped.line >= 1 && skipped.line <= source.Count(), "a piece skipped off the file");
    }
    CheckBlocks(result);
  }
}

// How a file named `name` is read, through the programs' XML parser.
kestrum::ReadSettings Named(std::string_view name) {
  static const std::unique_ptr<kestrum::XmlParser> parser = kestrum::MakeXmlParser();
  return {.name = name, .frameRate = 0, .repair = false, .xmlParser = parser.get()};
}

// Merges `source` into `result` by the reader the table chooses for a file
// named `name`.
void CondenseNamed(const LineList& source, std::int64_t threshold, std::string_view name,
                   LineList& result) {
  kestrum::LineListSink sink(result, source);
  kestrum::CondenseSource(source, sink, {.threshold = threshold}, Named(name));
}

// The reader the table chooses by content reads as that reader does.
void CheckChosenReader(const LineList& source, std::int64_t threshold) {
  LineList result;
  try {
    CondenseNamed(source, threshold, "input.sub", result);
  } catch (const kestrum::Error&) {
    return;  // each reader's own errors are checked where it is run alone
  }
  CheckBlocks(result);
}

// A file the plain reading merges without an error but without a cue: read
// as SRT, time lines in it make it an error at a line of the file, which the
// repairing reading reads.
void CheckNoCueRefusal(const LineList& source, std::int64_t threshold) {
  LineList result;
  try {
    CondenseNamed(source, threshold, "input.srt", result);
  } catch (const kestrum::FormatError& error) {
    if (error.Message() != "No cue could be read: the file has time lines but no cue numbers") {
      return;  // another reader's, checked where it is run alone
    }
    Require(kestrum::RepairReads(error), "no-cue refusal without Repair's note");
    Require(error.Line() >= 1 && error.Line() <= source.Count(), "no-cue refusal off the file");
    Require(result.Count() == 0, "no-cue refusal after blocks were written");
  } catch (const kestrum::Error&) {
    return;  // each reader's own errors are checked where it is run alone
  }
}

// The merge for reading, with the choices taken from `choice`: repeats
// dropped, blocks closed by their words too, paragraphs at a pause. It merges
// the cues the plain merge does, into no fewer blocks, none of more words
// than allowed but for a cue longer than that alone; every writer for
// reading lays it out, and its JSON is a document a parser reads.
void CheckReading(const LineList& source, std::int64_t threshold, std::uint8_t choice) {
  const std::int64_t maxWords = 1 + choice % 40;
  const kestrum::MergeSettings settings{.threshold = threshold,
                                        .skipSilences = choice % 3 == 0,
                                        .maxWords = maxWords,
                                        .removeRepeats = choice % 2 == 0};
  LineList plain;
  LineList result;
  kestrum::CondenseCounts plainCounts;
  kestrum::CondenseCounts counts;
  try {
    kestrum::LineListSink plainSink(plain, source);
    plainCounts = kestrum::CondenseSource(source, plainSink,
                                          {.threshold = threshold,
                                           .skipSilences = settings.skipSilences,
                                           .maxWords = 0,
                                           .removeRepeats = settings.removeRepeats},
                                          Named("input.srt"))
                      .counts;
    kestrum::LineListSink sink(result, source);
    counts = kestrum::CondenseSource(source, sink, settings, Named("input.srt")).counts;
  } catch (const kestrum::Error&) {
    return;  // the readers' own errors are checked where they are run alone
  }
  Require(counts.cues == plainCounts.cues, "blocks by words read other cues");
  Require(counts.blocks >= plainCounts.blocks, "blocks by words made fewer blocks");
  Require(counts.repeatsRemoved == plainCounts.repeatsRemoved, "repeats counted otherwise");
  CheckBlocks(result);
  for (std::ptrdiff_t line = 2; line < result.Count(); line += 4) {
    const std::string_view text = result[line];
    const std::int64_t words = kestrum::WordCount(std::span<const std::string_view>(&text, 1));
    Require(words <= std::max(maxWords, counts.largestBlockWords), "a block past its words");
  }
  for (const kestrum::OutputFormat format :
       {kestrum::OutputFormat::kTxt, kestrum::OutputFormat::kMarkdown, kestrum::OutputFormat::kJson,
        kestrum::OutputFormat::kChapters}) {
    Collected written;
    const std::unique_ptr<kestrum::BlockWriter> writer = kestrum::MakeBlockWriter(
        format, written, {.filmName = "film", .sourceName = "film.srt", .pause = choice * 40});
    kestrum::CondenseSource(source, *writer, settings, Named("input.srt"));
    writer->Finish();
    Require(FirstInvalidUtf8(written.bytes()) == written.bytes().size(),
            "a reading output is not UTF-8");
    if (format != kestrum::OutputFormat::kJson) continue;
    const nlohmann::json document = nlohmann::json::parse(written.bytes(), nullptr, false);
    Require(!document.is_discarded(), "the JSON output is not JSON");
    Require(document["blocks"].size() == static_cast<std::size_t>(counts.blocks),
            "the JSON output holds other blocks");
  }
}

void Run(std::string_view input) {
  const std::int64_t threshold = ThresholdOf(static_cast<std::uint8_t>(input.front()));
  const std::string_view bytes = input.substr(1);

  LineList source;
  source.Add("kept");
  const std::string_view text = bytes.starts_with(kMark) ? bytes.substr(kMark.size()) : bytes;
  const std::size_t invalid = FirstInvalidUtf8(text);
  const bool valid = invalid == text.size();
  try {
    source.LoadFromBytes(bytes);
  } catch (const kestrum::EncodingError& error) {
    Require(error.what() == kMappingError, "encoding error without its message");
    Require(!valid, "valid UTF-8 refused");
    Require(source.Count() == 1 && source[0] == "kept", "failed load changed the list");
    const auto linesBefore = static_cast<std::int64_t>(SplitLines(text.substr(0, invalid)).size());
    const bool lineEndBefore =
        invalid > 0 && (text[invalid - 1] == '\n' || text[invalid - 1] == '\r');
    Require(error.Line() == linesBefore + (lineEndBefore || invalid == 0),
            "encoding error on another line");
    return;
  }
  Require(valid, "invalid UTF-8 loaded");
  Require(LinesOf(source) == SplitLines(text), "lines split differently");

  LineList joined;
  joined.Add("first");
  joined.AddStrings(source);
  Require(joined.Count() == source.Count() + 1, "AddStrings lost lines");
  for (std::ptrdiff_t i = 0; i < source.Count(); ++i) {
    Require(joined[i + 1] == source[i], "AddStrings changed a line");
  }

  const ReferenceMerge expected = MergeByTheRules(LinesOf(source), threshold);
  LineList result;
  result.Add("stale");
  std::string error;
  std::int64_t errorLine = 0;
  try {
    kestrum::CondenseCounts counts = kestrum::CondenseLines(source, result, threshold);
    Require(counts.cues == expected.counts.cues && counts.blocks == expected.counts.blocks,
            "counts differ from the rules");
  } catch (const kestrum::ConvertError& caught) {
    CheckConvertMessage(caught, source);
    error = caught.Message();
    errorLine = caught.Line();
  } catch (const kestrum::ListIndexError& caught) {
    CheckIndexMessage(caught, source);
    error = caught.Message();
    errorLine = caught.Line();
  }
  Require(error == expected.error, "error differs from the rules");
  Require(errorLine == expected.line, "error names another line than the rules");
  std::vector<std::string_view> resultLines = LinesOf(result);
  Require(
      std::vector<std::string_view>(expected.lines.begin(), expected.lines.end()) == resultLines,
      "merged lines differ from the rules");
  CheckBlocks(result);
  CheckRepair(source, threshold, result, error.empty());
  if (error.empty() && expected.counts.cues == 0) CheckNoCueRefusal(source, threshold);

  CheckReaderChoice(source);
  CheckWebVtt(source, threshold);
  // The frame rate the user gives, or none, from the threshold's byte.
  CheckNumberedReaders(source, threshold, input.front() % 2 == 0 ? 0.0 : 25.0);
  CheckChosenReader(source, threshold);
  CheckReading(source, threshold, static_cast<std::uint8_t>(input.front()));
  CheckSavedBytes(source);
  CheckSavedBytes(result);
  if (SavesToFile(input)) {
    CheckSave(source, "source.srt");
    CheckSave(result, "result.srt");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Run({reinterpret_cast<const char*>(data), size});
  return 0;
}
