#include "core/output/plain_block_writer.h"

#include "core/output/clean_text.h"

namespace kestrum {
namespace {

// A time as these formats show it. One before zero, which a time line such
// as "-0:00:04,567" gives, shows as zero: a clock, a chapter list and ffmpeg
// know no time before the film starts, and the time read without its sign
// would be plainly wrong.
Milliseconds ShownTime(std::string_view time) {
  const std::optional<Milliseconds> read = TryBlockTimeToMs(time);
  const Milliseconds ms = read ? *read : SrtTimeToMs(time);
  return ms < 0 || time.starts_with('-') ? 0 : ms;
}

}  // namespace

void PlainBlockWriter::AddBlock(std::int32_t number, std::string_view start, std::string_view end,
                                std::span<const std::string_view> texts) {
  text_.clear();
  AppendCleanText(texts, text_);
  // The merge has read both times already; an end text keeps any cue
  // settings after its time, which SrtTimeToMs does not look at.
  WriteBlock({number, ShownTime(start), ShownTime(end), text_});
}

}  // namespace kestrum
