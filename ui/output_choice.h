// The formats the window writes: which one each save filter and each "Write
// as" item stands for, and the names they give a file.
#pragma once

#include <QString>
#include <QStringList>

#include "core/output/output_format.h"

namespace kestrum {

/// The save dialog's filter: "srt-file|*.srt|Text|*.txt|...|All files|*.*".
QString SaveFilter();

/// The format the save filter at `index` writes; "All files" writes SRT.
OutputFormat FormatOfSaveFilter(int index);

/// The captions of the "Write as" choice, in the order of OutputFormats().
QStringList WriteAsCaptions();

/// `fileName` with the extension of a known format at its end replaced by
/// that of `format` ("film_10min.srt" becomes "film_10min.md"); a name
/// without one stays as typed.
QString RenamedFor(const QString& fileName, OutputFormat format);

}  // namespace kestrum
