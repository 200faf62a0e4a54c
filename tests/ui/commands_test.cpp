// Open, Condense and Save driven through the window, with real files in a
// temporary folder and a stand-in for the dialogs and the error display.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <QTime>
#include <QToolBar>
#include <QUrl>
#include <memory>
#include <string_view>

#include "core/condense/source_format.h"
#include "core/output/output_format.h"
#include "support/system_text.h"
#include "window_fixture.h"

namespace {

// The grid's "Encoding" column.
constexpr int kEncodingColumn = 5;

// A string_view need not end in a NUL, so the length goes along explicitly; the cast is there
// because size() is unsigned and QString counts in the signed qsizetype.
QString FromView(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The open dialog's filter from the table of formats read: "SRT-file" first,
// every extension once under "Subtitles", one filter per other format, then
// "All files".
QString ExpectedOpenFilter() {
  // `every` keeps the patterns in the order they are first met. An extension that two formats
  // share stays in both formats' own filters but enters "Subtitles" once.
  QStringList every;
  QStringList formats;
  for (const kestrum::SourceFormatInfo& format : kestrum::SourceFormats()) {
    QStringList patterns;
    for (std::string_view extension : format.extensions) {
      patterns << "*." + FromView(extension);
      if (!every.contains(patterns.back())) every << patterns.back();
    }
    formats << FromView(format.filterCaption) + "|" + patterns.join(' ');
  }
  // Index 1 is right behind the first format, so the table must hold at least one format. A table
  // of one format "X" with extension "x" gives "X|*.x|Subtitles|*.x|All files|*.*": captions and
  // patterns alternate, and a part without its partner would shift the rest.
  formats.insert(1, "Subtitles|" + every.join(' '));
  return formats.join('|') + "|All files|*.*";
}

// The save dialog's filter from the table of formats written; a dialog
// matches only the last part of ".chapters.txt".
QString ExpectedSaveFilter() {
  QStringList filters;
  for (const kestrum::OutputFormatInfo& format : kestrum::OutputFormats()) {
    const QString extension = FromView(format.extension);
    // For ".chapters.txt" the last dot is at index 9, which leaves "*.txt"; for ".srt" it is at
    // index 0, which leaves the extension whole.
    filters << FromView(format.filterCaption) + "|*" + extension.mid(extension.lastIndexOf('.'));
  }
  return filters.join('|') + "|All files|*.*";
}

// The bytes from 85 up are single-byte characters that do not form valid UTF-8, so a UTF-8 read of
// this cue must fail. E9 also tells the code pages apart: it is an accented e here and a Greek
// letter in windows-1253.
const QByteArray kWindows1252Cue(
    "1\r\n00:00:01,000 --> 00:00:02,000\r\nIt\x92s late \x96 \x93go\x94\x85 caf\xE9\r\n\r\n");
// The cue above as the Original memo shows it: line ends become "\n", and the two line ends that
// close the file leave a single one.
const QString kWindows1252CueShown = QStringLiteral(
    "1\n00:00:01,000 --> 00:00:02,000\nIt\u2019s late \u2013 \u201Cgo\u201D\u2026 caf\u00E9\n");

// Four cues from 01:00:00, four minutes apart: counted from 00:00:00 each
// closes a block of its own; counted from the hour, the fourth closes one.
const QByteArray kLateStart =
    "1\n01:00:00,000 --> 01:00:02,000\nA\n\n"
    "2\n01:04:00,000 --> 01:04:02,000\nB\n\n"
    "3\n01:08:00,000 --> 01:08:02,000\nC\n\n"
    "4\n01:12:00,000 --> 01:12:02,000\nD\n\n";
const QString kLateStartByTheClock =
    "1\n01:00:00,000 --> 01:00:02,000\nA\n\n2\n01:04:00,000 --> 01:04:02,000\nB\n\n"
    "3\n01:08:00,000 --> 01:08:02,000\nC\n\n4\n01:12:00,000 --> 01:12:02,000\nD\n";
// The one block runs from the first cue's start to the last cue's end, with the four texts joined
// by spaces. The fourth cue ends 12 minutes and 2 seconds after the first starts, which passes the
// 10-minute boundary.
const QString kLateStartSkipped = "1\n01:00:00,000 --> 01:12:02,000\nA B C D\n";

// Cuts the last four characters, so the source must end in a dot and three letters: "movie.en.srt"
// gives "movie.en_10min.srt", "talk.vtt" gives "talk_10min.srt". The suffix fits only results made
// with the boundary at 10 minutes.
QString OutputBeside(const QString& source) {
  return source.chopped(4) + QStringLiteral("_10min.srt");
}

// `count` cues of one second each, a second apart.
QByteArray ManyCues(int count) {
  QByteArray bytes;
  for (int cue = 1; cue <= count; ++cue) {
    // Cue n runs from second 2n to second 2n + 1, so cue 1 starts at 00:00:02. QTime wraps at
    // midnight, which keeps the times rising only up to 43,199 cues.
    const QTime start = QTime(0, 0).addSecs(2 * cue);
    bytes += QString("%1\n%2,000 --> %3,000\nline %1\n\n")
                 .arg(cue)
                 .arg(start.toString("HH:mm:ss"), start.addSecs(1).toString("HH:mm:ss"))
                 .toUtf8();
  }
  return bytes;
}

}  // namespace

// A cue whose text has a blank line inside: the reading by positions stops
// at it, the repairing reading joins both halves.
constexpr char kBlankLineInCue[] =
    "1\n00:00:01,000 --> 00:00:02,000\nNow you're telling me\n\nyou're a machine.\n\n"
    "2\n00:00:03,000 --> 00:00:04,000\nB\n";
// The second half of the broken text comes back into cue 1. Both cues then fall into the same
// 10-minute block, which is why "B" follows on the same line and the end time is cue 2's.
const QString kBlankLineInCueRepaired =
    QStringLiteral("1\n00:00:01,000 --> 00:00:04,000\nNow you're telling me you're a machine. B\n");

class CommandsTest : public QObject, WindowFixture {
  Q_OBJECT

 private slots:
  void init() { SetUpWindow(); }
  void cleanup() { TearDownWindow(); }

  void SingleFileIsOpenedCondensedAndSaved() {
    const QString source = WriteFile(Dir(), "movie.srt", kThreeCues);
    const QString target = FilePath(Dir(), "elsewhere");  // no extension gets added
    OpenAndCondense({source});
    // No test step sets the boundary before this, so the label also pins the window's default of
    // 10 minutes, on which the "_10min" names in the other tests rest.
    QCOMPARE(probe_->Label("Label1"), QStringLiteral("Boundary set to: 10 minutes"));
    QCOMPARE(probe_->Memo("meCondensed"), kThreeCuesMerged);
    QCOMPARE(probe_->CurrentTab(), QStringLiteral("tiCondensed"));
    QVERIFY(probe_->Enabled("miSave"));

    dialogs_->AnswerSave(target);
    probe_->Trigger("miSave");
    QCOMPARE(ReadFile(target), kThreeCuesWritten);
    QCOMPARE(probe_->Label("Label2"), QStringLiteral("File saved as: ") + target);
    QVERIFY(dialogs_->errors.isEmpty());
  }

  void OpeningOneFileShowsItOnTheOriginalTab() {
    WindowProbe& probe = *probe_;
    // Puts the tabs in a known position first, so that the check below does not lean on whichever
    // tab the window starts with.
    probe.Find<QTabWidget>("tcData")->setCurrentIndex(0);
    dialogs_->AnswerOpen({WriteFile(Dir(), "movie.srt", kThreeCues)});
    probe.Trigger("miOpen");
    QCOMPARE(probe.Memo("meOriginal"), kThreeCuesShown);
    QCOMPARE(probe.CurrentTab(), QStringLiteral("tiOriginal"));
    QVERIFY(probe.Enabled("miCondense"));
    QVERIFY(!probe.Enabled("miSave"));
    // The grid starts with 100 empty rows. An Open of several files sets the count to the number
    // of files, so an unchanged 100 shows that the single-file path left it alone.
    QCOMPARE(probe.Grid()->rowCount(), 100);  // one file never touches the grid
    QCOMPARE(probe.Row(0).join(QString()), QString());
  }

