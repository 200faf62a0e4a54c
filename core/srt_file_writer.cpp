#include "srt_file_writer.h"

#include <utility>

namespace kestrum {

SrtFileWriter::SrtFileWriter(std::unique_ptr<platform::ReplacingFile> file)
    : file_(std::move(file)), out_(*file_) {
  out_.Write("\xEF\xBB\xBF");
}

void SrtFileWriter::AddBlock(std::int32_t number, std::string_view start, std::string_view end,
                             std::span<const std::string_view> texts) {
  out_.Write(std::to_string(number));
  out_.Write("\r\n");
  out_.Write(start);
  out_.Write(" --> ");
  out_.Write(end);
  out_.Write("\r\n");
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) out_.Write(" ");
    out_.Write(texts[i]);
  }
  out_.Write("\r\n\r\n");
}

void SrtFileWriter::Commit() {
  out_.Flush();
  file_->Commit();
}

}  // namespace kestrum
