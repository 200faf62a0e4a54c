// The formats a source can be read in: one row each, which the choice of
// reader, the open dialog's filters, the command line's help and the output
// names all read. A new reader is a row here and its own folder.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "core/merge/block_sink.h"
#include "core/merge/merge_settings.h"
#include "core/merge/source_merge.h"
#include "core/output/output_format.h"
#include "core/source/line_list.h"
#include "core/source/read_settings.h"

namespace kestrum {

/// Merges `source`, read as one format, into blocks handed to `sink`.
using CondenseFunction = SourceMerge (*)(const LineList& source, BlockSink& sink,
                                         const MergeSettings& settings, const ReadSettings& read);

/// The files a desktop offers Kestrum in "Open with", never making it the
/// program that opens them.
struct OpenWithTypes {
  /// Their MIME types, as shared-mime-info names them, for the desktop
  /// entry; none for a format without a registered or shared one.
  std::span<const std::string_view> mimeTypes;
  /// Their extensions, without the full stop, for Explorer's list: the
  /// format's own, less one as general as "xml" that names other files too.
  std::span<const std::string_view> extensions;
};

struct SourceFormatInfo {
  /// The format's name, as --help and the open dialog give it.
  std::string_view name;
  /// Its file extensions, without the full stop, in small letters.
  std::span<const std::string_view> extensions;
  /// What the desktops offer Kestrum for.
  OpenWithTypes openWith;
  /// The caption of its filter in the open dialog.
  std::string_view filterCaption;
  /// Whether the content is of this format; null for a format known only
  /// by its name.
  bool (*recognises)(const LineList& source);
  /// How --help says a file is known to be of this format.
  std::string_view help;
  CondenseFunction condense;
  /// Whether a file the content does not place is read as this format when
  /// its name ends in one of the extensions.
  bool readByName;
  /// Whether the output name replaces the whole extension ("film.ttml" gives
  /// "film_10min.srt"), rather than the name's last four characters.
  bool replacesExtension;
};

/// Every format, SRT first.
std::span<const SourceFormatInfo> SourceFormats();

/// The format `source`, named `name`, is read in: the first whose content
/// test accepts it, else the first read by name whose
/// extension `name` ends in (in any case), else SRT.
const SourceFormatInfo& ChooseSourceFormat(const LineList& source, std::string_view name);

/// The name the merge of the source `name` is written under in `format`:
/// MakeOutputName's, except that a name whose extension is one of a format
/// that replaces its extension loses that extension whole.
std::string SourceOutputName(std::string_view name, OutputFormat format);

}  // namespace kestrum
