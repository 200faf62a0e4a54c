/*
 * Composes the window's English status texts from counts, paths and settings. The functions
 * starting with "With" take a text and return it with their part added, or unchanged when there is
 * nothing to tell, so they can be chained in the order the parts should read.
 */
#include "ui/status_text.h"

#include <QLocale>

#include "ui/path_parts.h"

namespace kestrum {

namespace {

// "1 cue", "1,332 cues": the count with its thousands marked, as the window's
// English texts read.
QString Counted(qint64 count, const QString& thing) {
  // The "s" goes at the end of the whole phrase, so `thing` must be a singular that forms its
  // plural that way: "repeated line" gives "3 repeated lines". Zero takes the plural too.
  return QLocale(QLocale::English).toString(count) + u' ' + thing +
         (count == 1 ? QString() : QStringLiteral("s"));
}

QString FileName(std::string_view path) { return QString::fromStdString(SplitPath(path).fileName); }

}  // namespace

QString ReadAsText(const QString& readableName) {
  return QStringLiteral("Read as ") + readableName;
}

QString CountsText(const CondenseCounts& counts) {
  return Counted(counts.cues, QStringLiteral("cue")) + QStringLiteral(", ") +
         Counted(counts.blocks, QStringLiteral("block"));
}

QString NoCuesText(std::string_view path) {
  return QStringLiteral("No cues found in ") + FileName(path);
}

QString WrittenText(int files) { return Counted(files, QStringLiteral("file")) + " written"; }

// `path` is the file after the last one written: with 2 of 5 written and "c.srt" next, this reads
// "2 of 5 files written; stopped at file 3 of 5, c.srt".
QString StoppedText(int written, int files, std::string_view path) {
  const QLocale english(QLocale::English);
  return english.toString(written) + QStringLiteral(" of ") +
         Counted(files, QStringLiteral("file")) + QStringLiteral(" written; stopped at file ") +
         english.toString(written + 1) + QStringLiteral(" of ") + english.toString(files) +
         QStringLiteral(", ") + FileName(path);
}

QString OpenedText(const LineList& paths) {
  // A single file is named; any other number, even none, is given as a count.
  if (paths.Count() == 1) return FileName(paths[0]);
  return Counted(static_cast<qint64>(paths.Count()), QStringLiteral("file"));
}

QString WithSkippedText(const QString& text, qint64 skipped) {
  if (skipped == 0) return text;
  return text + QStringLiteral("; ") + Counted(skipped, QStringLiteral("block")) +
         QStringLiteral(" skipped");
}

QString WithRepairedText(const QString& text, qint64 repaired) {
  if (repaired == 0) return text;
  return text + QStringLiteral("; ") + Counted(repaired, QStringLiteral("line")) +
         QStringLiteral(" repaired");
}

QString WithReadingText(const QString& text, const CondenseCounts& counts,
                        const RunSettings& settings) {
  QString shown = text;
  // A limit of 0 means none, and then the largest block is not mentioned.
  if (settings.merge.maxWords > 0) {
    shown += QStringLiteral(", largest block ") +
             Counted(counts.largestBlockWords, QStringLiteral("word"));
  }
  // Shown whenever the setting is on, even as "0 repeated lines removed", so the user sees that it
  // ran; skipped blocks and repaired lines are left out at zero.
  if (settings.merge.removeRepeats) {
    shown += QStringLiteral(", ") +
             Counted(counts.repeatsRemoved, QStringLiteral("repeated line")) +
             QStringLiteral(" removed");
  }
  return shown;
}

QString NoteLine(const QString& fileName, qint64 line, const QString& text) {
  const QString where =
      fileName.isEmpty() ? QStringLiteral("Line ") : fileName + QStringLiteral(", line ");
  return where + QString::number(line) + QStringLiteral(": ") + text;
}

QString WithWarningsText(const QString& text, const QStringList& warnings) {
  QString result = text;
  for (const QString& warning : warnings) result += QStringLiteral("; ") + warning;
  return result;
}

}  // namespace kestrum
