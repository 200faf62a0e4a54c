/*
 * Formats each merged block as it arrives and passes it through a buffer to a file that takes
 * effect only on Commit().
 */
#include "core/srt_file_writer.h"

#include <utility>

#include "core/block_layout.h"
#include "core/utf8.h"

namespace kestrum {

SrtFileWriter::SrtFileWriter(std::unique_ptr<platform::ReplacingFile> file)
    : file_(std::move(file)), out_(*file_) {
  out_.Write(kByteOrderMark);
}

void SrtFileWriter::AddBlock(std::int32_t number, std::string_view start, std::string_view end,
                             std::span<const std::string_view> texts) {
  AddBlockLines(number, start, end, texts,
                [this](std::span<const std::string_view> parts, std::string_view separator) {
                  for (std::size_t i = 0; i < parts.size(); ++i) {
                    if (i > 0) out_.Write(separator);
                    out_.Write(parts[i]);
                  }
                  out_.Write(kCrLf);
                });
}

void SrtFileWriter::Commit() {
  // Text still in the buffer has to reach the file before it is committed, or the last blocks
  // would be cut short.
  out_.Flush();
  file_->Commit();
}

}  // namespace kestrum
