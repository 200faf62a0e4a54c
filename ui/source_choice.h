// What the window offers about reading sources, from the core's table of
// source formats: the open dialog's filters and the frame rates.
#pragma once

#include <QString>
#include <QStringList>

namespace kestrum {

/// The open dialog's filter: "SRT-file|*.srt", then "Subtitles" with every
/// kind the window reads, one filter per other format, and "All files|*.*".
QString OpenFilter();

/// The items of the "Frame rate" choice: "From the file" first, then the
/// usual rates of films and video.
QStringList FrameRateCaptions();

/// The frame rate the item at `index` stands for; 0 for "From the file".
double FrameRateOfItem(int index);

}  // namespace kestrum
