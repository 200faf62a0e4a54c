#include "core/output/markdown_block_writer.h"

#include <array>
#include <cstring>

#include "core/base/ascii.h"
#include "core/output/clock_text.h"
#include "core/text/byte_mask.h"

namespace kestrum {
namespace {

// Characters that mark up text wherever they stand.
constexpr std::string_view kInlineMarks = "\\`*_[]<";
// Characters that start a block (heading, quote, list, code fence, rule)
// when they begin a paragraph.
constexpr std::string_view kLeadingMarks = "#>-+=~|";

constexpr std::ptrdiff_t kChunk = kMaskedBytes;

// Length of a leading "1." or "12)" that would start a numbered list.
std::size_t ListNumberLength(std::string_view text) {
  std::size_t digits = 0;
  while (digits < text.size() && digits < 10 && IsDigit(text[digits])) ++digits;
  if (digits == 0 || digits == text.size()) return 0;
  return text[digits] == '.' || text[digits] == ')' ? digits : 0;
}

}  // namespace

void AppendMarkdownText(std::string_view text, std::string& out) {
  if (text.empty()) return;
  static constexpr std::array<bool, 256> kMarks = [] {
    std::array<bool, 256> marks{};
    for (char c : kInlineMarks) marks[static_cast<unsigned char>(c)] = true;
    return marks;
  }();
  std::size_t from = 0;
  if (kLeadingMarks.find(text[0]) != std::string_view::npos) {
    out += '\\';
  } else if (const std::size_t number = ListNumberLength(text)) {
    out.append(text.substr(0, number));
    out += '\\';
    from = number;
  }
  // At most one escape a character: the room is made once.
  const std::size_t start = out.size();
  out.resize(start + 2 * (text.size() - from));
  char* next = out.data() + start;
  const char* in = text.data() + from;
  const char* const end = text.data() + text.size();
  while (in < end) {
    // Marks are rare in a transcript: stretches without one go across whole.
    const std::size_t plain =
        end - in >= kChunk ? BytesBefore(ByteMask(in, {.bytes = kInlineMarks})) : 0;
    if (plain > 0) {
      std::memcpy(next, in, kChunk);
      next += plain;
      in += plain;
      continue;
    }
    if (kMarks[static_cast<unsigned char>(*in)]) *next++ = '\\';
    *next++ = *in++;
  }
  out.resize(static_cast<std::size_t>(next - out.data()));
}

MarkdownBlockWriter::MarkdownBlockWriter(ByteOutput& output, const WriterSettings& settings)
    : PlainBlockWriter(output, settings) {
  if (settings.filmName.empty()) return;
  std::string heading = "# ";
  AppendMarkdownText(settings.filmName, heading);
  out_.Write(heading);
  out_.Write(kLf);
  out_.Write(kLf);
}

void MarkdownBlockWriter::WriteBlock(const PlainBlock& block) {
  out_.Write("## ");
  out_.Write(ClockText(block.start));
  out_.Write(kTimeSpanDash);
  out_.Write(ClockText(block.end));
  out_.Write(kLf);
  out_.Write(kLf);
  for (const Paragraph& paragraph : block.paragraphs) {
    escaped_.clear();
    if (block.pausesSplit) {
      // Where a reader can find the words in the film, and cite them by.
      escaped_ += '[';
      escaped_ += ClockText(paragraph.start);
      escaped_ += "] ";
    }
    AppendMarkdownText(paragraph.text, escaped_);
    out_.Write(escaped_);
    out_.Write(kLf);
    out_.Write(kLf);
  }
}

}  // namespace kestrum
