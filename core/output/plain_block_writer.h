// What the formats for reading share: times as numbers, clean text, and the
// block split into paragraphs where the talk pauses.
#pragma once

#include <string>
#include <vector>

#include "core/output/block_writer.h"
#include "core/output/paragraphs.h"
#include "core/output/writer_settings.h"
#include "core/text/srt_time.h"
#include "core/text/text_marks.h"

namespace kestrum {

/// A paragraph of a block: its first cue's start (none before zero) and its
/// clean text, never empty.
struct Paragraph {
  Milliseconds start = 0;
  std::string_view text;
};

/// A block as the formats for reading take it.
struct PlainBlock {
  std::int32_t number;
  /// The times, none before zero: a time read as before zero is zero here.
  Milliseconds start;
  Milliseconds end;
  /// The block's texts made clean (clean_text.h): its paragraphs' texts
  /// joined by blanks.
  std::string_view text;
  std::span<const Paragraph> paragraphs;
  /// The cues the block gathered, empty ones too; 0 when not known.
  std::int32_t cues;
  /// Whether the paragraphs were split where the talk pauses, so that each
  /// one's start tells more than the block's.
  bool pausesSplit;
};

/// A BlockWriter that hands each block on as a PlainBlock.
class PlainBlockWriter : public BlockWriter {
 public:
  PlainBlockWriter(ByteOutput& output, const WriterSettings& settings)
      : BlockWriter(output), pause_(settings.pause) {}

  bool WantsCues() const final { return true; }
  void AddCues(std::span<const CueMark> cues) final { cues_.assign(cues.begin(), cues.end()); }
  void AddBlock(std::int32_t number, std::string_view start, std::string_view end,
                std::span<const std::string_view> texts) final;

 protected:
  virtual void WriteBlock(const PlainBlock& block) = 0;

 private:
  Milliseconds pause_;
  std::vector<CueMark> cues_;  // of the block to come
  // Kept from block to block, so their room is reused.
  std::string text_;
  std::vector<ParagraphSpan> spans_;
  // Where each paragraph's clean text starts in text_, and its start time.
  struct Piece {
    Milliseconds start;
    std::size_t from;
  };
  std::vector<Piece> pieces_;
  std::vector<Paragraph> paragraphs_;
};

}  // namespace kestrum
