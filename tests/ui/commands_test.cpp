// Open, Condense and Save driven through the window, with real files in a
// temporary folder and a stand-in for the dialogs and the error display.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QTest>
#include <QToolBar>
#include <QUrl>
#include <memory>

#include "support/system_text.h"
#include "window_fixture.h"

namespace {

const QString kOpenFilter = QStringLiteral("SRT-file|*.srt|All files|*.*");
const QString kSaveFilter = QStringLiteral(
    "srt-file|*.srt|Text|*.txt|Markdown|*.md|Chapters|*.txt|FFmpeg chapters|*.ffmetadata|All "
    "files|*.*");

QString OutputBeside(const QString& source) {
  return source.chopped(4) + QStringLiteral("_10min.srt");
}

}  // namespace

class CommandsTest : public QObject, WindowFixture {
  Q_OBJECT

 private slots:
  void init() { SetUpWindow(); }
  void cleanup() { TearDownWindow(); }

  void SingleFileIsOpenedCondensedAndSaved() {
    const QString source = WriteFile(Dir(), "movie.srt", kThreeCues);
    const QString target = FilePath(Dir(), "elsewhere");  // no extension gets added
    OpenAndCondense({source});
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
    probe.Find<QTabWidget>("tcData")->setCurrentIndex(0);
    dialogs_->AnswerOpen({WriteFile(Dir(), "movie.srt", kThreeCues)});
    probe.Trigger("miOpen");
    QCOMPARE(probe.Memo("meOriginal"), kThreeCuesShown);
    QCOMPARE(probe.CurrentTab(), QStringLiteral("tiOriginal"));
    QVERIFY(probe.Enabled("miCondense"));
    QVERIFY(!probe.Enabled("miSave"));
    QCOMPARE(probe.Grid()->rowCount(), 100);  // one file never touches the grid
    QCOMPARE(probe.Row(0).join(QString()), QString());
  }

  void SaveProposesTheDerivedNameInTheSourcesFolder() {
    const QString source = WriteFile(Dir(), "movie.en.srt", kThreeCues);
    OpenAndCondense({source});
    probe_->Trigger("miSave");  // cancelled
    QCOMPARE(dialogs_->saveShown.size(), size_t(1));
    const kestrum::FileDialogState& shown = dialogs_->saveShown.front();
    QCOMPARE(shown.initialDir, FolderPath(Dir()));
    QCOMPARE(shown.fileName, QStringLiteral("movie.en_10min.srt"));
    QCOMPARE(shown.filter, kSaveFilter);
    QCOMPARE(shown.filterIndex, 0);
    QVERIFY(!QFileInfo::exists(OutputBeside(source)));
    QCOMPARE(probe_->Label("Label2"), QString());
  }

  void SaveReplacesAnExistingFileWithoutAsking() {
    const QString target = WriteFile(Dir(), "taken.srt", "old content that is longer");
    OpenAndCondense({WriteFile(Dir(), "movie.srt", kThreeCues)});
    dialogs_->AnswerSave(target);
    probe_->Trigger("miSave");
    QCOMPARE(ReadFile(target), kThreeCuesWritten);
  }

  void SaveThatFailsLeavesTheStatusLine() {
    OpenAndCondense({WriteFile(Dir(), "movie.srt", kThreeCues)});
    const QString target = FilePath(Dir(), "missing-folder/out.srt");
    dialogs_->AnswerSave(target);
    probe_->Trigger("miSave");
    QCOMPARE(dialogs_->errors.size(), qsizetype(1));
    QVERIFY2(dialogs_->errors.front().startsWith("Cannot create file \"" + target + "\". "),
             qPrintable(dialogs_->errors.front()));
    QVERIFY(dialogs_->errors.front().endsWith(u'.'));
    QCOMPARE(probe_->Label("Label2"), QString());
    QVERIFY(probe_->Enabled("miSave"));
  }

