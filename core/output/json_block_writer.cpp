/*
 * Builds one JSON document piece by piece and writes each piece to out_ once it is whole: a head
 * that leaves the "blocks" array open, an object per block, and a tail that closes the array and
 * adds the counts. No separator is written after a block, as it is not known then whether another
 * follows; the next block or the tail brings it. begun_ sees to it that the head comes first even
 * without a call of Begin, and the totals gathered on the way are written last.
 */
#include "core/output/json_block_writer.h"

#include <algorithm>
#include <vector>

#include "core/output/clock_text.h"
#include "core/output/json_text.h"
#include "core/text/words.h"

namespace kestrum {
namespace {

void AppendField(std::string_view indent, std::string_view name, std::string& out) {
  out += indent;
  out += '"';
  out += name;
  out += "\": ";
}

// The comma is part of the field, so another field must follow it in the same object.
void AppendNumberField(std::string_view indent, std::string_view name, std::int64_t value,
                       std::string& out) {
  AppendField(indent, name, out);
  out += std::to_string(value);
  out += ",\n";
}

void AppendTimes(std::string_view indent, std::string_view name, std::string_view clockName,
                 Milliseconds ms, std::string& out) {
  AppendNumberField(indent, name, ms, out);
  AppendField(indent, clockName, out);
  out += '"';
  out += JsonClockText(ms);
  out += "\",\n";
}

// A name, or null for none.
void AppendNameOrNull(std::string_view name, std::string& out) {
  if (name.empty()) {
    out += "null";
  } else {
    AppendJsonString(name, out);
  }
}

}  // namespace

std::string JsonClockText(Milliseconds ms) {
  // Below zero, % would give a negative rest and spoil the digits made next.
  ms = std::max<Milliseconds>(ms, 0);
  // The added 1000 keeps leading zeros: 61007 ms makes "1007", and without its first digit the
  // result is "00:01:01.007".
  const std::string millis = std::to_string(1000 + ms % 1000);
  return ClockText(ms) + "." + millis.substr(1);
}

JsonBlockWriter::JsonBlockWriter(ByteOutput& output, const WriterSettings& settings)
    : PlainBlockWriter(output, settings), source_(settings.sourceName), film_(settings.filmName) {}

void JsonBlockWriter::Begin(const MergeSettings& settings) {
  std::string head = "{\n";
  AppendField("  ", "source", head);
  AppendNameOrNull(source_, head);
  head += ",\n";
  AppendField("  ", "film", head);
  AppendNameOrNull(film_, head);
  head += ",\n";
  AppendNumberField("  ", "minutes", settings.threshold, head);
  if (settings.maxWords > 0) AppendNumberField("  ", "maxWords", settings.maxWords, head);
  head += "  \"blocks\": [";
  out_.Write(head);
  begun_ = true;
}

void JsonBlockWriter::WriteBlock(const PlainBlock& block) {
  if (!begun_) Begin(MergeSettings{});
  const std::int64_t words = WordCount(std::span<const std::string_view>(&block.text, 1));
  ++blocks_;
  words_ += words;
  // blocks_ is already raised, so 1 means the first block; assign drops the text of the block
  // before.
  json_.assign(blocks_ == 1 ? "\n" : ",\n");
  json_ += "    {\n";
  constexpr std::string_view kIndent = "      ";
  AppendNumberField(kIndent, "number", block.number, json_);
  AppendTimes(kIndent, "start", "startTime", block.start, json_);
  AppendTimes(kIndent, "end", "endTime", block.end, json_);
  AppendNumberField(kIndent, "cues", block.cues, json_);
  AppendNumberField(kIndent, "words", words, json_);
  // The block's text is its paragraphs' joined by blanks: each is escaped
  // once, for both.
  escaped_.clear();
  ends_.clear();
  for (const Paragraph& paragraph : block.paragraphs) {
    if (!escaped_.empty()) escaped_ += ' ';
    AppendJsonEscaped(paragraph.text, escaped_);
    ends_.push_back(escaped_.size());
  }
  AppendField(kIndent, "text", json_);
  json_ += '"';
  json_ += escaped_;
  json_ += "\",\n";
  AppendField(kIndent, "paragraphs", json_);
  json_ += '[';
  for (std::size_t i = 0; i < block.paragraphs.size(); ++i) {
    const Paragraph& paragraph = block.paragraphs[i];
    // Each later paragraph starts one past the end of the one before, over the joining blank: "Hi"
    // and "Yes" give "Hi Yes" with ends 2 and 6, so the second is the 3 bytes from 3 on.
    const std::size_t begin = i == 0 ? 0 : ends_[i - 1] + 1;
    json_ += i == 0 ? "\n" : ",\n";
    json_ += "        {\"start\": ";
    json_ += std::to_string(paragraph.start);
    json_ += R"(, "startTime": ")";
    json_ += JsonClockText(paragraph.start);
    json_ += R"(", "text": ")";
    json_.append(escaped_, begin, ends_[i] - begin);
    json_ += "\"}";
  }
  // Without paragraphs the bracket closes right behind the opening one, as "[]".
  json_ += block.paragraphs.empty() ? "]\n" : "\n      ]\n";
  json_ += "    }";
  out_.Write(json_);
}

void JsonBlockWriter::WriteEnd() {
  // A writer finished without a merge still writes a whole document.
  if (!begun_) Begin(MergeSettings{});
  std::string tail = blocks_ == 0 ? "],\n" : "\n  ],\n";
  tail += R"(  "counts": {"cues": )" + std::to_string(cues_) + R"(, "blocks": )" +
          std::to_string(blocks_) + R"(, "words": )" + std::to_string(words_) + "}\n}\n";
  out_.Write(tail);
}

}  // namespace kestrum
