// Save and the batch in the formats beyond SRT: the filter chosen in the save
// dialog, and "Write as" for a batch, each writing what the command line
// writes in that format.
#include <QComboBox>
#include <QProcess>
#include <QTest>

#include "core/output/output_format.h"
#include "ui/output_choice.h"
#include "window_fixture.h"

namespace {

// The grid's "Created file" column.
constexpr int kCreatedColumn = 4;

// Two blocks with tags, an entity and a dialogue dash.
const QByteArray kTagged =
    "1\r\n00:00:01,000 --> 00:04:00,000\r\n<i>One</i> &amp;\r\n\r\n"
    "2\r\n00:04:00,000 --> 00:12:00,000\r\n{\\an8}two\r\n\r\n"
    "3\r\n00:12:00,000 --> 00:21:00,000\r\n- <font color=\"red\">three</font>\r\n\r\n";

// What `kestrum-condense -f FORMAT -o OUTPUT SOURCE` writes.
QByteArray CommandLineWrites(const QString& format, const QString& source, const QString& output) {
  // Runs the real command line program and returns the bytes it wrote, so the window is measured
  // against it and not against stored text. A failure aborts, as the test macros cannot leave a
  // function that returns a value.
  QProcess process;
  process.start(QStringLiteral(KESTRUM_CONDENSE_EXE),
                {QStringLiteral("-f"), format, QStringLiteral("-o"), output, source});
  if (!process.waitForFinished() || process.exitCode() != 0) qFatal("kestrum-condense failed");
  return ReadFile(output);
}

}  // namespace

// The save dialog's last filter, "All files", after one per output format.
int AllFilesFilter() { return static_cast<int>(kestrum::OutputFormats().size()); }

// Each test function and each data row gets its own window, so a filter remembered in one row
// cannot be what the next row finds.
class SaveFormatsTest : public QObject, WindowFixture {
  Q_OBJECT

 private slots:
  void init() { SetUpWindow(); }
  void cleanup() { TearDownWindow(); }

