// ffmpeg's metadata file, to put the blocks into a video as chapters:
//   ffmpeg -i film.mkv -i film_10min.ffmetadata -map_metadata 1 -codec copy out.mkv
#pragma once

#include <string>

#include "core/output/plain_block_writer.h"

namespace kestrum {

/// ";FFMETADATA1", then per block a [CHAPTER] section with TIMEBASE=1/1000,
/// its START and END in milliseconds and its ChapterTitle as title.
class FfmetadataBlockWriter : public PlainBlockWriter {
 public:
  explicit FfmetadataBlockWriter(ByteOutput& output);

 protected:
  void WriteBlock(const PlainBlock& block) override;
};

/// `text` as a value in that file: "=", ";", "#" and "\" escaped by a "\".
std::string FfmetadataValue(std::string_view text);

}  // namespace kestrum
