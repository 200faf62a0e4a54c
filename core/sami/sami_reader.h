// Reading SAMI files (.smi, .sami), the HTML-like captions of older Windows
// players and Korean sites: each SYNC starts a cue that the next one ends.
#pragma once

#include <string>
#include <vector>

#include "core/merge/block_sink.h"
#include "core/merge/cue_feed.h"
#include "core/merge/gathered_cues.h"
#include "core/merge/merge_settings.h"
#include "core/merge/source_merge.h"
#include "core/source/line_list.h"
#include "core/source/read_settings.h"

namespace kestrum {

/// Whether `source` reads as SAMI: `<SAMI` (in any case) in its first lines,
/// or, in a file without that, a `<SYNC` tag there.
bool ReadsAsSami(const LineList& source);

/// What reading a SAMI file came to besides its cues: the SYNC tags skipped
/// (a start that is not a number of milliseconds), the first SYNC out of
/// order, and the language classes.
struct SamiRead : GatheredRead {
  /// The language class read (the first in the file, as written), and the
  /// others, left out, in the order they first appear.
  std::string languageClass;
  std::vector<std::string> otherClasses;
};

/// Reads the cues of the SAMI `source` into `out`, sorted by start (a
/// stable sort). A file is scanned as HTML is, never refused for its tags:
/// a `<SYNC Start=ms>` starts a cue, which ends where the next SYNC starts
/// (the last one where it starts); a SYNC without text, or with only
/// `&nbsp;`, only ends the one before. Text before the first SYNC, comments
/// and tags are left out, `<br>` breaks a line, references are decoded
/// (HTML's whole table; '&', '<' and '>' stay references, entities.h) and
/// blanks made one. Of several language classes (`<P Class=ENCC>`) only the
/// first in the file is read; text in no class always is.
/// Throws AllBlocksSkippedError when SYNCs were skipped and no cue was read.
SamiRead ReadSamiCues(const LineList& source, CueOutput& out);

/// Merges the cues ReadSamiCues reads into the blocks of an SRT file with
/// the same cues, handed to `sink` as they close; warns once of SYNCs
/// sorted into order and of the language classes left out. Throws as
/// ReadSamiCues does.
SourceMerge CondenseSami(const LineList& source, BlockSink& sink, const MergeSettings& settings,
                         const ReadSettings& read);

}  // namespace kestrum
