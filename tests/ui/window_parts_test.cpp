// The window's small rules: the error display's text, path splitting and the
// dialogs' filters.
#include <QDir>
#include <QTest>

#include "support/temp_dir.h"
#include "ui/error_text.h"
#include "ui/path_parts.h"
#include "ui/qt_dialogs.h"

// Each pair of slots named X and X_data is one table test: QTest runs X once per row, and QFETCH
// finds a column by the name given to addColumn, so the two must agree. None of these tests needs
// a main window.
class WindowPartsTest : public QObject {
  Q_OBJECT

 private slots:
  // The rows fit one rule: a full stop is added when the last character's code lies above that of
  // the full stop itself. The slash is the next code up and the hyphen the next one down, so these
  // two rows pin the border.
  void ErrorTextEndsWithAFullStop_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("after a letter") << "Stream write error"
                                    << "Stream write error.";
    QTest::newRow("after a digit") << "range is 0..11"
                                   << "range is 0..11.";
    QTest::newRow("after a slash, just above") << "a/"
                                               << "a/.";
    // The escape keeps the letter independent of the encoding in which the source is read.
    QTest::newRow("after a non-ASCII letter")
        << QStringLiteral("caf\u00e9") << QStringLiteral("caf\u00e9.");
    QTest::newRow("not after a full stop") << "Done."
                                           << "Done.";
    QTest::newRow("not after a parenthesis") << "(12)"
                                             << "(12)";
    QTest::newRow("not after a hyphen, just below") << "a-"
                                                    << "a-";
    QTest::newRow("not after a blank") << "a "
                                       << "a ";
    QTest::newRow("empty stays empty") << ""
                                       << "";
  }
  void ErrorTextEndsWithAFullStop() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(kestrum::ErrorText(message), shown);
  }

  // In every row the directory keeps its closing separator, so directory and file name put
  // together give the path back. Which characters separate depends on the platform: backslash and
  // colon on Windows, the slash alone elsewhere.
  void SplitPathAtTheLastSeparator_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("directory");
    QTest::addColumn<QString>("fileName");
#ifdef _WIN32
    QTest::newRow("full path") << "C:\\films\\movie.srt"
                               << "C:\\films\\"
                               << "movie.srt";
    QTest::newRow("drive only") << "C:movie.srt"
                                << "C:"
                                << "movie.srt";
    QTest::newRow("a slash does not count") << "C:\\a/b.srt"
                                            << "C:\\"
                                            << "a/b.srt";
#else
    QTest::newRow("full path") << "/home/ann/films/movie.srt"
                               << "/home/ann/films/"
                               << "movie.srt";
    QTest::newRow("root folder") << "/movie.srt"
                                 << "/"
                                 << "movie.srt";
    QTest::newRow("backslash and colon count not") << "/a/b\\c:d.srt"
                                                   << "/a/"
                                                   << "b\\c:d.srt";
    QTest::newRow("ends in a separator") << "/a/b/"
                                         << "/a/b/"
                                         << "";
#endif
    // These rows hold on both platforms, as they contain no separator of either kind.
    QTest::newRow("no separator") << "movie.srt"
                                  << ""
                                  << "movie.srt";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
  }
  void SplitPathAtTheLastSeparator() {
    QFETCH(QString, path);
    QFETCH(QString, directory);
    QFETCH(QString, fileName);
    const kestrum::PathParts parts = kestrum::SplitPath(path.toStdString());
    QCOMPARE(QString::fromStdString(parts.directory), directory);
    QCOMPARE(QString::fromStdString(parts.fileName), fileName);
  }

  void FullPathsTakeRelativeOnesFromTheCurrentFolder() {
    const kestrum::testing::TempDir dir;
    const QString folder = QString::fromStdString(dir.path().string());
    QVERIFY(QDir(folder).mkdir(QStringLiteral("films")));
    // The current folder belongs to the whole process, so it is kept here and put back later.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder + QStringLiteral("/films")));
    const QStringList full =
        kestrum::FullPaths({QStringLiteral("film.srt"), QStringLiteral("../other.srt"),
                            QStringLiteral("./sub/x.srt"), folder + QStringLiteral("/a.srt")});
    // Restored before the comparison, since a failing QCOMPARE returns at once and would leave
    // later tests in the wrong folder.
    QDir::setCurrent(before);
    // Relative names are resolved from the current folder, whose path may have its symbolic links
    // resolved; hence the canonical path for them. The absolute name is expected just as it was
    // given, with native separators.
    const QString root = QDir::toNativeSeparators(QDir(folder).canonicalPath());
    const QChar sep = QDir::separator();
    QCOMPARE(full, QStringList({root + sep + "films" + sep + "film.srt", root + sep + "other.srt",
                                root + sep + "films" + sep + "sub" + sep + "x.srt",
                                QDir::toNativeSeparators(folder + QStringLiteral("/a.srt"))}));
  }

  void FiltersBecomeQtNameFilters() {
#ifdef _WIN32
    const QString all = QStringLiteral("All files (*.*)");
#else
    const QString all = QStringLiteral("All files (*)");
#endif
    // Descriptions and patterns alternate between the bars. *.* gets a form of its own because
    // outside Windows it would match only names with a dot.
    QCOMPARE(kestrum::NameFilters(QStringLiteral("SRT-file|*.srt|All files|*.*")),
             QStringList({QStringLiteral("SRT-file (*.srt)"), all}));
    // Several patterns for one description stay together, parted by a blank as Qt expects.
    QCOMPARE(
        kestrum::NameFilters(QStringLiteral("WebVTT|*.vtt|Subtitles|*.srt *.vtt")),
        QStringList({QStringLiteral("WebVTT (*.vtt)"), QStringLiteral("Subtitles (*.srt *.vtt)")}));
  }
};

QTEST_MAIN(WindowPartsTest)
#include "window_parts_test.moc"
