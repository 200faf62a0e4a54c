/*
 * Holds the table of subtitle formats and answers from it which reader a source gets and how its
 * output is named. ChooseSourceFormat asks the content tests first, turns to the extension only
 * when none accepts, and ends at the SRT row. SourceOutputName works from the name alone and does
 * not learn which format was chosen. Both get the extension from ExtensionOf, whose small letters
 * HasExtension relies on. The table is constant, so no call leaves state behind for the next.
 */
#include "core/condense/source_format.h"

#include <algorithm>
#include <array>

#include "core/ass/ass_reader.h"
#include "core/base/ascii.h"
#include "core/microdvd/microdvd_reader.h"
#include "core/output/output_name.h"
#include "core/sami/sami_reader.h"
#include "core/sbv/sbv_reader.h"
#include "core/srt/srt_reader.h"
#include "core/subviewer/subviewer_reader.h"
#include "core/ttml/ttml_reader.h"
#include "core/webvtt/webvtt_reader.h"

namespace kestrum {
namespace {

// The rows of kFormats hold spans into these arrays, not copies, so the arrays must last as long
// as the table. Entries stay in small letters and without a full stop, because HasExtension
// compares them exactly.
constexpr std::array<std::string_view, 1> kSrtExtensions = {"srt"};
constexpr std::array<std::string_view, 1> kWebVttExtensions = {"vtt"};
constexpr std::array<std::string_view, 2> kAssExtensions = {"ass", "ssa"};
constexpr std::array<std::string_view, 1> kSubViewerExtensions = {"sub"};
constexpr std::array<std::string_view, 1> kSbvExtensions = {"sbv"};
// Shared with SubViewer, whose row comes first: a film.sub that no content test accepts is read as
// SubViewer, so MicroDVD is chosen by content alone.
constexpr std::array<std::string_view, 1> kMicroDvdExtensions = {"sub"};
constexpr std::array<std::string_view, 3> kTtmlExtensions = {"ttml", "dfxp", "xml"};
constexpr std::array<std::string_view, 2> kSamiExtensions = {"smi", "sami"};

// The types shared-mime-info and IANA give; SBV has none either knows.
constexpr std::array<std::string_view, 1> kSrtMimeTypes = {"application/x-subrip"};
constexpr std::array<std::string_view, 1> kWebVttMimeTypes = {"text/vtt"};
constexpr std::array<std::string_view, 1> kAssMimeTypes = {"text/x-ssa"};
constexpr std::array<std::string_view, 1> kSubViewerMimeTypes = {"text/x-subviewer"};
constexpr std::array<std::string_view, 1> kMicroDvdMimeTypes = {"text/x-microdvd"};
constexpr std::array<std::string_view, 1> kTtmlMimeTypes = {"application/ttml+xml"};
constexpr std::array<std::string_view, 1> kSamiMimeTypes = {"application/x-sami"};
// Kestrum is offered for every .xml file nowhere: most are not subtitles.
constexpr std::array<std::string_view, 2> kTtmlOpenWithExtensions = {"ttml", "dfxp"};

constexpr OpenWithTypes kSrtOpenWith{kSrtMimeTypes, kSrtExtensions};
constexpr OpenWithTypes kWebVttOpenWith{kWebVttMimeTypes, kWebVttExtensions};
constexpr OpenWithTypes kAssOpenWith{kAssMimeTypes, kAssExtensions};
constexpr OpenWithTypes kSubViewerOpenWith{kSubViewerMimeTypes, kSubViewerExtensions};
constexpr OpenWithTypes kSbvOpenWith{{}, kSbvExtensions};
constexpr OpenWithTypes kMicroDvdOpenWith{kMicroDvdMimeTypes, kMicroDvdExtensions};
// Takes the shorter list while the row keeps kTtmlExtensions, so an .xml file that no content test
// accepts is still read as TTML by its name.
constexpr OpenWithTypes kTtmlOpenWith{kTtmlMimeTypes, kTtmlOpenWithExtensions};
constexpr OpenWithTypes kSamiOpenWith{kSamiMimeTypes, kSamiExtensions};

// No two content tests accept the same file, so their order does not matter.
const SourceFormatInfo kFormats[] = {
    {"SRT", kSrtExtensions, kSrtOpenWith, "SRT-file", ReadsAsSrt,
     "a cue number, then a time line\n"
     "00:00:01,000 --> 00:00:02,000; and any file\n"
     "no other format claims",
     CondenseSrt, false, false},
    {"WebVTT", kWebVttExtensions, kWebVttOpenWith, "WebVTT", ReadsAsWebVtt,
     "a first line WEBVTT and WebVTT time lines\n"
     "(00:01.000 --> 00:02.000)",
     CondenseWebVtt, false, false},
    {"ASS/SSA", kAssExtensions, kAssOpenWith, "ASS/SSA", ReadsAsAss, "a first line [Script Info]",
     CondenseAss, true, true},
    {"SubViewer", kSubViewerExtensions, kSubViewerOpenWith, "SubViewer", ReadsAsSubViewer,
     "a first line [INFORMATION], or time lines\n"
     "00:00:01.00,00:00:02.00",
     CondenseSubViewer, true, true},
    {"SBV", kSbvExtensions, kSbvOpenWith, "SBV", ReadsAsSbv, "time lines 0:00:01.000,0:00:02.000",
     CondenseSbv, true, true},
    {"MicroDVD", kMicroDvdExtensions, kMicroDvdOpenWith, "MicroDVD", ReadsAsMicroDvd,
     "lines {frame}{frame}text: {250}{300}Hello", CondenseMicroDvd, true, true},
    {"TTML/DFXP", kTtmlExtensions, kTtmlOpenWith, "TTML/DFXP", ReadsAsTtml,
     "XML whose first element is tt, under any\n"
     "prefix: <tt xmlns=\"http://www.w3.org/ns/ttml\">",
     CondenseTtml, true, true},
    {"SAMI", kSamiExtensions, kSamiOpenWith, "SAMI", ReadsAsSami,
     "<SAMI> in its first lines, or a file of tags\n"
     "with <SYNC Start=1000>",
     CondenseSami, true, true},
};

// The extension of the file name in `name` in small letters, without its
// full stop; empty for none.
std::string ExtensionOf(std::string_view name) {
  // The folder goes first, or a full stop in it would count: "v1.2/film" has no extension. The
  // colon covers a drive without a slash, as in "C:film.srt".
  const std::size_t folder = name.find_last_of("/\\:");
  if (folder != std::string_view::npos) name.remove_prefix(folder + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {};
  // For a name that ends in its full stop this is the empty text, the same answer as for no full
  // stop at all.
  std::string extension(name.substr(dot + 1));
  std::ranges::transform(extension, extension.begin(), AsciiLower);
  return extension;
}

bool HasExtension(const SourceFormatInfo& format, std::string_view extension) {
  return std::ranges::find(format.extensions, extension) != format.extensions.end();
}

}  // namespace

std::span<const SourceFormatInfo> SourceFormats() { return kFormats; }

const SourceFormatInfo& ChooseSourceFormat(const LineList& source, std::string_view name) {
  for (const SourceFormatInfo& format : kFormats) {
    // A row without a content test is passed over here and can still be found by its extension
    // below.
    if (format.recognises != nullptr && format.recognises(source)) return format;
  }
  const std::string extension = ExtensionOf(name);
  for (const SourceFormatInfo& format : kFormats) {
    // WebVTT is not read by name, so a film.vtt that fails its content test falls through to SRT.
    if (format.readByName && !extension.empty() && HasExtension(format, extension)) return format;
  }
  // The fallback is the first row by position, so SRT must stay at the top of the table.
  return kFormats[0];
}

std::string SourceOutputName(std::string_view name, OutputFormat format) {
  const std::string extension = ExtensionOf(name);
  const bool whole = !extension.empty() && std::ranges::any_of(kFormats, [&](const auto& row) {
    return row.replacesExtension && HasExtension(row, extension);
  });
  if (!whole) return MakeOutputName(name, format);
  // Lower-casing keeps the length, so the extension's size also fits the name as given:
  // "Film.TTML" has 9 characters, less 4 and the full stop leaves "Film". A non-empty extension
  // implies a full stop, so the subtraction cannot wrap.
  return MakeOutputNameOfStem(name.substr(0, name.size() - extension.size() - 1), format);
}

}  // namespace kestrum
