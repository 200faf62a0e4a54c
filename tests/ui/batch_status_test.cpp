// What the window says happened: the Files grid's Result column after a
// batch, the failing row in the error colours, the columns within the
// window; and a status line that names what is open and forgets a result
// as soon as a setting or another Open makes it stale.
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <cmath>

#include "ui/batch_results.h"
#include "window_fixture.h"

namespace {

using kestrum::BatchResults;

constexpr int kCreatedColumn = 4;
constexpr int kResultColumn = 6;

// Whether every cell of `row` of `grid` shows the error colours; false when
// any does.
bool RowMarked(const QTableWidget& grid, int row) {
  for (int column = 0; column < grid.columnCount(); ++column) {
    const QTableWidgetItem* item = grid.item(row, column);
    if (item == nullptr) return false;
    if (item->background().color() != BatchResults::ErrorBackground()) return false;
    if (item->foreground().color() != BatchResults::ErrorTextColour()) return false;
  }
  return true;
}

bool AnyCellMarked(const QTableWidget& grid, int row) {
  for (int column = 0; column < grid.columnCount(); ++column) {
    const QTableWidgetItem* item = grid.item(row, column);
    if (item != nullptr && item->background().style() != Qt::NoBrush) return true;
  }
  return false;
}

// WCAG's contrast ratio of two colours.
double Contrast(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& colour) {
    const auto linear = [](double c) {
      return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
  };
  const double la = luminance(a);
  const double lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

class BatchStatusTest : public QObject, WindowFixture {
  Q_OBJECT

 private slots:
  void init() { SetUpWindow(); }
  void cleanup() { TearDownWindow(); }

  void EachRowSaysWhatTheBatchDidWithItsFile() {
    const QStringList sources = {WriteFile(Dir(), "a.srt", kThreeCues),
                                 WriteFile(Dir(), "broken.srt", kBadTime),
                                 WriteFile(Dir(), "c.srt", kThreeCues)};
    OpenAndCondense(sources);
    QCOMPARE(dialogs_->errors, QStringList({kBadTimeError}));
    QTableWidget& grid = *probe_->Grid();
    QCOMPARE(probe_->Row(0).at(kResultColumn), BatchResults::WrittenText());
    QCOMPARE(probe_->Row(1).at(kResultColumn), kBadTimeError);
    QCOMPARE(grid.item(1, kResultColumn)->toolTip(), kBadTimeError);  // whole, however narrow
    QCOMPARE(probe_->Row(2).at(kResultColumn), BatchResults::NotTriedText());
    QVERIFY(!AnyCellMarked(grid, 0));
    QVERIFY(RowMarked(grid, 1));
    QVERIFY(!AnyCellMarked(grid, 2));
    // Only a file written is named under "Created file".
    QCOMPARE(probe_->Row(0).at(kCreatedColumn), QStringLiteral("a_10min.srt"));
    QCOMPARE(probe_->Row(1).at(kCreatedColumn), QString());
    QCOMPARE(probe_->Row(2).at(kCreatedColumn), QString());
    QCOMPARE(probe_->Label("Label3"),
             QStringLiteral("1 of 3 files written; stopped at file 2 of 3, broken.srt"));

    // Mended, the same batch runs through, and the marks go.
    WriteFile(Dir(), "broken.srt", kFiveCues);
    probe_->Trigger("miCondense");
    QCOMPARE(dialogs_->errors.size(), qsizetype(1));
    for (int row = 0; row < 3; ++row) {
      QCOMPARE(probe_->Row(row).at(kResultColumn), BatchResults::WrittenText());
      QVERIFY(!AnyCellMarked(grid, row));
    }
    QCOMPARE(probe_->Label("Label3"), QStringLiteral("3 files written"));
  }

  void ANewOpenForgetsTheLastBatchsResults() {
    OpenAndCondense(
        {WriteFile(Dir(), "broken.srt", kBadTime), WriteFile(Dir(), "b.srt", kThreeCues)});
    QVERIFY(RowMarked(*probe_->Grid(), 0));
    dialogs_->AnswerOpen({FilePath(Dir(), "b.srt"), FilePath(Dir(), "broken.srt")});
    probe_->Trigger("miOpen");
    for (int row = 0; row < 2; ++row) {
      QCOMPARE(probe_->Row(row).at(kResultColumn), QString());
      QVERIFY(!AnyCellMarked(*probe_->Grid(), row));
    }
  }

  // The states one by one, as the batch passes through them; "in progress"
  // never outlives the command that sets it.
  void TheResultsFollowTheFileInHand() {
    QTableWidget grid(3, 7);
    BatchResults results(grid, kResultColumn);
    const auto result = [&](int row) { return grid.item(row, kResultColumn)->text(); };
    results.Begin();
    for (int row = 0; row < 3; ++row) QCOMPARE(result(row), BatchResults::NotTriedText());
    results.Start(0);
    QCOMPARE(results.RowInHand(), 0);
    QCOMPARE(result(0), BatchResults::InProgressText());
    results.Written();
    QCOMPARE(result(0), BatchResults::WrittenText());
    QCOMPARE(results.RowInHand(), -1);
    results.FailRowInHand(QStringLiteral("no row in hand"));  // an error outside any file
    QCOMPARE(result(0), BatchResults::WrittenText());
    QVERIFY(!AnyCellMarked(grid, 0));
    results.Start(1);
    results.FailRowInHand(QStringLiteral("Cannot open file."));
    QCOMPARE(result(1), QStringLiteral("Cannot open file."));
    QCOMPARE(result(2), BatchResults::NotTriedText());
    QVERIFY(AnyCellMarked(grid, 1));
    results.Clear();
    for (int row = 0; row < 3; ++row) {
      QCOMPARE(result(row), QString());
      QVERIFY(!AnyCellMarked(grid, row));
    }
  }

  // Both colours are set, so the theme's own cannot undo them: the text
  // reads on its background at least as well as WCAG AA asks.
  void TheErrorColoursReadInAnyTheme() {
    QVERIFY(Contrast(BatchResults::ErrorTextColour(), BatchResults::ErrorBackground()) >= 4.5);
  }

  // The Result column comes last, and Encoding holds a long encoding's
  // name whole.
  void TheLaterColumnsHoldTheirTexts() {
    QVERIFY(ShowActive());
    QTableWidget& grid = *probe_->Grid();
    QCOMPARE(grid.horizontalHeaderItem(kResultColumn)->text(), QStringLiteral("Result"));
    QCOMPARE(grid.columnCount(), kResultColumn + 1);
#ifndef Q_OS_WIN
    // The Encoding column holds a long encoding's name whole. (Under Wine the
    // suites' offscreen platform has no fonts to measure text with.)
    const int encodingWidth =
        grid.fontMetrics().horizontalAdvance(QStringLiteral("Western (windows-1252)"));
    QVERIFY(encodingWidth < grid.columnWidth(5));
#endif
  }

  void TheStatusNamesWhatIsOpen() {
    QCOMPARE(probe_->Label("laOpened"), QString());
    const QString film = WriteFile(Dir(), "film.srt", kThreeCues);
    dialogs_->AnswerOpen({film});
    probe_->Trigger("miOpen");
    QCOMPARE(probe_->Label("laOpened"), QStringLiteral("film.srt"));
    QCOMPARE(probe_->Find<QLabel>("laOpened")->toolTip(), film);
    dialogs_->AnswerOpen(
        {film, WriteFile(Dir(), "b.srt", kThreeCues), WriteFile(Dir(), "c.srt", kThreeCues)});
    probe_->Trigger("miOpen");
    QCOMPARE(probe_->Label("laOpened"), QStringLiteral("3 files"));
    dialogs_->AnswerOpen({});  // cancelled: what is open stays open
    probe_->Trigger("miOpen");
    QCOMPARE(probe_->Label("laOpened"), QStringLiteral("3 files"));
    dialogs_->AnswerOpen({FilePath(Dir(), "missing.srt")});
    probe_->Trigger("miOpen");
    QCOMPARE(dialogs_->errors.size(), qsizetype(1));
    QCOMPARE(probe_->Label("laOpened"), QString());  // nothing is shown
  }

  void AnotherOpenForgetsTheSavedFileAndTheCounts() {
    CondenseAndSave();
    dialogs_->AnswerOpen({WriteFile(Dir(), "next.srt", kFiveCues)});
    probe_->Trigger("miOpen");
    QCOMPARE(probe_->Label("Label2"), QString());
    QCOMPARE(probe_->Label("Label3"), QString());
    QCOMPARE(probe_->Label("laOpened"), QStringLiteral("next.srt"));
  }

  void ASettingThatChangesTheResultForgetsIt_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("forgets");
    QTest::newRow("minutes") << "nbDrempel" << true;
    QTest::newRow("encoding") << "cbEncoding" << true;
    QTest::newRow("repair") << "cbRepair" << true;
    QTest::newRow("frame rate") << "cbFrameRate" << true;
    QTest::newRow("write as") << "cbWriteAs" << true;
    QTest::newRow("skip silences") << "cbSkipSilences" << true;
    QTest::newRow("word wrap changes only the look") << "cbWordWrap" << false;
  }
  void ASettingThatChangesTheResultForgetsIt() {
    QFETCH(QString, setting);
    QFETCH(bool, forgets);
    CondenseAndSave();
    const QString saved = probe_->Label("Label2");
    QCOMPARE(probe_->Label("Label3"), QStringLiteral("5 cues, 2 blocks"));
    if (setting == QStringLiteral("nbDrempel")) {
      probe_->Threshold()->SetValue(5);
    } else if (auto* list = qobject_cast<QComboBox*>(probe_->Find<QWidget>(setting))) {
      list->setCurrentIndex(list->currentIndex() + 1);
    } else {
      probe_->Find<QCheckBox>(setting)->click();
    }
    QVERIFY(dialogs_->errors.isEmpty());
    QCOMPARE(probe_->Label("Label2"), forgets ? QString() : saved);
    // Read again in another encoding, the file says how it was read.
    QCOMPARE(probe_->Label("Label3").contains(QStringLiteral("cues")), !forgets);
    QCOMPARE(probe_->Label("laOpened"), QStringLiteral("film.srt"));  // still open
  }

  void ASettingChangedForABatchForgetsWhatItWrote() {
    OpenAndCondense({WriteFile(Dir(), "a.srt", kThreeCues), WriteFile(Dir(), "b.srt", kThreeCues)});
    QCOMPARE(probe_->Label("Label3"), QStringLiteral("2 files written"));
    probe_->Find<QCheckBox>("cbSkipSilences")->click();
    QCOMPARE(probe_->Label("Label3"), QString());
    // The grid still tells what the batch did with each file.
    QCOMPARE(probe_->Row(1).at(kResultColumn), BatchResults::WrittenText());
  }

 private:
  void OpenAndCondense(const QStringList& files) {
    dialogs_->AnswerOpen(files);
    probe_->Trigger("miOpen");
    probe_->Trigger("miCondense");
  }

  void CondenseAndSave() {
    OpenAndCondense({WriteFile(Dir(), "film.srt", kFiveCues)});
    dialogs_->AnswerSave(FilePath(Dir(), "saved.srt"));
    probe_->Trigger("miSave");
    QVERIFY(probe_->Label("Label2").startsWith(QStringLiteral("File saved as: ")));
  }
};

QTEST_MAIN(BatchStatusTest)
#include "batch_status_test.moc"