  void CondenseAgainUsesTheNewThresholdOnTheLoadedLines() {
    const QString source = WriteFile(Dir(), "movie.srt", kFiveCues);
    OpenAndCondense({source});
    QCOMPARE(probe_->Memo("meCondensed"), kFiveCuesBy10);
    WriteFile(Dir(), "movie.srt", kThreeCues);  // not read again

    // Typed but not committed: Condense takes what the box shows.
    kestrum::NumberBox* box = probe_->Threshold();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("5"));
    probe_->Trigger("miCondense");
    QCOMPARE(box->Value(), 5);
    QCOMPARE(probe_->Memo("meCondensed"), kFiveCuesBy5);
    QCOMPARE(probe_->Label("Label1"), QStringLiteral("Boundary set to: 5 minutes"));
  }

  void CancelledOpenEmptiesTheLoadedFileButKeepsTheMenu() {
    const QString source = WriteFile(Dir(), "movie.srt", kThreeCues);
    OpenAndCondense({source});
    probe_->Trigger("miOpen");  // cancelled
    QCOMPARE(probe_->Memo("meOriginal"), QString());
    QCOMPARE(probe_->Memo("meCondensed"), QString());
    QVERIFY(probe_->Enabled("miCondense"));
    QVERIFY(probe_->Enabled("miSave"));

    probe_->Trigger("miCondense");
    QCOMPARE(probe_->Memo("meCondensed"), QString());
    dialogs_->AnswerSave(FilePath(Dir(), "empty.srt"));
    probe_->Trigger("miSave");
    QCOMPARE(dialogs_->saveShown.back().fileName, QStringLiteral("movie_10min.srt"));
    QCOMPARE(ReadFile(FilePath(Dir(), "empty.srt")), QByteArray("\xEF\xBB\xBF"));
    QVERIFY(dialogs_->errors.isEmpty());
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
    QCOMPARE(probe_->Row(0), QStringList({"1", "0", "a.srt", "0", "a_10min.srt"}));
    QCOMPARE(probe_->Row(1), QStringList({"2", "0", "b.srt", "0", "b_10min.srt"}));
    QCOMPARE(probe_->Row(2),
             QStringList({"3", "0", "movie_10min.srt", "0", "movie_10min_10min.srt"}));
    QVERIFY(probe_->Enabled("miSave"));  // Open leaves Save alone

    probe_->Trigger("miCondense");
    QVERIFY(dialogs_->errors.isEmpty());
    QCOMPARE(probe_->Row(0), QStringList({"1", "3", "a.srt", "1", "a_10min.srt"}));
    QCOMPARE(probe_->Row(1), QStringList({"2", "5", "b.srt", "2", "b_10min.srt"}));
    QCOMPARE(probe_->Row(2),
             QStringList({"3", "3", "movie_10min.srt", "1", "movie_10min_10min.srt"}));
    QCOMPARE(ReadFile(OutputBeside(sources[0])), kThreeCuesWritten);
    QCOMPARE(ReadFile(OutputBeside(sources[2])), kThreeCuesWritten);
    QVERIFY(ReadFile(OutputBeside(sources[1]))
                .startsWith("\xEF\xBB\xBF"
                            "1\r\n00:00:00,000"));
    QVERIFY(!probe_->Enabled("miSave"));
    QCOMPARE(probe_->Label("Label2"), QString());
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
    QCOMPARE(dialogs_->errorDetails, QStringList({BadTimeDetails("broken.srt")}));
    QCOMPARE(ReadFile(OutputBeside(sources[0])), kThreeCuesWritten);
    QVERIFY(!QFileInfo::exists(OutputBeside(sources[1])));
    QVERIFY(!QFileInfo::exists(OutputBeside(sources[2])));
    QCOMPARE(probe_->Row(0), QStringList({"1", "3", "a.srt", "1", "a_10min.srt"}));
    QCOMPARE(probe_->Row(1), QStringList({"2", "0", "broken.srt", "0", "broken_10min.srt"}));
    QCOMPARE(probe_->Row(2), QStringList({"3", "0", "c.srt", "0", "c_10min.srt"}));
    QVERIFY(probe_->Enabled("miSave"));
  }

  void FailingCondenseKeepsTheCondensedTabAndSave() {
    dialogs_->AnswerOpen({WriteFile(Dir(), "broken.srt", kBadTime)});
    probe_->Trigger("miOpen");
    probe_->Trigger("miCondense");
    QCOMPARE(dialogs_->errors, QStringList({kBadTimeError}));
    QCOMPARE(probe_->Memo("meCondensed"), QString());
    QCOMPARE(probe_->CurrentTab(), QStringLiteral("tiOriginal"));
    QVERIFY(!probe_->Enabled("miSave"));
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
    QTest::newRow("not UTF-8")
        << "latin1.srt" << QByteArray("1\n00:00:01,000 --> 00:00:02,000\ncaf\xE9\n\n")
        << "No mapping for the Unicode character exists in the target multi-byte code page."
        << "latin1.srt, line 3\n\nByte E9 at column 4 is not UTF-8: the file is not saved as "
           "UTF-8. Save it as UTF-8 in a text editor (or, on the command line, name its encoding "
           "with --encoding).";
  }
  void FailingLoadIsShownAndDoesNotEnableCondense() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFETCH(QString, details);
    const QString path = bytes.isEmpty() ? FilePath(Dir(), name) : WriteFile(Dir(), name, bytes);
    dialogs_->AnswerOpen({path});
    probe_->Trigger("miOpen");
    QCOMPARE(dialogs_->errors, QStringList({error.contains(u"%1") ? error.arg(path) : error}));
    QCOMPARE(dialogs_->errorDetails, QStringList({details}));
    QCOMPARE(probe_->Memo("meOriginal"), QString());
    QVERIFY(!probe_->Enabled("miCondense"));
    QVERIFY(!probe_->Enabled("miSave"));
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
        << "film.srt, line 6\n\nRead as a time line: \"again\". That looks like cue text, not "
           "like a time line such as 00:01:02,345 --> 00:01:04,000: a blank line inside a cue's "
           "text, or a missing empty line between two cues, shifts the layout so that text is "
           "read where a time line should be.";
    QTest::newRow("file ends inside a cue")
        << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n")
        << "List index out of bounds (5).  TStringList range is 0..4."
        << "film.srt, line 5\n\nThe file ends inside the cue that starts on this line: its "
           "time line and text are missing. A stray line after the last cue is read as the start "
           "of a cue too.";
    QTest::newRow("NUL inside a time")
        << QByteArray("1\n00:00:0\0,000 --> 00:00:02,000\na\n\n", 35)
        << QStringLiteral("'0\u2400' is not a valid integer value.")
        << QStringLiteral(
               "film.srt, line 2\n\nRead as a time line: \"00:00:0\u2400,000 --> "
               "00:00:02,000\". A time line looks like 00:01:02,345 --> 00:01:04,000: "
               "two digits each for hours, minutes and seconds, in these places.");
  }
  void MergeErrorsNameTheFileAndTheLine() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QFETCH(QString, details);
    OpenAndCondense({WriteFile(Dir(), "film.srt", bytes)});
    QCOMPARE(dialogs_->errors, QStringList({error}));
    QCOMPARE(dialogs_->errorDetails, QStringList({details}));
  }

  void MenuItemsFollowTheStateTable() {
    const QString good = WriteFile(Dir(), "good.srt", kThreeCues);
    const QString broken = WriteFile(Dir(), "broken.srt", kBadTime);
    const QString missing = FilePath(Dir(), "missing.srt");
    auto state = [&] {
      return std::pair(probe_->Enabled("miCondense"), probe_->Enabled("miSave"));
    };
    using State = std::pair<bool, bool>;
    QCOMPARE(state(), State(false, false));  // start

    probe_->Trigger("miOpen");  // cancelled
    QCOMPARE(state(), State(false, false));
    dialogs_->AnswerOpen({missing});  // fails while loading
    probe_->Trigger("miOpen");
    QCOMPARE(state(), State(false, false));
    dialogs_->AnswerOpen({broken});
    probe_->Trigger("miOpen");
    QCOMPARE(state(), State(true, false));
    probe_->Trigger("miCondense");  // fails
    QCOMPARE(state(), State(true, false));
    dialogs_->AnswerOpen({good});
    probe_->Trigger("miOpen");
    probe_->Trigger("miCondense");
    QCOMPARE(state(), State(true, true));
    dialogs_->AnswerSave(FilePath(Dir(), "out.srt"));
    probe_->Trigger("miSave");
    QCOMPARE(state(), State(true, true));
    dialogs_->AnswerOpen({missing});  // fails after an earlier success
    probe_->Trigger("miOpen");
    QCOMPARE(state(), State(true, true));
    dialogs_->AnswerOpen({good, broken});
    probe_->Trigger("miOpen");
    QCOMPARE(state(), State(true, true));
    probe_->Trigger("miCondense");  // fails on the second file
    QCOMPARE(state(), State(true, true));
    dialogs_->AnswerOpen({good, good});
    probe_->Trigger("miOpen");
    probe_->Trigger("miCondense");
    QCOMPARE(state(), State(true, false));
  }

  void DialogsRememberTheFilterAndTheLastOpenedFile() {
    const QString first = WriteFile(Dir(), "first.srt", kThreeCues);
    const QString second = WriteFile(Dir(), "second.srt", kThreeCues);
    dialogs_->AnswerOpen({first, second}, 1);
    probe_->Trigger("miOpen");
    probe_->Trigger("miOpen");  // cancelled: nothing remembered from it
    dialogs_->AnswerOpen({second}, 0);
    probe_->Trigger("miOpen");
    probe_->Trigger("miOpen");
    QCOMPARE(dialogs_->openShown.size(), size_t(4));
    QCOMPARE(dialogs_->openShown[0].filter, kOpenFilter);
    QCOMPARE(dialogs_->openShown[0].filterIndex, 0);
    QCOMPARE(dialogs_->openShown[0].fileName, QString());
    QCOMPARE(dialogs_->openShown[1].filterIndex, 1);
    QCOMPARE(dialogs_->openShown[1].fileName, first);
    QCOMPARE(dialogs_->openShown[2].filterIndex, 1);
    QCOMPARE(dialogs_->openShown[2].fileName, first);
    QCOMPARE(dialogs_->openShown[3].filterIndex, 0);
    QCOMPARE(dialogs_->openShown[3].fileName, second);

    probe_->Trigger("miCondense");
    dialogs_->AnswerSave(FilePath(Dir(), "out.srt"), 1);
    probe_->Trigger("miSave");
    probe_->Trigger("miSave");  // cancelled
    probe_->Trigger("miSave");
    QCOMPARE(dialogs_->saveShown.size(), size_t(3));
    QCOMPARE(dialogs_->saveShown[0].filterIndex, 0);
    QCOMPARE(dialogs_->saveShown[1].filterIndex, 1);
    QCOMPARE(dialogs_->saveShown[2].filterIndex, 1);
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
      QCOMPARE(probe_->Row(1), QStringList({"2", "0", "m1.srt", "0", "m1_10min.srt"}));
    }
    probe_->Trigger("miOpen");
    QCOMPARE(dialogs_->openShown.back().fileName,
             QDir::toNativeSeparators(urls.front().toLocalFile()));
  }

  void OnlyLocalFilesCanBeDropped() {
    QVERIFY(!Drop({QUrl("https://example.org/movie.srt")}));
    QVERIFY(!probe_->Enabled("miCondense"));
  }

  void ClickingAMenuItemLeavesTheFocusInTheThresholdBox() {
    QVERIFY(ShowActive());
    OpenAndCondense({WriteFile(Dir(), "movie.srt", kFiveCues)});
    kestrum::NumberBox* box = probe_->Threshold();
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("5"));
    auto* menuBar = probe_->Find<QToolBar>("mbCorrector");
    QTest::mouseClick(menuBar->widgetForAction(probe_->Action("miCondense")), Qt::LeftButton);
    QVERIFY(box->hasFocus());
    QCOMPARE(probe_->Memo("meCondensed"), kFiveCuesBy5);
  }

  void ShortcutsRunTheCommands() {
    QVERIFY(ShowActive());
    const QString source = WriteFile(Dir(), "movie.srt", kThreeCues);
    QTest::keyClick(window_.get(), Qt::Key_R, Qt::ControlModifier);  // still disabled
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
    QVERIFY(!window_->isVisible());
  }

 private:
  void OpenAndCondense(const QStringList& files) {
    dialogs_->AnswerOpen(files);
    probe_->Trigger("miOpen");
    probe_->Trigger("miCondense");
  }

  // Drags `urls` onto the window and drops them; false when the window refuses.
  bool Drop(const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = window_->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_.get(), &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window_.get(), &drop);
    return true;
  }
};

QTEST_MAIN(CommandsTest)
#include "commands_test.moc"