  void SaveProposesTheDerivedNameInTheSourcesFolder() {
    // The name has two dots to show that only the last extension is replaced: ".en" has to survive
    // in the proposal.
    const QString source = WriteFile(Dir(), "movie.en.srt", kThreeCues);
    OpenAndCondense({source});
    probe_->Trigger("miSave");  // cancelled
    QCOMPARE(dialogs_->saveShown.size(), size_t(1));
    const kestrum::FileDialogState& shown = dialogs_->saveShown.front();
    QCOMPARE(shown.initialDir, FolderPath(Dir()));
    QCOMPARE(shown.fileName, QStringLiteral("movie.en_10min.srt"));
    QCOMPARE(shown.filter, ExpectedSaveFilter());
    QCOMPARE(shown.filterIndex, 0);
    // Proposing a name must not create the file, and a cancelled dialog must leave the status line
    // without a saved name.
    QVERIFY(!QFileInfo::exists(OutputBeside(source)));
    QCOMPARE(probe_->Label("Label2"), QString());
  }

  void SaveReplacesAnExistingFileWithoutAsking() {
    const QString target = WriteFile(Dir(), "taken.srt", "old content that is longer");
    OpenAndCondense({WriteFile(Dir(), "movie.srt", kThreeCues)});
    dialogs_->AnswerSave(target);
    probe_->Trigger("miSave");
    // The whole file is compared, so none of the earlier content may remain before or after the
    // result.
    QCOMPARE(ReadFile(target), kThreeCuesWritten);
  }

  void SaveThatFailsLeavesTheStatusLine() {
    OpenAndCondense({WriteFile(Dir(), "movie.srt", kThreeCues)});
    // The parent folder does not exist, so creating the file fails whatever rights the user
    // running the test has.
    const QString target = FilePath(Dir(), "missing-folder/out.srt");
    dialogs_->AnswerSave(target);
    probe_->Trigger("miSave");
    QCOMPARE(dialogs_->errors.size(), qsizetype(1));
    // The text between this prefix and the closing full stop is the system's own reason and
    // differs between platforms, so only the two ends are compared.
    QVERIFY2(dialogs_->errors.front().startsWith("Cannot create file \"" + target + "\". "),
             qPrintable(dialogs_->errors.front()));
    QVERIFY(dialogs_->errors.front().endsWith(u'.'));
    QCOMPARE(probe_->Label("Label2"), QString());
    // The condensed result is still in the window after the failure, so Save has to stay enabled
    // for another try with a different target.
    QVERIFY(probe_->Enabled("miSave"));
  }

  void CondenseAgainUsesTheNewThresholdOnTheLoadedLines() {
    const QString source = WriteFile(Dir(), "movie.srt", kFiveCues);
    OpenAndCondense({source});
    QCOMPARE(probe_->Memo("meCondensed"), kFiveCuesBy10);
    // The file on disk now holds other cues. If Condense read it again, the result below would
    // come from kThreeCues and not match kFiveCuesBy5.
    WriteFile(Dir(), "movie.srt", kThreeCues);  // not read again

    // Typed but not committed: Condense takes what the box shows.
    kestrum::NumberBox* box = probe_->Threshold();
    // Selecting everything first makes the typed 5 replace the 10 in the box; without it the digit
    // would be added to the old number.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("5"));
    probe_->Trigger("miCondense");
    QCOMPARE(box->Value(), 5);
    QCOMPARE(probe_->Memo("meCondensed"), kFiveCuesBy5);
    QCOMPARE(probe_->Label("Label1"), QStringLiteral("Boundary set to: 5 minutes"));
  }

  // Condenses one loaded film three times, with the box off, on and off again. The last run shows
  // that skipping leaves the loaded lines as they were: the block times go back to the clock
  // without another Open.
  void SkipSilencesChangesTheNextCondense() {
    auto* skip = probe_->Find<QCheckBox>("cbSkipSilences");
    OpenAndCondense({WriteFile(Dir(), "late.srt", kLateStart)});
    QCOMPARE(probe_->Memo("meCondensed"), kLateStartByTheClock);
    skip->click();
    QVERIFY(skip->isChecked());
    QCOMPARE(probe_->Memo("meCondensed"), kLateStartByTheClock);  // like the minutes, read later
    probe_->Trigger("miCondense");
    QCOMPARE(probe_->Memo("meCondensed"), kLateStartSkipped);
    QCOMPARE(probe_->Label("Label3"), QStringLiteral("4 cues, 1 block"));
    QCOMPARE(probe_->Label("Label1"), QStringLiteral("Boundary set to: 10 minutes"));
    skip->click();
    probe_->Trigger("miCondense");
    QCOMPARE(probe_->Memo("meCondensed"), kLateStartByTheClock);
    QVERIFY(dialogs_->errors.isEmpty());
  }

  // This film gives the same two blocks with the option on as with it off, so the option may
  // change the counting only where there is a silence to skip.
  void SkipSilencesKeepsTheBlocksOfAFilmWithoutSilences() {
    probe_->Find<QCheckBox>("cbSkipSilences")->click();
    OpenAndCondense({WriteFile(Dir(), "movie.srt", kFiveCues)});
    QCOMPARE(probe_->Memo("meCondensed"), kFiveCuesBy10);
  }

  void SkipSilencesHoldsForABatch() {
    probe_->Find<QCheckBox>("cbSkipSilences")->click();
    const QString late = WriteFile(Dir(), "late.srt", kLateStart);
    const QString movie = WriteFile(Dir(), "movie.srt", kFiveCues);
    OpenAndCondense({late, movie});
    QVERIFY(dialogs_->errors.isEmpty());
    // The first four cells are the file's number, its cue count, its name and its block count; the
    // created file, the encoding and the result follow. The late film gives one block here and
    // would give four without the option, while the other film keeps its two.
    QCOMPARE(probe_->Row(0).mid(0, 4), QStringList({"1", "4", "late.srt", "1"}));
    QCOMPARE(probe_->Row(1).mid(0, 4), QStringList({"2", "5", "movie.srt", "2"}));
    // A result is written with a UTF-8 byte order mark, CRLF line ends and an empty line after the
    // last block. The mark is a literal of its own because a hex escape takes in every hex digit
    // that follows: joined to the text, "\xBF" would swallow the "1" of the cue number.
    QCOMPARE(ReadFile(OutputBeside(late)),
             "\xEF\xBB\xBF"
             "1\r\n01:00:00,000 --> 01:12:02,000\r\nA B C D\r\n\r\n");
  }

  void CancelledOpenChangesNothing_data() {
    QTest::addColumn<QStringList>("names");  // opened and condensed before the cancel
    QTest::newRow("one file") << QStringList{"movie.srt"};
    QTest::newRow("a batch") << QStringList{"a.srt", "b.srt"};
  }
  void CancelledOpenChangesNothing() {
    QFETCH(QStringList, names);
    QStringList sources;
    for (const QString& name : names) sources.append(WriteFile(Dir(), name, kThreeCues));
    OpenAndCondense(sources);
    // Taken after a completed Condense, so that there is a result, a status and, for the batch, a
    // filled grid that a cancelled Open could wrongly clear.
    const QStringList before = Seen();
    probe_->Trigger("miOpen");  // cancelled
    // One dialog came from OpenAndCondense and one from the cancelled Open. The count proves that
    // the dialog was really shown, without which the comparison below would say nothing.
    QCOMPARE(dialogs_->openShown.size(), size_t(2));
    QCOMPARE(Seen(), before);

    // The remaining steps need a result that can be saved, which a batch does not leave in the
    // window.
    if (names.size() > 1) return;
    probe_->Trigger("miCondense");  // the loaded lines are still there
    QCOMPARE(probe_->Memo("meCondensed"), kThreeCuesMerged);
    dialogs_->AnswerSave(FilePath(Dir(), "kept.srt"));
    probe_->Trigger("miSave");
    QCOMPARE(ReadFile(FilePath(Dir(), "kept.srt")), kThreeCuesWritten);
    QVERIFY(dialogs_->errors.isEmpty());
  }