  // Qt Test pairs this with the function of the same name without "_data" and runs that once per
  // row. The last column is the name expected when the save dialog opens a second time.
  void SaveWritesTheFormatOfTheFilterChosen_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("proposedNext");
    QTest::newRow("srt-file") << 0 << "srt"
                              << "film_10min.srt";
    QTest::newRow("Text") << 1 << "txt"
                          << "film_10min.txt";
    QTest::newRow("Markdown") << 2 << "md"
                              << "film_10min.md";
    QTest::newRow("Chapters") << 3 << "chapters"
                              << "film_10min.chapters.txt";
    QTest::newRow("FFmpeg chapters") << 4 << "ffmetadata"
                                     << "film_10min.ffmetadata";
    QTest::newRow("Timeline picture") << 5 << "svg"
                                      << "film_10min.svg";
    QTest::newRow("JSON") << 6 << "json"
                          << "film_10min.json";
    // The index is computed, so it stays right when a format is added before "All files". This
    // filter stands for no format of its own and writes SRT.
    QTest::newRow("All files") << AllFilesFilter() << "srt"
                               << "film_10min.srt";
  }
  void SaveWritesTheFormatOfTheFilterChosen() {
    QFETCH(int, filter);
    QFETCH(QString, format);
    QFETCH(QString, proposedNext);
    const QString source = WriteFile(Dir(), "film.srt", kTagged);
    dialogs_->AnswerOpen({source});
    probe_->Trigger("miOpen");
    probe_->Trigger("miCondense");
    // The name has no extension, so the format written can come only from the filter. The command
    // line's output name has none either and relies on -f.
    const QString target = FilePath(Dir(), "saved");
    dialogs_->AnswerSave(target, filter);
    probe_->Trigger("miSave");
    QVERIFY(dialogs_->errors.isEmpty());
    QCOMPARE(ReadFile(target), CommandLineWrites(format, source, FilePath(Dir(), "cli")));
    QCOMPARE(probe_->Label("Label2"), QStringLiteral("File saved as: ") + target);
    // The Condensed tab shows the SRT blocks whatever is saved.
    QVERIFY(probe_->Memo("meCondensed").startsWith("1\n00:00:01,000 --> 00:12:00,000\n<i>One"));

    probe_->Trigger("miSave");  // cancelled: the filter used last is proposed
    // The second dialog opens on the filter accepted in the first, and its proposed name has that
    // filter's extension, not the SRT one it began with.
    QCOMPARE(dialogs_->saveShown.back().filterIndex, filter);
    QCOMPARE(dialogs_->saveShown.back().fileName, proposedNext);
  }

  void ChoosingAFilterRenamesTheProposedName_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("renamed");
    QTest::newRow("to Markdown") << 2 << "film_10min.srt"
                                 << "film_10min.md";
    QTest::newRow("to Chapters") << 3 << "film_10min.md"
                                 << "film_10min.chapters.txt";
    // The compound extension goes as a whole: removing just ".txt" would leave
    // "film_10min.chapters.txt" after the rename.
    QTest::newRow("from Chapters to Text") << 1 << "film_10min.chapters.txt"
                                           << "film_10min.txt";
    // Extensions are recognised whatever their case, and only the last one goes, so the dot inside
    // "a.b" survives.
    QTest::newRow("to FFmpeg chapters") << 4 << "a.b.TXT"
                                        << "a.b.ffmetadata";
    QTest::newRow("to Timeline picture") << 5 << "film_10min.md"
                                         << "film_10min.svg";
    QTest::newRow("All files writes SRT") << AllFilesFilter() << "film_10min.md"
                                          << "film_10min.srt";
    // A name without a known extension is returned unchanged; no ".md" is added to it.
    QTest::newRow("a name of the user's own") << 2 << "notes"
                                              << "notes";
  }
  void ChoosingAFilterRenamesTheProposedName() {
    QFETCH(int, filter);
    QFETCH(QString, typed);
    QFETCH(QString, renamed);
    dialogs_->AnswerOpen({WriteFile(Dir(), "film.srt", kTagged)});
    probe_->Trigger("miOpen");
    probe_->Trigger("miCondense");
    // No answer is set, so this save is cancelled; it serves to record the state that the window
    // hands to the dialog, callback included.
    probe_->Trigger("miSave");
    const kestrum::FileDialogState& shown = dialogs_->saveShown.back();
    // Checked before the call because a state may hold no callback at all. The test then calls it
    // directly, with no dialog involved.
    QVERIFY(shown.nameForFilter);
    QCOMPARE(shown.nameForFilter(filter, typed), renamed);
  }

  void WriteAsStartsAtSrtAndOffersEveryFormat() {
    auto* writeAs = probe_->Find<QComboBox>("cbWriteAs");
    QCOMPARE(writeAs->currentText(), QStringLiteral("SRT"));
    QStringList items;
    for (int i = 0; i < writeAs->count(); ++i) items << writeAs->itemText(i);
    // The first six names are fixed in order, while the rest are checked by number alone. The
    // count equals the number of formats, so there is no "All files" entry as in the save dialog.
    QCOMPARE(items.mid(0, 6), QStringList({"SRT", "Text", "Markdown", "Chapters", "FFmpeg chapters",
                                           "Timeline picture"}));
    QCOMPARE(items.size(), static_cast<qsizetype>(kestrum::OutputFormats().size()));
  }

  void BatchWritesAsChosenUnderThatFormatsNames() {
    // At 10 minutes kTagged gives two blocks, since its second cue ends at 12:00 and closes the
    // first one, while kThreeCues gives one. The two files thus differ in their results, and
    // mixing them up would show.
    const QStringList sources = {WriteFile(Dir(), "a.srt", kTagged),
                                 WriteFile(Dir(), "b.srt", kThreeCues)};
    dialogs_->AnswerOpen(sources);
    probe_->Trigger("miOpen");
    QCOMPARE(probe_->Row(0).at(kCreatedColumn), QString());  // named once written
    probe_->Find<QComboBox>("cbWriteAs")->setCurrentText(QStringLiteral("Markdown"));
    probe_->Trigger("miCondense");
    QVERIFY(dialogs_->errors.isEmpty());
    QCOMPARE(probe_->Row(0),
             QStringList({"1", "3", "a.srt", "2", "a_10min.md", "UTF-8", "written"}));
    QCOMPARE(probe_->Row(1).at(kCreatedColumn), QStringLiteral("b_10min.md"));
    // The command line writes to the same "cli" file each time; that works because its bytes are
    // read back before the next call.
    QCOMPARE(ReadFile(FilePath(Dir(), "a_10min.md")),
             CommandLineWrites("md", sources[0], FilePath(Dir(), "cli")));
    QCOMPARE(ReadFile(FilePath(Dir(), "b_10min.md")),
             CommandLineWrites("md", sources[1], FilePath(Dir(), "cli")));
    // The chosen format replaces SRT in a batch; no SRT file is written beside it.
    QVERIFY(!QFile::exists(FilePath(Dir(), "a_10min.srt")));

    // Each file's picture is drawn from its own cues.
    probe_->Find<QComboBox>("cbWriteAs")->setCurrentText(QStringLiteral("Timeline picture"));
    // Condensing again without reopening writes the same sources in the newly chosen format.
    probe_->Trigger("miCondense");
    QVERIFY(dialogs_->errors.isEmpty());
    QCOMPARE(ReadFile(FilePath(Dir(), "a_10min.svg")),
             CommandLineWrites("svg", sources[0], FilePath(Dir(), "cli")));
    QCOMPARE(ReadFile(FilePath(Dir(), "b_10min.svg")),
             CommandLineWrites("svg", sources[1], FilePath(Dir(), "cli")));

    // The choice is made before the files are opened again, so it must survive loading a new
    // batch.
    probe_->Find<QComboBox>("cbWriteAs")->setCurrentText(QStringLiteral("Chapters"));
    dialogs_->AnswerOpen(sources);
    probe_->Trigger("miOpen");
    probe_->Trigger("miCondense");
    QCOMPARE(probe_->Row(1).at(kCreatedColumn), QStringLiteral("b_10min.chapters.txt"));
  }

  // With a single source "Write as" has no say: though Text is chosen, the Condensed tab, the
  // proposed name and the saved bytes are all SRT.
  void WriteAsLeavesSaveAlone() {
    probe_->Find<QComboBox>("cbWriteAs")->setCurrentText(QStringLiteral("Text"));
    dialogs_->AnswerOpen({WriteFile(Dir(), "movie.srt", kThreeCues)});
    probe_->Trigger("miOpen");
    probe_->Trigger("miCondense");
    QCOMPARE(probe_->Memo("meCondensed"), kThreeCuesMerged);
    const QString target = FilePath(Dir(), "out.srt");
    dialogs_->AnswerSave(target);
    probe_->Trigger("miSave");
    QCOMPARE(dialogs_->saveShown.back().fileName, QStringLiteral("movie_10min.srt"));
    QCOMPARE(ReadFile(target), kThreeCuesWritten);
  }
};

QTEST_MAIN(SaveFormatsTest)
#include "save_formats_test.moc"
