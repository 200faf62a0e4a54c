// The texts of the status panel's result label: what an Open read and what
// a Condense came to.
#pragma once

#include <QString>
#include <QStringList>
#include <string_view>

#include "core/run/condense_run.h"
#include "core/source/line_list.h"
#include "core/srt/srt_reader.h"

namespace kestrum {

/// "Read as Western (windows-1252)", for the encoding's `readableName`.
QString ReadAsText(const QString& readableName);

/// "1,332 cues, 10 blocks"; "1 cue, 1 block".
QString CountsText(const CondenseCounts& counts);

/// "No cues found in film.srt", for the source `path`.
QString NoCuesText(std::string_view path);

/// "5 files written"; "1 file written".
QString WrittenText(int files);

/// "2 of 5 files written; stopped at file 3 of 5, c.srt": a batch of
/// `files` that wrote `written` and stopped at the next, the source `path`.
QString StoppedText(int written, int files, std::string_view path);

/// What Open chose, as the status names it: "film.srt" for one file of
/// `paths`, "3 files" for more.
QString OpenedText(const LineList& paths);

/// `text`, followed by "; 3 blocks skipped" when a WebVTT source had
/// `skipped` blocks without a valid time line.
QString WithSkippedText(const QString& text, qint64 skipped);

/// `text`, followed by "; 7 lines repaired" when the repairing reading
/// mended `repaired` places.
QString WithRepairedText(const QString& text, qint64 repaired);

/// `text`, followed by ", largest block 2,950 words" when blocks were
/// closed by their words, and ", 12 repeated lines removed" when repeats
/// were asked to be removed, as `settings` say.
QString WithReadingText(const QString& text, const CondenseCounts& counts,
                        const RunSettings& settings);

/// One line of the result label's tooltip: "Line 12: what was found", with
/// the file's name before it in a batch ("b.srt, line 12: ...").
QString NoteLine(const QString& fileName, qint64 line, const QString& text);

/// `text`, followed by "; " and each of the readers' `warnings`, such as
/// "; the file names no frame rate ...".
QString WithWarningsText(const QString& text, const QStringList& warnings);

}  // namespace kestrum