  void SaveWritesOnlyACondensedResultOfTheLoadedFile() {
    const QString first = WriteFile(Dir(), "first.srt", kThreeCues);
    OpenAndCondense({first});
    dialogs_->AnswerSave(OutputBeside(first));
    probe_->Trigger("miSave");
    QCOMPARE(ReadFile(OutputBeside(first)), kThreeCuesWritten);

    const QString second = WriteFile(Dir(), "second.srt", kFiveCues);
    dialogs_->AnswerOpen({second});
    probe_->Trigger("miOpen");
    // This answer stays unused: Open has disabled Save until the next Condense, so no dialog takes
    // it. The count of dialogs shown therefore stays at one, and the first file's result is not
    // written under the second file's name.
    dialogs_->AnswerSave(OutputBeside(second));
    probe_->Trigger("miSave");  // not yet condensed: nothing to write
    QCOMPARE(dialogs_->saveShown.size(), size_t(1));
    QVERIFY(!QFileInfo::exists(OutputBeside(second)));
    QCOMPARE(ReadFile(OutputBeside(first)), kThreeCuesWritten);
  }

  void FailedCondenseLeavesNothingToSave() {
    const QString good = WriteFile(Dir(), "good.srt", kThreeCues);
    const QString broken = WriteFile(Dir(), "broken.srt", kBadTime);
    // A good result is made first so that there is something stale to leak. If it outlived the
    // failing file, Save would offer the merge of good.srt under the name of broken.srt.
    OpenAndCondense({good});
    OpenAndCondense({broken});
    QCOMPARE(dialogs_->errors, QStringList({kBadTimeError}));
    dialogs_->AnswerSave(OutputBeside(broken));
    probe_->Trigger("miSave");
    QVERIFY(dialogs_->saveShown.empty());
    QVERIFY(!QFileInfo::exists(OutputBeside(broken)));
    QCOMPARE(probe_->Label("Label3"), QString());
  }

  void BatchListsCondensesAndWritesBesideTheSources() {
    OpenAndCondense({WriteFile(Dir(), "single.srt", kThreeCues)});  // Save now enabled
    const QStringList sources = {WriteFile(Dir(), "a.srt", kThreeCues),
                                 WriteFile(Dir(), "b.srt", kFiveCues),
                                 WriteFile(Dir(), "movie_10min.srt", kThreeCues)};
    dialogs_->AnswerOpen(sources);
    probe_->Trigger("miOpen");
    QCOMPARE(probe_->CurrentTab(), QStringLiteral("tiFiles"));
    QCOMPARE(probe_->Grid()->rowCount(), 3);
    // Nothing is named in "Created file" before it is written.
    QCOMPARE(probe_->Row(0), QStringList({"1", "0", "a.srt", "0", "", "", ""}));
    // Counts start at 0 and the last three cells stay empty until the batch reaches the row.
    QCOMPARE(probe_->Row(1), QStringList({"2", "0", "b.srt", "0", "", "", ""}));
    QCOMPARE(probe_->Row(2), QStringList({"3", "0", "movie_10min.srt", "0", "", "", ""}));
    QVERIFY(!probe_->Enabled("miSave"));  // a batch has nothing to save

    probe_->Trigger("miCondense");
    QVERIFY(dialogs_->errors.isEmpty());
    QCOMPARE(probe_->Label("Label3"), QStringLiteral("3 files written"));
    QCOMPARE(probe_->Row(0),
             QStringList({"1", "3", "a.srt", "1", "a_10min.srt", "UTF-8", "written"}));
    QCOMPARE(probe_->Row(1),
             QStringList({"2", "5", "b.srt", "2", "b_10min.srt", "UTF-8", "written"}));
    // The suffix is added to the name as it stands, even when the name already ends in it, so this
    // source gets a result of its own and is not written over.
    QCOMPARE(probe_->Row(2), QStringList({"3", "3", "movie_10min.srt", "1", "movie_10min_10min.srt",
                                          "UTF-8", "written"}));
    QCOMPARE(ReadFile(OutputBeside(sources[0])), kThreeCuesWritten);
    QCOMPARE(ReadFile(OutputBeside(sources[2])), kThreeCuesWritten);
    // Only the beginning is compared: the byte order mark, the CRLF after the cue number and the
    // first time. The counts in the row above cover the number of blocks.
    QVERIFY(ReadFile(OutputBeside(sources[1]))
                .startsWith("\xEF\xBB\xBF"
                            "1\r\n00:00:00,000"));
    QVERIFY(!probe_->Enabled("miSave"));
    QCOMPARE(probe_->Label("Label2"), QString());
    // The single file opened first must leave both memos, or the window would show its text beside
    // a batch it does not belong to.
    QCOMPARE(probe_->Memo("meOriginal"), QString());
    QCOMPARE(probe_->Memo("meCondensed"), QString());
  }

  void BatchStopsAtAFailingFile() {
    OpenAndCondense({WriteFile(Dir(), "single.srt", kThreeCues)});  // Save now enabled
    const QStringList sources = {WriteFile(Dir(), "a.srt", kThreeCues),
                                 WriteFile(Dir(), "broken.srt", kBadTime),
                                 WriteFile(Dir(), "c.srt", kThreeCues)};
    dialogs_->AnswerOpen(sources);
    probe_->Trigger("miOpen");
    probe_->Trigger("miCondense");
    QCOMPARE(dialogs_->errors, QStringList({kBadTimeError}));
    QCOMPARE(dialogs_->errorDetails, QStringList({BadTimeDetails("broken.srt", true)}));
    // Results written before the failure stay on disk; the batch does not undo them. The failing
    // file and the one after it leave no file at all.
    QCOMPARE(ReadFile(OutputBeside(sources[0])), kThreeCuesWritten);
    QVERIFY(!QFileInfo::exists(OutputBeside(sources[1])));
    QVERIFY(!QFileInfo::exists(OutputBeside(sources[2])));
    QCOMPARE(probe_->Row(0),
             QStringList({"1", "3", "a.srt", "1", "a_10min.srt", "UTF-8", "written"}));
    // The encoding is named because the file was read before its merge failed. The counts stay 0
    // and no created file is named, since nothing was written; the untried row below has no
    // encoding either.
    QCOMPARE(probe_->Row(1),
             QStringList({"2", "0", "broken.srt", "0", "", "UTF-8", kBadTimeError}));
    QCOMPARE(probe_->Row(2), QStringList({"3", "0", "c.srt", "0", "", "", "not tried"}));
    QVERIFY(!probe_->Enabled("miSave"));
    QCOMPARE(probe_->Label("Label3"),
             QStringLiteral("1 of 3 files written; stopped at file 2 of 3, broken.srt"));
  }

