// SRT sources with known merges, and real files in a temporary folder.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <string>
#include <string_view>

#include "support/temp_dir.h"

// Three cues; with 10 minutes the third ends just past 10:00 and closes the
// one block.
inline const QByteArray kThreeCues =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n"
    "2\r\n00:05:00,000 --> 00:09:00,000\r\nB\r\n\r\n"
    "3\r\n00:10:00,000 --> 00:10:00,001\r\nC\r\n\r\n";
inline const QString kThreeCuesShown =
    "1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:05:00,000 --> 00:09:00,000\nB\n\n"
    "3\n00:10:00,000 --> 00:10:00,001\nC\n";
inline const QString kThreeCuesMerged = "1\n00:00:01,000 --> 00:10:00,001\nA B C\n";
inline const QByteArray kThreeCuesWritten =
    "\xEF\xBB\xBF"
    "1\r\n00:00:01,000 --> 00:10:00,001\r\nA B C\r\n\r\n";

// kThreeCues as WebVTT, with a block that has no time line.
inline const QByteArray kThreeCuesVtt =
    "WEBVTT\n\n00:01.000 --> 00:02.000\nA\n\nstray\n\n"
    "05:00.000 --> 09:00.000 align:start\n<c.loud>B</c>\n\n"
    "00:10:00.000 --> 00:10:00.001\nC\n";

// Five cues ending at 4, 8, 12, 16 and 21 minutes: two blocks with 10
// minutes, four with 5.
inline const QByteArray kFiveCues =
    "1\n00:00:00,000 --> 00:04:00,000\none\n\n"
    "2\n00:04:00,000 --> 00:08:00,000\ntwo\n\n"
    "3\n00:08:00,000 --> 00:12:00,000\nthree\n\n"
    "4\n00:12:00,000 --> 00:16:00,000\nfour\n\n"
    "5\n00:16:00,000 --> 00:21:00,000\nfive\n\n";
inline const QString kFiveCuesBy10 =
    "1\n00:00:00,000 --> 00:12:00,000\none two three\n\n"
    "2\n00:12:00,000 --> 00:21:00,000\nfour five\n";
inline const QString kFiveCuesBy5 =
    "1\n00:00:00,000 --> 00:08:00,000\none two\n\n"
    "2\n00:08:00,000 --> 00:12:00,000\nthree\n\n"
    "3\n00:12:00,000 --> 00:16:00,000\nfour\n\n"
    "4\n00:16:00,000 --> 00:21:00,000\nfive\n";

// A second cue whose end time has letters for minutes.
inline const QByteArray kBadTime =
    "1\n00:00:01,000 --> 00:00:02,000\nA\n\n"
    "2\n00:00:03,000 --> 00:ab:04,000\nB\n\n";
inline const QString kBadTimeError = "'ab' is not a valid integer value.";
// What the error box shows under it: the file's name and the time line's,
// and how ticking Repair reads the file again: at once, or in a batch when
// it is condensed again.
inline QString BadTimeDetails(const QString& fileName, bool inBatch = false) {
  return fileName +
         ", line 6\n\nRead as a time line: \"00:00:03,000 --> 00:ab:04,000\". A time line looks "
         "like 00:01:02,345 --> 00:01:04,000: two digits each for hours, minutes and seconds, in "
         "these places. Repair reads this file. Tick Repair damaged files under Settings" +
         (inBatch ? QStringLiteral(" and condense again.")
                  : QStringLiteral(": the file is read again at once."));
}

// The window speaks Qt's types; the files themselves are made and read by
// the same helpers as the core's tests (temp_dir.h).

/// Writes `bytes` to `name` in `dir` and returns the file's full path.
inline QString WriteFile(const kestrum::testing::TempDir& dir, const QString& name,
                         const QByteArray& bytes) {
  const std::string_view content(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return QDir::toNativeSeparators(QString::fromStdString(dir.Write(name.toStdString(), content)));
}

/// The full path of `name` in `dir`, whether or not such a file exists.
inline QString FilePath(const kestrum::testing::TempDir& dir, const QString& name) {
  return QDir::toNativeSeparators(QString::fromStdString(dir.File(name.toStdString())));
}

/// The full path of `dir` itself, ending in a separator.
inline QString FolderPath(const kestrum::testing::TempDir& dir) {
  const std::u8string folder = dir.path().u8string();
  return QDir::toNativeSeparators(QString::fromUtf8(reinterpret_cast<const char*>(folder.data()),
                                                    static_cast<qsizetype>(folder.size())) +
                                  u'/');
}

/// All bytes of a file; empty when it cannot be read.
inline QByteArray ReadFile(const QString& path) {
  return QByteArray::fromStdString(kestrum::testing::ReadBytes(path.toStdString()));
}
