// Feeds arbitrary bytes to the readers of markup: TTML through the XML
// parser, and SAMI's scanner. The first byte picks the reader, the rest is
// the file. A reader may refuse a file only with one of its errors; what it
// reads must be cues in order, each ending at or after its start, with
// texts that are trimmed, not empty and valid UTF-8; and a file in which
// everything was skipped must be refused, never read as empty.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/base/ascii.h"
#include "core/base/errors.h"
#include "core/sami/sami_reader.h"
#include "core/source/line_list.h"
#include "core/text/utf8.h"
#include "core/ttml/ttml_reader.h"
#include "xml/xml_parser.h"

namespace {

using namespace kestrum;

[[noreturn]] void Finding(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

void Require(bool condition, const char* what) {
  if (!condition) Finding(what);
}

class CheckedCues : public CueOutput {
 public:
  void Cue(const CueTimes& times, std::span<const std::string_view> texts) override {
    Require(times.start >= 0 && times.end >= times.start, "a cue ends before it starts");
    Require(times.start >= lastStart_, "cues out of order");
    Require(!texts.empty(), "a cue without text");
    for (std::string_view text : texts) {
      Require(!text.empty() && !IsBlank(text.front()) && !IsBlank(text.back()),
              "a text empty or not trimmed");
      Require(ValidateUtf8(text).ok(), "a text that is not UTF-8");
    }
    lastStart_ = times.start;
    ++count;
  }
  std::int64_t count = 0;

 private:
  Milliseconds lastStart_ = 0;
};

template <typename Read>
void Check(const Read& read) {
  CheckedCues cues;
  try {
    const auto result = read(cues);
    Require(cues.count > 0 || result.skipped.empty(), "everything skipped, read as empty");
  } catch (const FormatError& error) {
    Require(error.Line() > 0 && !error.Explanation().empty(), "a format error without its place");
  } catch (const AllBlocksSkippedError& error) {
    Require(cues.count == 0, "refused after handing on cues");
    Require(error.Line() > 0, "everything skipped, but no place named");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (!ValidateUtf8(bytes).ok()) return 0;  // loading refuses it before any reader
  LineList source;
  source.LoadFromBytes(bytes);
  if (data[0] % 2 == 0) {
    static const std::unique_ptr<XmlParser> parser = MakeXmlParser();
    Check([&](CueOutput& out) { return ReadTtmlCues(source, *parser, out); });
  } else {
    Check([&](CueOutput& out) { return ReadSamiCues(source, out); });
  }
  return 0;
}