  void BatchRowShowsItsCountsOnlyOnceWritten() {
    const QStringList sources = {WriteFile(Dir(), "a.srt", kThreeCues),
                                 WriteFile(Dir(), "b.srt", kFiveCues),
                                 WriteFile(Dir(), "c.srt", kThreeCues)};
    // A folder where b's result would go: its write fails, whoever runs this.
    QVERIFY(QDir(FolderPath(Dir())).mkdir(QStringLiteral("b_10min.srt")));
    dialogs_->AnswerOpen(sources);
    probe_->Trigger("miOpen");
    probe_->Trigger("miCondense");
    QCOMPARE(dialogs_->errors.size(), qsizetype(1));
    QVERIFY2(dialogs_->errors.front().contains(QStringLiteral("b_10min.srt")),
             qPrintable(dialogs_->errors.front()));
    QCOMPARE(probe_->Row(0),
             QStringList({"1", "3", "a.srt", "1", "a_10min.srt", "UTF-8", "written"}));
    // The merge of b.srt succeeds with 5 cues and only the write fails, so the zeros show that the
    // counts wait for the write. The last cell is compared with the recorded message, because part
    // of that message may come from the system and vary.
    QCOMPARE(probe_->Row(1),
             QStringList({"2", "0", "b.srt", "0", "", "UTF-8", dialogs_->errors.front()}));
    QCOMPARE(probe_->Row(2), QStringList({"3", "0", "c.srt", "0", "", "", "not tried"}));
    QVERIFY(!QFileInfo::exists(OutputBeside(sources[2])));
    QCOMPARE(probe_->Label("Label3"),
             QStringLiteral("1 of 3 files written; stopped at file 2 of 3, b.srt"));
  }

