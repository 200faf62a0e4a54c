// The JSON output: the blocks as data, for programs and language models.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/output/plain_block_writer.h"

namespace kestrum {

/// One document: "source" (the file's name, null for none), "film",
/// "minutes", then "blocks", each with its "number", "start" and "end" in
/// milliseconds and as "startTime"/"endTime" ("hh:mm:ss.mmm"), its "cues"
/// and "words", its clean "text" and its "paragraphs" (each "start",
/// "startTime", "text"); last the "counts" of cues, blocks and words.
class JsonBlockWriter : public PlainBlockWriter {
 public:
  JsonBlockWriter(ByteOutput& output, const WriterSettings& settings);

  void Begin(const MergeSettings& settings) override;
  void CueEnded(Milliseconds /*end*/) override { ++cues_; }

 protected:
  void WriteBlock(const PlainBlock& block) override;
  void WriteEnd() override;

 private:
  std::string source_;
  std::string film_;
  std::string json_;               // the block being laid out, its room reused
  std::string escaped_;            // its paragraphs' texts as JSON, one after another
  std::vector<std::size_t> ends_;  // where each paragraph's ends in escaped_
  std::int64_t cues_ = 0;
  std::int64_t blocks_ = 0;
  std::int64_t words_ = 0;
  bool begun_ = false;
};

/// "hh:mm:ss.mmm" of `ms` (none before zero; more hour digits past 99).
std::string JsonClockText(Milliseconds ms);

}  // namespace kestrum
