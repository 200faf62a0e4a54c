// The Markdown output: a transcript with a heading per part.
#pragma once

#include <string>

#include "core/output/plain_block_writer.h"

namespace kestrum {

/// "# " and the film's name (left out when there is none), then per block
/// "## hh:mm:ss – hh:mm:ss" and each paragraph of its clean text, led by
/// its start "[hh:mm:ss] " when split at pauses; each followed by
/// an empty line. The texts are escaped so that they read as the words they
/// are, not as lists, headings, emphasis or links.
class MarkdownBlockWriter : public PlainBlockWriter {
 public:
  MarkdownBlockWriter(ByteOutput& output, const WriterSettings& settings);

 protected:
  void WriteBlock(const PlainBlock& block) override;

 private:
  std::string escaped_;
};

/// Appends `text` to `out` with what Markdown would read as markup escaped.
void AppendMarkdownText(std::string_view text, std::string& out);

}  // namespace kestrum
