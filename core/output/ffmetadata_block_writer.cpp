#include "core/output/ffmetadata_block_writer.h"

#include "core/output/chapter_title.h"

namespace kestrum {

// Its chapters take the blocks' titles only: no paragraphs to split.
FfmetadataBlockWriter::FfmetadataBlockWriter(ByteOutput& output)
    : PlainBlockWriter(output, {.filmName = {}, .sourceName = {}, .pause = 0}) {
  // ffmpeg knows the file by these first bytes: no byte-order mark before them.
  out_.Write(";FFMETADATA1");
  out_.Write(kLf);
}

void FfmetadataBlockWriter::WriteBlock(const PlainBlock& block) {
  const std::string lines = std::string(kLf) +
                            "[CHAPTER]\nTIMEBASE=1/1000\nSTART=" + std::to_string(block.start) +
                            "\nEND=" + std::to_string(block.end) +
                            "\ntitle=" + FfmetadataValue(ChapterTitle(block.text)) + "\n";
  out_.Write(lines);
}

std::string FfmetadataValue(std::string_view text) {
  std::string value;
  for (char c : text) {
    if (c == '=' || c == ';' || c == '#' || c == '\\' || c == '\n') value += '\\';
    value += c;
  }
  return value;
}

}  // namespace kestrum
