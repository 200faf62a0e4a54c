#include "core/timeline/timeline.h"

#include <algorithm>

#include "core/base/ascii.h"
#include "core/base/unicode.h"

namespace kestrum {

Milliseconds TimelineEnd(const Timeline& timeline) {
  Milliseconds end = 0;
  for (Milliseconds cueEnd : timeline.cueEnds) end = std::max(end, cueEnd);
  for (const TimelineBlock& block : timeline.blocks) end = std::max(end, block.end);
  return end;
}

std::int64_t WordCount(std::span<const std::string_view> texts) {
  std::int64_t words = 0;
  for (std::string_view text : texts) {
    bool inWord = false;
    for (char c : text) {
      const bool blank = IsBlank(c);
      if (!blank && !inWord) ++words;
      inWord = !blank;
    }
  }
  return words;
}

std::int64_t CharacterCount(std::span<const std::string_view> texts) {
  std::int64_t units = texts.empty() ? 0 : static_cast<std::int64_t>(texts.size()) - 1;
  for (std::string_view text : texts) {
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t length =
          std::max<std::size_t>(1, Utf8SequenceLength(static_cast<unsigned char>(text[at])));
      units += length == 4 ? 2 : 1;  // beyond the BMP a code point takes a surrogate pair
      at += length;
    }
  }
  return units;
}

std::string ClockOf(Milliseconds ms) {
  const std::int64_t seconds = std::max<Milliseconds>(ms, 0) / 1000;
  const auto twoDigits = [](std::int64_t value) {
    return std::string(1, static_cast<char>('0' + value / 10)) +
           static_cast<char>('0' + value % 10);
  };
  const std::int64_t hours = seconds / 3600;
  const std::string hoursText = hours < 100 ? twoDigits(hours) : std::to_string(hours);
  return hoursText + ":" + twoDigits(seconds / 60 % 60) + ":" + twoDigits(seconds % 60);
}

std::string BlockSummary(const TimelineBlock& block) {
  const auto counted = [](std::int64_t count, std::string_view one) {
    return std::to_string(count) + " " + std::string(one) + (count == 1 ? "" : "s");
  };
  return "Block " + std::to_string(block.number) + ": " + ClockOf(block.start) + " - " +
         ClockOf(block.end) + "\n" + counted(block.cues, "cue") + ", " +
         counted(block.words, "word") + ", " + counted(block.characters, "character");
}

}  // namespace kestrum