  void CondenseSaysWhatItCameTo_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("said");
    QTest::newRow("several") << kFiveCues << "5 cues, 2 blocks";
    QTest::newRow("one") << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nA\n\n")
                         << "1 cue, 1 block";
    // Cue 1,332 starts at second 2,664 and ends at 00:44:25. The boundaries at 10, 20, 30 and 40
    // minutes close four blocks and the rest makes the fifth. The row also covers the thousands
    // separator.
    QTest::newRow("thousands") << ManyCues(1332) << "1,332 cues, 5 blocks";
    // An empty file is not an error: Condense runs, no message box appears, and the status line
    // names the file in place of counts.
    QTest::newRow("none") << QByteArray() << "No cues found in film.srt";
  }
  void CondenseSaysWhatItCameTo() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, said);
    OpenAndCondense({WriteFile(Dir(), "film.srt", bytes)});
    QVERIFY2(dialogs_->errors.isEmpty(), qPrintable(dialogs_->errors.join(u'\n')));
    QCOMPARE(probe_->Label("Label3"), said);
    dialogs_->AnswerOpen({WriteFile(Dir(), "next.srt", kThreeCues)});
    probe_->Trigger("miOpen");
    QCOMPARE(probe_->Label("Label3"), QString());  // it spoke of the file before
  }

  void FailingCondenseKeepsTheCondensedTabAndSave() {
    dialogs_->AnswerOpen({WriteFile(Dir(), "broken.srt", kBadTime)});
    probe_->Trigger("miOpen");
    probe_->Trigger("miCondense");
    QCOMPARE(dialogs_->errors, QStringList({kBadTimeError}));
    QCOMPARE(probe_->Memo("meCondensed"), QString());
    QCOMPARE(probe_->CurrentTab(), QStringLiteral("tiOriginal"));
    QVERIFY(!probe_->Enabled("miSave"));
    // The lines are still loaded after the failure, so Condense stays available, for example to
    // run again after a setting has changed.
    QVERIFY(probe_->Enabled("miCondense"));
  }

  void FailingLoadIsShownAndDoesNotEnableCondense_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");  // empty: no file at all
    QTest::addColumn<QString>("error");     // %1: the file's path
    QTest::addColumn<QString>("details");
    QTest::newRow("missing file") << "missing.srt" << QByteArray()
                                  << "Cannot open file \"%1\". " +
                                         QString::fromStdString(kestrum::testing::kNoSuchFile) + '.'
                                  << QString();
    // E9 opens a three-byte sequence in UTF-8, but a line end follows it, hence "cut short". It
    // stands behind "caf", which makes it column 4, and the text is the file's third line.
    QTest::newRow("not UTF-8")
        << "latin1.srt" << QByteArray("1\n00:00:01,000 --> 00:00:02,000\ncaf\xE9\n\n")
        << "No mapping for the Unicode character exists in the target multi-byte code page."
        << "latin1.srt, line 3\n\nByte E9 at column 4 is not UTF-8 (a character cut short): the "
           "file is not saved as UTF-8. Save it as UTF-8 in a text editor. It looks like Western "
           "(windows-1252): choose it, or Automatic, under Encoding: the file is read again at "
           "once.";
    // The text contains NUL bytes, so its size of 6 is passed; without it QByteArray would stop at
    // the first NUL and keep three bytes. The mark is a separate literal so that "\xFE" cannot
    // take in the "1" after it.
    QTest::newRow("UTF-16 with its mark")
        << "utf16.srt"
        << QByteArray(
               "\xFF\xFE"
               "1\0\n\0",
               6)
        << "No mapping for the Unicode character exists in the target multi-byte code page."
        << "utf16.srt, line 1\n\nByte FF at column 1 is not UTF-8 (a byte that UTF-8 never "
           "uses): the file is not saved as UTF-8. It is saved as UTF-16LE: choose Automatic or "
           "UTF-16LE under Encoding: the file is read again at once.";
  }
  void FailingLoadIsShownAndDoesNotEnableCondense() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFETCH(QString, details);
    // Empty bytes mean that nothing is written, so the path handed to the dialog points to no
    // file.
    const QString path = bytes.isEmpty() ? FilePath(Dir(), name) : WriteFile(Dir(), name, bytes);
    dialogs_->AnswerOpen({path});
    probe_->Trigger("miOpen");
    // Only the message for the missing file has a place for the path. Calling arg() on a text
    // without a place marker makes Qt print a warning, hence the test for "%1".
    QCOMPARE(dialogs_->errors, QStringList({error.contains(u"%1") ? error.arg(path) : error}));
    QCOMPARE(dialogs_->errorDetails, QStringList({details}));
    QCOMPARE(probe_->Memo("meOriginal"), QString());
    QVERIFY(!probe_->Enabled("miCondense"));
    QVERIFY(!probe_->Enabled("miSave"));
  }

  // The window's advice is its Encoding list, never the command line's option.
  void ErrorBoxAdvisesTheEncodingList_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("ending");  // of the details under the message
    QTest::newRow("UTF-8, looks like windows-1252")
        << "UTF-8" << QByteArray("1\n00:00:01,000 --> 00:00:02,000\ncaf\xE9\n\n")
        << "is not saved as UTF-8. Save it as UTF-8 in a text editor. It looks like Western "
           "(windows-1252): choose it, or Automatic, under Encoding: the file is read again at "
           "once.";
    QTest::newRow("Automatic, nothing plausible")
        << "Automatic"
        << QByteArray(
               "1\r\n00:00:01,000 --> 00:00:02,000\r\nx\x81\x8D\x8F\x90\x9D\xFF\xFE\x81\x8Dq\r\n")
        << ". Save it as UTF-8 in a text editor, or choose its encoding under Encoding: the file "
           "is read again at once.";
    // 82 is the first byte of a two-byte character in Shift_JIS, and the file ends right after it.
    // It follows "ok " on the third line, so the details name column 4.
    QTest::newRow("Shift_JIS, cut off")
        << "Japanese (Shift_JIS)" << QByteArray("1\r\nA\r\nok \x82")
        << "film.srt, line 3\n\nByte 82 at column 4 is not valid Shift_JIS: the file is not "
           "saved in that encoding. Save it as UTF-8 in a text editor, or choose the encoding it "
           "is saved in under Encoding: the file is read again at once.";
  }
  void ErrorBoxAdvisesTheEncodingList() {
    QFETCH(QString, choice);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, ending);
    auto* list = probe_->Find<QComboBox>("cbEncoding");
    list->setCurrentText(choice);
    // setCurrentText() on a list that cannot be edited ignores a text it does not contain. Without
    // this check a misspelt choice would quietly test the encoding selected before.
    QCOMPARE(list->currentText(), choice);
    dialogs_->AnswerOpen({WriteFile(Dir(), "film.srt", bytes)});
    probe_->Trigger("miOpen");
    QCOMPARE(dialogs_->errors,
             QStringList({"No mapping for the Unicode character exists in the target multi-byte "
                          "code page."}));
    const QString details = dialogs_->errorDetails.constFirst();
    // Only the ending is compared because the beginning, with the file, the line and the byte,
    // depends on the row; the advice is what this test is about.
    QVERIFY2(details.endsWith(ending), qPrintable(details));
    QVERIFY2(!details.contains(u"--encoding") && !details.contains(u"command line"),
             qPrintable(details));
  }

  void EncodingListStartsAtUtf8ThenAutomaticThenTheEncodings() {
    auto* list = probe_->Find<QComboBox>("cbEncoding");
    QCOMPARE(list->currentText(), QStringLiteral("UTF-8"));
    QCOMPARE(list->itemText(1), QStringLiteral("Automatic"));
    // Being greater than 1 places the entry after "UTF-8" and "Automatic", and also rules out the
    // -1 that findText() returns when there is no such entry.
    QVERIFY(list->findText(QStringLiteral("Western (windows-1252)")) > 1);
    QVERIFY(list->findText(QStringLiteral("Cyrillic (KOI8-R)")) > 1);
  }

  void AutomaticReadsAWindows1252FileAndSaysSo() {
    const QString source = WriteFile(Dir(), "old.srt", kWindows1252Cue);
    probe_->Find<QComboBox>("cbEncoding")->setCurrentText(QStringLiteral("Automatic"));
    dialogs_->AnswerOpen({source});
    probe_->Trigger("miOpen");
    QVERIFY(dialogs_->errors.isEmpty());
    QCOMPARE(probe_->Memo("meOriginal"), kWindows1252CueShown);
    // A file read as UTF-8 under the default choice leaves this label empty. The encoding is named
    // until a Condense replaces it with the counts, as the last check shows.
    QCOMPARE(probe_->Label("Label3"), QStringLiteral("Read as Western (windows-1252)"));
    QCOMPARE(probe_->Label("Label2"), QString());
    probe_->Trigger("miCondense");
    QCOMPARE(probe_->Label("Label3"), QStringLiteral("1 cue, 1 block"));
  }

  void ChangingTheEncodingRereadsTheLoadedFile() {
    const QString source = WriteFile(Dir(), "old.srt", kWindows1252Cue);
    auto* list = probe_->Find<QComboBox>("cbEncoding");
    list->setCurrentText(QStringLiteral("Greek (windows-1253)"));
    dialogs_->AnswerOpen({source});
    probe_->Trigger("miOpen");
    // A failed read would satisfy this check too, since the memo would be empty. The check for no
    // errors, made after the second choice, covers both reads and excludes that.
    QVERIFY(probe_->Memo("meOriginal") != kWindows1252CueShown);
    list->setCurrentText(QStringLiteral("Western (windows-1252)"));
    QVERIFY(dialogs_->errors.isEmpty());
    QCOMPARE(probe_->Memo("meOriginal"), kWindows1252CueShown);
    QCOMPARE(probe_->Label("Label3"), QStringLiteral("Read as Western (windows-1252)"));
    QVERIFY(probe_->Enabled("miCondense"));
    // Reading the file again is like opening it: there are lines to condense but no result to save
    // yet.
    QVERIFY(!probe_->Enabled("miSave"));
    list->setCurrentText(QStringLiteral("UTF-8"));  // not UTF-8: the read fails
    QCOMPARE(dialogs_->errors.size(), qsizetype(1));
    // A failed reread must not leave the previous reading in force: the encoding named before
    // goes, and Condense is disabled because no lines are loaded any more.
    QCOMPARE(probe_->Label("Label3"), QString());
    QVERIFY(!probe_->Enabled("miCondense"));
  }

  void RepairStartsUncheckedAndTickingItRereadsTheLoadedFile() {
    auto* repair = probe_->Find<QCheckBox>("cbRepair");
    QVERIFY(!repair->isChecked());
    OpenAndCondense({WriteFile(Dir(), "film.srt", kBlankLineInCue)});
    // Without repair the file loads but its merge fails, which leaves one error. The later counts
    // build on it: still 1 after ticking the box means that the reread and the repairing Condense
    // both succeeded.
    QCOMPARE(dialogs_->errors.size(), qsizetype(1));
    QVERIFY2(dialogs_->errorDetails.constFirst().endsWith(
                 "Repair reads this file. Tick Repair damaged files under Settings: the file is "
                 "read again at once."),
             qPrintable(dialogs_->errorDetails.constFirst()));
    repair->setChecked(true);
    QCOMPARE(dialogs_->errors.size(), qsizetype(1));
    // The Original memo still shows the file as it is on disk, with the blank line inside the cue.
    // The repair shows only in the condensed result and in the note on the status line.
    QCOMPARE(probe_->Memo("meOriginal"), QString::fromUtf8(kBlankLineInCue).trimmed());
    QCOMPARE(probe_->Memo("meCondensed"), QString());
    QVERIFY(probe_->Enabled("miCondense"));
    QVERIFY(!probe_->Enabled("miSave"));
    probe_->Trigger("miCondense");
    QCOMPARE(dialogs_->errors.size(), qsizetype(1));
    QCOMPARE(probe_->Memo("meCondensed"), kBlankLineInCueRepaired);
    // The blank line is the file's fourth line, after the number, the time line and the first half
    // of the text. Joined again, the text counts as one cue, so the film has 2 cues and not 3.
    QCOMPARE(probe_->Label("Label3"), QStringLiteral("2 cues, 1 block; 1 line repaired"));
    QCOMPARE(probe_->Find<QLabel>("Label3")->toolTip(),
             QStringLiteral("Line 4: repaired: a blank line inside a cue's text"));
    QVERIFY(probe_->Enabled("miSave"));
    // Unticked, the file is read again as it is written, and stops again.
    repair->setChecked(false);
    // The repaired result and the tooltip about it go as soon as the box is unticked, before the
    // next Condense fails with the second error.
    QVERIFY(!probe_->Enabled("miSave"));
    QCOMPARE(probe_->Find<QLabel>("Label3")->toolTip(), QString());
    probe_->Trigger("miCondense");
    QCOMPARE(dialogs_->errors.size(), qsizetype(2));
  }

  void SilentFaultsAreNamedOnTheResultsTooltip() {
    OpenAndCondense({WriteFile(Dir(), "film.srt",
                               "1\n00:00:01,000 --> 00:00:02,000\nA\n2\n00:00:03,000 --> "
                               "00:00:04,000\nB\n")});
    QVERIFY(dialogs_->errors.isEmpty());
    QCOMPARE(probe_->Label("Label3"), QStringLiteral("1 cue, 1 block"));
    QCOMPARE(probe_->Find<QLabel>("Label3")->toolTip(),
             QStringLiteral("Line 5: a time line inside a cue's text: a blank line may be missing "
                            "before it; --repair reads it as a new cue"));
  }

  void BatchReadsEveryFileWithRepair() {
    probe_->Find<QCheckBox>("cbRepair")->setChecked(true);
    const QStringList sources = {WriteFile(Dir(), "a.srt", kBlankLineInCue),
                                 WriteFile(Dir(), "b.srt", kBlankLineInCue)};
    OpenAndCondense(sources);
    QVERIFY(dialogs_->errors.isEmpty());
    // Each file has one repaired line, and the status line adds them up over the batch. The
    // tooltip puts the file's name before each line number, which alone would be ambiguous here.
    QCOMPARE(probe_->Label("Label3"), QStringLiteral("2 files written; 2 lines repaired"));
    QCOMPARE(probe_->Find<QLabel>("Label3")->toolTip(),
             QStringLiteral("a.srt, line 4: repaired: a blank line inside a cue's text\n"
                            "b.srt, line 4: repaired: a blank line inside a cue's text"));
  }

  void BatchNamesTheEncodingOfEachFile() {
    probe_->Find<QComboBox>("cbEncoding")->setCurrentText(QStringLiteral("Automatic"));
    OpenAndCondense(
        {WriteFile(Dir(), "a.srt", kThreeCues), WriteFile(Dir(), "old.srt", kWindows1252Cue)});
    QVERIFY(dialogs_->errors.isEmpty());
    QCOMPARE(probe_->Row(0).at(kEncodingColumn), QStringLiteral("UTF-8"));
    QCOMPARE(probe_->Row(1).at(kEncodingColumn), QStringLiteral("Western (windows-1252)"));
    // A batch does not name an encoding in the status line, even when it was detected, because the
    // files can differ; the grid has it for each row.
    QCOMPARE(probe_->Label("Label3"), QStringLiteral("2 files written"));
  }

  void MergeErrorsNameTheFileAndTheLine_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("details");
    QTest::newRow("time that does not convert")
        << kBadTime << kBadTimeError << BadTimeDetails(QStringLiteral("film.srt"));
    QTest::newRow("blank line inside a cue's text")
        << QByteArray("1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n\r\nworld\r\nagain\r\n")
        << "'n' is not a valid integer value."
        << "film.srt, line 6\n\nA blank line inside a cue's text, on line 4, ends the cue too "
           "early: the text after it is read as the next cue's number, and the line after that "
           "as its time line. Repair reads this file. Tick Repair damaged files under Settings: "
           "the file is read again at once.";
    // The file has five lines, at indexes 0 to 4. The "2" at index 4 starts a cue whose time line
    // would be at index 5, the index the message names.
    QTest::newRow("file ends inside a cue")
        << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n")
        << "List index out of bounds (5).  TStringList range is 0..4."
        << "film.srt, line 5\n\nThe file ends inside the cue that starts on this line: its "
           "time line and text are missing. A stray line after the last cue is read as the start "
           "of a cue too. Repair reads this file. Tick Repair damaged files under Settings: the "
           "file is read again at once.";
    // The size of 35 counts the NUL inside the time and everything after it; without a size the
    // bytes would end at the NUL. The messages show the NUL as the visible symbol U+2400.
    QTest::newRow("NUL inside a time")
        << QByteArray("1\n00:00:0\0,000 --> 00:00:02,000\na\n\n", 35)
        << QStringLiteral("'0\u2400' is not a valid integer value.")
        << QStringLiteral(
               "film.srt, line 2\n\nRead as a time line: \"00:00:0\u2400,000 --> "
               "00:00:02,000\". A time line looks like 00:01:02,345 --> 00:01:04,000: "
               "two digits each for hours, minutes and seconds, in these places. Repair reads "
               "this file. Tick Repair damaged files under Settings: the file is read again at "
               "once.");
    // The error is about the file as a whole, so the details point to the first time line and give
    // their number, 2, where the other rows point to the line that failed.
    QTest::newRow("time lines without cue numbers")
        << QByteArray("00:00:01,000 --> 00:00:02,000\nA\n\n00:00:03,000 --> 00:00:04,000\nB\n")
        << "No cue could be read: the file has time lines but no cue numbers."
        << "film.srt, line 1\n\nThe first of its 2 time lines is on this line. In an SRT file "
           "each cue starts with its number, on the line above its time line: 1, then "
           "00:01:02,345 --> 00:01:04,000. Repair reads this file. Tick Repair damaged files "
           "under Settings: the file is read again at once.";
  }
  void MergeErrorsNameTheFileAndTheLine() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFETCH(QString, details);
    OpenAndCondense({WriteFile(Dir(), "film.srt", bytes)});
    QCOMPARE(dialogs_->errors, QStringList({error}));
    QCOMPARE(dialogs_->errorDetails, QStringList({details}));
  }

  // Each row: what the user did, then whether Condense and Save are enabled.
  // The steps: "open X" (X a file below, or several joined by "+"), "cancel"
  // (an Open cancelled), "condense", "save".
  void MenuItemsFollowTheStateTable_data() {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<bool>("condense");
    QTest::addColumn<bool>("save");
    // A braced list cannot be streamed into a test row. Passing it through a QStringList parameter
    // gives it its type and also lets the first row use an empty list.
    auto row = [](const char* event, const QStringList& steps, bool condense, bool save) {
      QTest::newRow(event) << steps << condense << save;
    };
    row("start", {}, false, false);
    row("Open of one file", {"open good"}, true, false);
    row("Open of a batch", {"open good+good"}, true, false);
    row("Open after a Condense", {"open good", "condense", "open good"}, true, false);
    row("Open of a batch after a Condense", {"open good", "condense", "open good+good"}, true,
        false);
    row("Open cancelled at start", {"cancel"}, false, false);
    row("Open cancelled after a Condense", {"open good", "condense", "cancel"}, true, true);
    row("Open cancelled after a batch", {"open good+good", "cancel"}, true, false);
    row("Open that fails while loading", {"open missing"}, false, false);
    // An Open that fails differs from one that is cancelled: it drops what was loaded before, so
    // both commands go off, while the cancelled Open above leaves both on.
    row("Open that fails after a Condense", {"open good", "condense", "open missing"}, false,
        false);
    row("Open that fails after a batch", {"open good+good", "open missing"}, false, false);
    row("Condense of one file", {"open good", "condense"}, true, true);
    row("Condense of one file again", {"open good", "condense", "condense"}, true, true);
    row("Condense of a batch", {"open good+good", "condense"}, true, false);
    // The failing batch stays open, so Condense remains enabled and can run again once the file is
    // mended. Save stays off as for any batch.
    row("Condense of a batch that fails", {"open good+broken", "condense"}, true, false);
    row("Condense that fails", {"open broken", "condense"}, true, false);
    row("Save", {"open good", "condense", "save"}, true, true);
    row("Save cancelled", {"open good", "condense", "cancel save"}, true, true);
  }
  void MenuItemsFollowTheStateTable() {
    QFETCH(QStringList, steps);
    QFETCH(bool, condense);
    QFETCH(bool, save);
    WriteFile(Dir(), "good.srt", kThreeCues);
    WriteFile(Dir(), "broken.srt", kBadTime);
    for (const QString& step : steps) {
      if (step.startsWith(QStringLiteral("open "))) {
        QStringList files;
        // mid(5) cuts off "open ", so "open good+broken" becomes the paths of good.srt and
        // broken.srt. "missing" is never written to the folder, which makes its Open fail.
        for (const QString& name : step.mid(5).split(u'+'))
          files.append(FilePath(Dir(), name + ".srt"));
        dialogs_->AnswerOpen(files);
        probe_->Trigger("miOpen");
      } else if (step == QStringLiteral("cancel")) {
        probe_->Trigger("miOpen");
      } else if (step == QStringLiteral("condense")) {
        probe_->Trigger("miCondense");
      } else {
        // This branch takes "save" as well as "cancel save". The second gets no answer, so its
        // dialog counts as cancelled. A misspelt step would end here too and act as a cancelled
        // Save.
        if (step == QStringLiteral("save")) dialogs_->AnswerSave(FilePath(Dir(), "out.srt"));
        probe_->Trigger("miSave");
      }
    }
    // Only the final state is compared. Errors shown on the way are not checked here, so the rows
    // that fail need no expected message.
    QCOMPARE(probe_->Enabled("miCondense"), condense);
    QCOMPARE(probe_->Enabled("miSave"), save);
  }

  void DialogsRememberTheFilterAndTheLastOpenedFile() {
    const QString first = WriteFile(Dir(), "first.srt", kThreeCues);
    const QString second = WriteFile(Dir(), "second.srt", kThreeCues);
    // The number after the files is the index of the filter the user leaves selected, counted from
    // 0. It differs from the initial 0 so that remembering it can be told from starting afresh.
    dialogs_->AnswerOpen({first, second}, 1);
    probe_->Trigger("miOpen");
    probe_->Trigger("miOpen");  // cancelled: nothing remembered from it
    dialogs_->AnswerOpen({second}, 0);
    probe_->Trigger("miOpen");
    // Cancelled as well: it is shown only to record what the third Open left behind.
    probe_->Trigger("miOpen");
    QCOMPARE(dialogs_->openShown.size(), size_t(4));
    QCOMPARE(dialogs_->openShown[0].filter, ExpectedOpenFilter());
    QCOMPARE(dialogs_->openShown[0].filterIndex, 0);
    QCOMPARE(dialogs_->openShown[0].fileName, QString());
    QCOMPARE(dialogs_->openShown[1].filterIndex, 1);
    // Two files were opened, and the dialog proposes the first of them.
    QCOMPARE(dialogs_->openShown[1].fileName, first);
    QCOMPARE(dialogs_->openShown[2].filterIndex, 1);
    QCOMPARE(dialogs_->openShown[2].fileName, first);
    QCOMPARE(dialogs_->openShown[3].filterIndex, 0);
    QCOMPARE(dialogs_->openShown[3].fileName, second);

    probe_->Trigger("miCondense");
    dialogs_->AnswerSave(FilePath(Dir(), "out.srt"), 1);
    probe_->Trigger("miSave");
    probe_->Trigger("miSave");  // cancelled
    // The third dialog is needed to see the state after the cancelled second one: index 1 must
    // still be there, so cancelling neither resets nor changes the filter.
    probe_->Trigger("miSave");
    QCOMPARE(dialogs_->saveShown.size(), size_t(3));
    QCOMPARE(dialogs_->saveShown[0].filterIndex, 0);
    QCOMPARE(dialogs_->saveShown[1].filterIndex, 1);
    QCOMPARE(dialogs_->saveShown[2].filterIndex, 1);
  }

  void WebVttIsShownAsItIsAndMergedAsSrt() {
    const QString source = WriteFile(Dir(), "talk.vtt", kThreeCuesVtt);
    dialogs_->AnswerOpen({source}, 1);
    probe_->Trigger("miOpen");
    QCOMPARE(probe_->Memo("meOriginal"), QString::fromUtf8(kThreeCuesVtt).trimmed());
    probe_->Trigger("miCondense");
    QCOMPARE(probe_->Memo("meCondensed"), kThreeCuesMerged);
    QCOMPARE(window_->SkippedBlocks(), 1);
    QCOMPARE(probe_->Label("Label3"), QStringLiteral("3 cues, 1 block; 1 block skipped"));
    QCOMPARE(probe_->Find<QLabel>("Label3")->toolTip(),
             QStringLiteral("Line 6: skipped a block without a time line"));
    probe_->Trigger("miSave");  // cancelled: the proposal is an SRT name
    QCOMPARE(dialogs_->saveShown.back().fileName, QStringLiteral("talk_10min.srt"));
    dialogs_->AnswerSave(OutputBeside(source));
    probe_->Trigger("miSave");
    QCOMPARE(ReadFile(OutputBeside(source)), kThreeCuesWritten);
    QVERIFY(dialogs_->errors.isEmpty());
  }

  void WebVttInABatchAddsUpItsSkippedBlocks() {
    const QString vtt = WriteFile(Dir(), "talk.vtt", kThreeCuesVtt);
    const QString srt = WriteFile(Dir(), "movie.srt", kThreeCues);
    // A batch writes each result once: the second talk has a name of its own.
    const QString again = WriteFile(Dir(), "talk again.vtt", kThreeCuesVtt);
    OpenAndCondense({vtt, srt, again});
    QCOMPARE(probe_->Row(0),
             QStringList({"1", "3", "talk.vtt", "1", "talk_10min.srt", "UTF-8", "written"}));
    QCOMPARE(ReadFile(OutputBeside(vtt)), kThreeCuesWritten);
    QCOMPARE(ReadFile(OutputBeside(again)), kThreeCuesWritten);
    // One block is skipped in each of the two WebVTT files and none in the SRT file between them,
    // so the total shows that the count adds up over the batch and is not overwritten by a later
    // file.
    QCOMPARE(window_->SkippedBlocks(), 2);
    QCOMPARE(probe_->Label("Label3"), QStringLiteral("3 files written; 2 blocks skipped"));
    QCOMPARE(probe_->Find<QLabel>("Label3")->toolTip(),
             QStringLiteral("talk.vtt, line 6: skipped a block without a time line\n"
                            "talk again.vtt, line 6: skipped a block without a time line"));
    QVERIFY(dialogs_->errors.isEmpty());
  }

  // The name says WebVTT but the content is SRT, and the content decides: the file merges like any
  // SRT film, with no skipped blocks and no error.
  void AVttFileHoldingSrtMergesAsSrt() {
    OpenAndCondense({WriteFile(Dir(), "talk.vtt", kThreeCues)});
    QVERIFY(dialogs_->errors.isEmpty());
    QCOMPARE(probe_->Memo("meCondensed"), kThreeCuesMerged);
    QCOMPARE(probe_->Label("Label3"), QStringLiteral("3 cues, 1 block"));
    QVERIFY(probe_->Enabled("miSave"));
  }

  void AWebVttFileOfSkippedBlocksIsAnError() {
    OpenAndCondense({WriteFile(Dir(), "good.srt", kThreeCues)});  // Save now enabled
    OpenAndCondense({WriteFile(
        Dir(), "talk.vtt", "WEBVTT\n\n00:01.000 --> 00:02.000\n\n00:03,000 --> 00:04,000\nA\n")});
    QCOMPARE(dialogs_->errors,
             QStringList({QStringLiteral("No cue could be read: every cue block was skipped.")}));
    QCOMPARE(dialogs_->errorDetails,
             QStringList({QStringLiteral(
                 "talk.vtt, line 5\n\nThe one block skipped starts on this line: its time line "
                 "\"00:03,000 --> 00:04,000\" is not valid. A WebVTT time line looks like "
                 "00:01:02.345 --> 00:01:04.000, with a full stop before the milliseconds and the "
                 "hours optional, on a cue's first line or after its identifier.")}));
    QVERIFY(!probe_->Enabled("miSave"));
    QCOMPARE(probe_->Label("Label3"), QString());
    // The failed run must not leave its count of skipped blocks behind, just as it leaves no text
    // in the status line.
    QCOMPARE(window_->SkippedBlocks(), 0);
  }

  void AWebVttFileWithABrokenFirstCueSkipsItWithOrWithoutRepair_data() {
    QTest::addColumn<bool>("repair");
    QTest::newRow("as it is") << false;
    QTest::newRow("repairing") << true;
  }

  void AWebVttFileWithABrokenFirstCueSkipsItWithOrWithoutRepair() {
    QFETCH(bool, repair);
    probe_->Find<QCheckBox>("cbRepair")->setChecked(repair);
    OpenAndCondense({WriteFile(Dir(), "talk.vtt",
                               "WEBVTT\n\nNOTE made by hand\n\n00:00:01 --> 00:00:02.000\nlost\n\n"
                               "05:00.000 --> 09:00.000\nB\n\nNOTE end\n\n"
                               "10:00.000 --> 10:00.001\nC\n")});
    QVERIFY(dialogs_->errors.isEmpty());
    QCOMPARE(probe_->Memo("meCondensed"),
             QStringLiteral("1\n00:05:00,000 --> 00:10:00,001\nB C\n"));
    QCOMPARE(probe_->Label("Label3"), QStringLiteral("2 cues, 1 block; 1 block skipped"));
    QCOMPARE(probe_->Find<QLabel>("Label3")->toolTip(),
             QStringLiteral("Line 5: skipped a block whose time line is not valid: \"00:00:01 --> "
                            "00:00:02.000\""));
  }

  void DroppedFilesAreOpened_data() {
    QTest::addColumn<int>("count");
    QTest::newRow("one file: the single path") << 1;
    QTest::newRow("several files: the batch path") << 2;
  }
  void DroppedFilesAreOpened() {
    QFETCH(int, count);
    QList<QUrl> urls;
    for (int index = 0; index < count; ++index) {
      urls.append(QUrl::fromLocalFile(WriteFile(Dir(), QString("m%1.srt").arg(index), kThreeCues)));
    }
    QVERIFY(Drop(urls));
    QVERIFY(probe_->Enabled("miCondense"));
    if (count == 1) {
      QCOMPARE(probe_->CurrentTab(), QStringLiteral("tiOriginal"));
      QCOMPARE(probe_->Memo("meOriginal"), kThreeCuesShown);
    } else {
      QCOMPARE(probe_->CurrentTab(), QStringLiteral("tiFiles"));
      QCOMPARE(probe_->Grid()->rowCount(), count);
      QCOMPARE(probe_->Row(1), QStringList({"2", "0", "m1.srt", "0", "", "", ""}));
    }
    // Cancelled: the dialog is opened only to see that dropped files are remembered like opened
    // ones, by the first file's path. The separators are converted because QUrl gives forward
    // slashes on every platform.
    probe_->Trigger("miOpen");
    QCOMPARE(dialogs_->openShown.back().fileName,
             QDir::toNativeSeparators(urls.front().toLocalFile()));
  }

  void FilesNamedAtStartAreOpened_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("tab");
    QTest::newRow("one file: the Original tab") << QStringList{"film.srt"} << "tiOriginal";
    QTest::newRow("several files: the batch grid") << QStringList{"a.srt", "b.srt"} << "tiFiles";
  }
  void FilesNamedAtStartAreOpened() {
    QFETCH(QStringList, names);
    QFETCH(QString, tab);
    QStringList files;
    for (const QString& name : names) files.append(WriteFile(Dir(), name, kThreeCues));
    // Selects a tab beforehand and lets the check below show where OpenFiles() leads, to the
    // Original tab for one file and to the grid for several.
    probe_->Find<QTabWidget>("tcData")->setCurrentIndex(2);
    window_->OpenFiles(files);
    QVERIFY(dialogs_->openShown.empty());
    QVERIFY(dialogs_->errors.isEmpty());
    QCOMPARE(probe_->CurrentTab(), tab);
    QVERIFY(probe_->Enabled("miCondense"));
    if (names.size() == 1) {
      QCOMPARE(probe_->Memo("meOriginal"), kThreeCuesShown);
    } else {
      QCOMPARE(probe_->Grid()->rowCount(), 2);
      QCOMPARE(probe_->Row(1), QStringList({"2", "0", "b.srt", "0", "", "", ""}));
    }
    probe_->Trigger("miCondense");
    if (names.size() == 1) {
      // An explicit cancel: the dialog still records the name it proposed, which must derive from
      // the file given at start although no Open dialog was ever shown.
      dialogs_->AnswerSave(std::nullopt);
      probe_->Trigger("miSave");
      QCOMPARE(dialogs_->saveShown.back().fileName, QStringLiteral("film_10min.srt"));
    } else {
      QCOMPARE(ReadFile(OutputBeside(files[1])), kThreeCuesWritten);
    }
  }

  void FileNamedAtStartThatCannotBeReadShowsTheError() {
    const QString missing = FilePath(Dir(), "missing.srt");
    window_->OpenFiles({missing});
    QCOMPARE(dialogs_->errors.size(), qsizetype(1));
    QVERIFY2(dialogs_->errors.front().startsWith("Cannot open file \"" + missing + "\". "),
             qPrintable(dialogs_->errors.front()));
    QVERIFY(!probe_->Enabled("miCondense"));
    // The window stays usable after the failure: Open is still enabled, so another file can be
    // chosen.
    QVERIFY(probe_->Enabled("miOpen"));
  }

  void OnlyLocalFilesCanBeDropped() {
    // Drop() returns false when the window refuses the drag as it enters, so the address never
    // reaches the part that opens files.
    QVERIFY(!Drop({QUrl("https://example.org/movie.srt")}));
    QVERIFY(!probe_->Enabled("miCondense"));
  }

  void ClickingAMenuItemLeavesTheFocusInTheThresholdBox() {
    // Keyboard focus exists only in an active window, so hasFocus() below could not be true
    // without this.
    QVERIFY(ShowActive());
    OpenAndCondense({WriteFile(Dir(), "movie.srt", kFiveCues)});
    kestrum::NumberBox* box = probe_->Threshold();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("5"));
    auto* menuBar = probe_->Find<QToolBar>("mbCorrector");
    // A real click on the tool bar's button, since triggering the action directly would never move
    // the focus. The typed 5 is not committed by leaving the box, so Condense itself has to take
    // it over.
    QTest::mouseClick(menuBar->widgetForAction(probe_->Action("miCondense")), Qt::LeftButton);
    QVERIFY(box->hasFocus());
    QCOMPARE(probe_->Memo("meCondensed"), kFiveCuesBy5);
  }

  void ShortcutsRunTheCommands() {
    QVERIFY(ShowActive());
    const QString source = WriteFile(Dir(), "movie.srt", kThreeCues);
    QTest::keyClick(window_.get(), Qt::Key_R, Qt::ControlModifier);  // still disabled
    // With no file loaded, neither shortcut may do anything: the memo stays empty and no Save
    // dialog appears.
    QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(probe_->Memo("meCondensed"), QString());
    QVERIFY(dialogs_->saveShown.empty());

    dialogs_->AnswerOpen({source});
    QTest::keyClick(window_.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(probe_->Memo("meOriginal"), kThreeCuesShown);
    QTest::keyClick(window_.get(), Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(probe_->Memo("meCondensed"), kThreeCuesMerged);
    dialogs_->AnswerSave(FilePath(Dir(), "out.srt"));
    QTest::keyClick(window_.get(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(ReadFile(FilePath(Dir(), "out.srt")), kThreeCuesWritten);
    QTest::keyClick(window_.get(), Qt::Key_Q, Qt::ControlModifier);
    // Ctrl+Q is checked last because it closes the window that the other shortcuts need.
    QVERIFY(!window_->isVisible());
  }

 private:
  // Everything a user sees of the window's state, as texts.
  QStringList Seen() const {
    // A cancelled Open is judged by this list alone, so a part of the window that is missing here
    // can change without a test noticing. The enabled states enter as "1" or "0".
    QStringList seen = {probe_->Memo("meOriginal"),
                        probe_->Memo("meCondensed"),
                        probe_->CurrentTab(),
                        probe_->Label("Label1"),
                        probe_->Label("Label2"),
                        probe_->Label("Label3"),
                        QString::number(probe_->Enabled("miCondense")),
                        QString::number(probe_->Enabled("miSave"))};
    // Goes by the current row count, so a change in the number of rows shows up as well as a
    // change in their texts.
    for (int row = 0; row < probe_->Grid()->rowCount(); ++row) {
      seen.append(probe_->Row(row).join(u'|'));
    }
    return seen;
  }

  // Checks nothing itself, so that tests of failures can use it too. If the Open fails, Condense
  // is disabled and the second trigger does nothing; callers look at dialogs_->errors afterwards.
  void OpenAndCondense(const QStringList& files) {
    dialogs_->AnswerOpen(files);
    probe_->Trigger("miOpen");
    probe_->Trigger("miCondense");
  }

  // Drags `urls` onto the window and drops them; false when the window refuses.
  bool Drop(const QList<QUrl>& urls) {
    // The events only point to this data, so it must outlive both of them. sendEvent() returns
    // after the window has handled the event, which makes a local object sufficient.
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = window_->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_.get(), &enter);
    // Qt sends no drop to a widget that refused the drag. sendEvent() would deliver one
    // regardless, so the helper has to stop here itself. A return of true means only that the drag
    // was accepted, not that the files could be read.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_.get(), &drop);
    return true;
  }
};

QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
