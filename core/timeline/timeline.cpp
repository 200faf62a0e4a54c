#include "core/timeline/timeline.h"

#include <algorithm>

namespace kestrum {

Milliseconds TimelineEnd(const Timeline& timeline) {
  Milliseconds end = 0;
  for (Milliseconds cueEnd : timeline.cueEnds) end = std::max(end, cueEnd);
  for (const TimelineBlock& block : timeline.blocks) end = std::max(end, block.end);
  return end;
}

// Goes over every byte of a film's text once a Condense: written as a plain
// sum over the bytes, so that the compiler can take them 16 at a time.
std::int64_t CharacterCount(std::span<const std::string_view> texts) {
  std::int64_t units = texts.empty() ? 0 : static_cast<std::int64_t>(texts.size()) - 1;
  for (std::string_view text : texts) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    // A code point is one unit where its sequence starts, two from a
    // four-byte one on: beyond the BMP it takes a surrogate pair.
    for (std::size_t i = 0; i < text.size(); ++i) {
      units += static_cast<int>((bytes[i] & 0xC0) != 0x80) + static_cast<int>(bytes[i] >= 0xF0);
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
