// Reading TTML and DFXP files (the XML timed text of streaming services and
// video sites): the paragraphs of the body become cues.
#pragma once

#include <vector>

#include "core/merge/block_sink.h"
#include "core/merge/cue_feed.h"
#include "core/merge/gathered_cues.h"
#include "core/merge/merge_settings.h"
#include "core/merge/source_merge.h"
#include "core/source/line_list.h"
#include "core/source/read_settings.h"
#include "core/source/xml_parser.h"

namespace kestrum {

/// Whether `source` is a TTML document: its first element, after the XML
/// declaration, comments and a document type, is `tt` under any prefix.
bool ReadsAsTtml(const LineList& source);

/// What reading a TTML document came to besides its cues: the paragraphs
/// skipped (no time that can be read, none that ends it, or one past
/// kLastLongTime), the first paragraph out of order, and its warnings.
struct TtmlRead : GatheredRead {
  /// One for each kind of time read otherwise than TTML writes it, and for
  /// times that were ignored, on the line of the first; in line order.
  std::vector<ReadWarning> warnings;
};

/// Reads the paragraphs (`p`) of the body of the TTML document `source`
/// with `parser` and hands them to `out` as cues, sorted by start (a stable
/// sort). A paragraph's `begin`, `end` and `dur` count from the begin of the
/// elements that hold it (`body`, `div`), or in one with
/// timeContainer="seq" from the end of the element before it; one without
/// an end ends where they do. A paragraph without times of its own takes
/// those of its timed spans (the earliest begin, the latest end). A time of
/// `body`, `div` or another element outside paragraphs that cannot be read
/// is ignored, with a warning. `br` breaks a line; the text of spans is kept
/// and blanks are made one, as XML lays out text, a '&', '<' or '>' staying
/// text in SRT and a ruby text put in parentheses after its base (TtmlLine).
/// Paragraphs without text are no cues.
/// Times use the root's frame, sub-frame and tick rates.
/// Throws FormatError when the document is not well-formed or its root is
/// not `tt`, and AllBlocksSkippedError when paragraphs were skipped and no
/// cue was read.
TtmlRead ReadTtmlCues(const LineList& source, XmlParser& parser, CueOutput& out);

/// Merges the cues ReadTtmlCues reads into the blocks of an SRT file with
/// the same cues, handed to `sink` as they close, read with
/// `read.xmlParser`; warns once of paragraphs sorted into order. Throws as
/// ReadTtmlCues does, and std::logic_error without a parser.
SourceMerge CondenseTtml(const LineList& source, BlockSink& sink, const MergeSettings& settings,
                         const ReadSettings& read);

}  // namespace kestrum
