// The real dialogs, answered from inside their own event loops: what they
// start with, what they return and what they remember.
#include "ui/qt_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "core/output/output_format.h"
#include "srt_files.h"
#include "ui/output_choice.h"

using kestrum::FileDialogState;

namespace {

// Descriptions and patterns alternate between the bars, and filterIndex counts the pairs: 0 is
// SRT-file, 1 is All files.
const QString kOpenFilter = QStringLiteral("SRT-file|*.srt|All files|*.*");

// What a file dialog showed when it opened.
struct Shown {
  QString nameFilter;
  QString directory;
  QString typedName;
  // Starts as true so that the save test's check for false passes only if the answer really ran
  // and read the option.
  bool confirmsOverwrite = true;
  QString defaultSuffix;
};

// Runs `answer` on the next modal dialog once its event loop runs; the
// answer must close it.
template <typename Dialog>
void WhenShown(std::function<void(Dialog&)> answer) {
  // A zero timer fires only once an event loop runs, and the first loop to run after this is the
  // dialog's own. So this must be called before the blocking call that opens the dialog. The
  // answer is captured by value because this function has returned by the time the timer fires.
  QTimer::singleShot(0, [answer] {
    auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    // The cast gives null both for no modal widget and for one of another class. Aborting is the
    // way out, since a dialog left unanswered would block the test in its event loop.
    if (dialog == nullptr) qFatal("no modal dialog of the expected kind");
    answer(*dialog);
  });
}

// Notes what the file dialog shows, then lets `act` choose and close it.
void AnswerFileDialog(Shown& shown, const std::function<void(QFileDialog&)>& act) {
  // `shown` is held by reference and filled in later, so it has to outlive the dialog call; `act`
  // is copied. Everything is read before `act` runs, because `act` changes the same fields and
  // closes the dialog.
  WhenShown<QFileDialog>([&shown, act](QFileDialog& dialog) {
    shown.nameFilter = dialog.selectedNameFilter();
    shown.directory = dialog.directory().absolutePath();
    // The line edit is found by the object name it has in Qt's widget dialog. A native dialog has
    // no such child, which is why initTestCase turns native dialogs off.
    shown.typedName = dialog.findChild<QLineEdit*>("fileNameEdit")->text();
    shown.confirmsOverwrite = !dialog.testOption(QFileDialog::DontConfirmOverwrite);
    shown.defaultSuffix = dialog.defaultSuffix();
    act(dialog);
  });
}

}  // namespace

class QtDialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // Qt's own dialogs, which a test can reach; native ones cannot be answered.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  }

  // The state goes in and comes back changed: the dialog opens on filter 1, the answer picks
  // filter 0, and filterIndex must then be 0.
  void OpenProposesTheGivenFileAndRemembersTheFilterUsed() {
    const kestrum::testing::TempDir dir;
    const QString first = WriteFile(dir, "first.srt", kThreeCues);
    const QString second = WriteFile(dir, "second.srt", kThreeCues);
    FileDialogState state{kOpenFilter, 1, QString(), first, {}};
    Shown shown;
    AnswerFileDialog(shown, [&](QFileDialog& dialog) {
      dialog.selectNameFilter(QStringLiteral("SRT-file (*.srt)"));
      // Several names go into the one field as quoted strings with a space between. They are bare
      // names, so the full paths in the result also show that they were resolved against the
      // dialog's folder.
      dialog.findChild<QLineEdit*>("fileNameEdit")->setText(R"("first.srt" "second.srt")");
      QTest::keyClick(dialog.findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
    });
    const QStringList files = kestrum::QtDialogs().OpenFiles(nullptr, state);
#ifdef Q_OS_WIN
    QCOMPARE(shown.nameFilter, QStringLiteral("All files (*.*)"));  // Windows' own pattern
#else
    QCOMPARE(shown.nameFilter, QStringLiteral("All files (*)"));
#endif
    // The state's folder is empty here, so the folder shown can only come from the full path of
    // the proposed file, of which the name field keeps just the last part.
    QCOMPARE(shown.directory, QDir(FolderPath(dir)).absolutePath());
    QCOMPARE(shown.typedName, QStringLiteral("first.srt"));
    QCOMPARE(files, QStringList({first, second}));
    QCOMPARE(state.filterIndex, 0);
  }

  // The filter is moved from 0 to "All files" before the dialog is rejected; the index still being
  // 0 afterwards shows that a cancelled dialog does not write its filter back.
  void CancelledOpenReturnsNothingAndForgetsTheFilterChosen() {
    FileDialogState state{kOpenFilter, 0, QString(), QString(), {}};
    Shown shown;
    AnswerFileDialog(shown, [](QFileDialog& dialog) {
      dialog.selectNameFilter(QStringLiteral("All files (*)"));
      dialog.reject();
    });
    QVERIFY(kestrum::QtDialogs().OpenFiles(nullptr, state).isEmpty());
    QCOMPARE(shown.nameFilter, QStringLiteral("SRT-file (*.srt)"));
    QCOMPARE(state.filterIndex, 0);
  }

  void SaveOpensWhereProposedAndTakesTheNameAsTyped() {
    const kestrum::testing::TempDir dir;
    // The file exists, so a dialog that confirms overwriting would ask about it, and its name has
    // no extension, so a suffix added on the way would make the returned path differ.
    const QString existing = WriteFile(dir, "out", "old");
    FileDialogState state{QStringLiteral("srt-file|*.srt|All files|*.*"),
                          0,
                          FolderPath(dir),
                          QStringLiteral("movie_10min.srt"),
                          {}};
    Shown shown;
    AnswerFileDialog(shown, [](QFileDialog& dialog) {
      // Rejecting ends the SaveFile call, so the test goes on to fail at its check of
      // confirmsOverwrite instead of hanging in a nested prompt.
      if (!dialog.testOption(QFileDialog::DontConfirmOverwrite)) {
        dialog.reject();  // it would ask, and no one would answer
        return;
      }
      dialog.findChild<QLineEdit*>("fileNameEdit")->setText("out");
      QTest::keyClick(dialog.findChild<QLineEdit*>("fileNameEdit"), Qt::Key_Return);
    });
    const std::optional<QString> chosen = kestrum::QtDialogs().SaveFile(nullptr, state);
    QCOMPARE(shown.directory, QDir(FolderPath(dir)).absolutePath());
    QCOMPARE(shown.typedName, QStringLiteral("movie_10min.srt"));
    QCOMPARE(shown.nameFilter, QStringLiteral("srt-file (*.srt)"));
    QVERIFY(!shown.confirmsOverwrite);
    QCOMPARE(shown.defaultSuffix, QString());
    QCOMPARE(chosen, std::optional<QString>(existing));
  }

  // As a user goes down the filters with the keyboard, the name follows.
  void SaveRenamesTheTypedNameForEachFilterChosen() {
    // The filters are one per output format and then "All files", whose index therefore equals the
    // number of formats.
    const int kAllFiles = static_cast<int>(kestrum::OutputFormats().size());
    // "All files" has no entry in OutputFormats, so it must be caught before the table is indexed.
    // The extension is a string_view, hence the explicit size.
    const auto NameForFilter = [kAllFiles](int filter) {
      const std::string_view extension =
          filter == kAllFiles ? ".srt" : kestrum::OutputFormats()[filter].extension;
      return QStringLiteral("movie_10min") + QString::fromUtf8(extension.data(), extension.size());
    };
    const kestrum::testing::TempDir dir;
    FileDialogState state{kestrum::SaveFilter(), 0, FolderPath(dir),
                          QStringLiteral("movie_10min.srt"), [](int index, const QString& name) {
                            return kestrum::RenamedFor(name, kestrum::FormatOfSaveFilter(index));
                          }};
    Shown shown;
    QStringList typed;
    AnswerFileDialog(shown, [&typed, kAllFiles](QFileDialog& dialog) {
      auto* filters = dialog.findChild<QComboBox*>("fileTypeCombo");
      auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
      // Down through every format to "All files", then back up four.
      QList<Qt::Key> keys(kAllFiles, Qt::Key_Down);
      keys << Qt::Key_Up << Qt::Key_Up << Qt::Key_Up << Qt::Key_Up;
      // The name is noted after every key press, since each rename starts from the name the
      // previous one left. With 7 formats, say, seven Downs go from 0 to 7 and four Ups end at 3.
      for (Qt::Key key : keys) {
        QTest::keyClick(filters, key);
        typed << name->text();
      }
      QTest::keyClick(name, Qt::Key_Return);
    });
    const std::optional<QString> chosen = kestrum::QtDialogs().SaveFile(nullptr, state);
    // "All files" writes SRT.
    QStringList expected;
    // Starts at 1 because the first Down has already left filter 0 when the first name is noted.
    for (int filter = 1; filter <= kAllFiles; ++filter) expected << NameForFilter(filter);
    for (int filter = kAllFiles - 1; filter >= kAllFiles - 4; --filter) {
      expected << NameForFilter(filter);
    }
    QCOMPARE(typed, expected);
    // The list above is built from OutputFormats itself, so these literal names pin down the order
    // and extensions of the first formats independently.
    QCOMPARE(typed.mid(0, 5),
             QStringList({"movie_10min.txt", "movie_10min.md", "movie_10min.chapters.txt",
                          "movie_10min.ffmetadata", "movie_10min.svg"}));
    QCOMPARE(state.filterIndex, kAllFiles - 4);
    QCOMPARE(chosen, std::optional<QString>(FilePath(dir, NameForFilter(kAllFiles - 4))));
  }

  void ErrorBoxIsModalWithStopIconAndOneOk() {
    QString title;
    QString text;
    QString informative;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QAbstractButton*> buttons;
    QMessageBox::StandardButton okButton = QMessageBox::NoButton;
    // The values are copied out here and compared after ShowError returns. A QCOMPARE that failed
    // in this lambda would return from it before the click and leave the box open.
    WhenShown<QMessageBox>([&](QMessageBox& box) {
      title = box.windowTitle();
      text = box.text();
      informative = box.informativeText();
      icon = box.icon();
      buttons = box.buttons();
      // value(0) gives null for an empty list, where at(0) would assert, so a box without buttons
      // fails in the compares below.
      okButton = box.standardButton(buttons.value(0));
      box.button(QMessageBox::Ok)->click();
    });
    kestrum::QtDialogs().ShowError(nullptr, QStringLiteral("Stream write error."), QString());
    QCOMPARE(title, QStringLiteral("Error"));
    QCOMPARE(text, QStringLiteral("Stream write error."));
    QCOMPARE(informative, QString());
    QCOMPARE(icon, QMessageBox::Critical);
    QCOMPARE(buttons.size(), qsizetype(1));
    QCOMPARE(okButton, QMessageBox::Ok);
  }

  // A file's line quoted in either text, "<i>Hi</i>" say, shows as it is.
  void ErrorBoxShowsBothTextsAsPlainText() {
    const QString text = QStringLiteral("'<b' is not a valid integer value.");
    const QString informative = QStringLiteral("film.srt, line 2\n\n\"<i>Hi</i>\"");
    QStringList shown;
    WhenShown<QMessageBox>([&](QMessageBox& box) {
      for (const QLabel* label : box.findChildren<QLabel*>()) {
        if (label->text() == text || label->text() == informative) {
          // A label with the right text but another format adds an empty string, which fails the
          // final compare. Qt::AutoText counts as wrong too: the format must be set, not left to
          // detection.
          shown.append(label->textFormat() == Qt::PlainText ? label->text() : QString());
        }
      }
      box.button(QMessageBox::Ok)->click();
    });
    kestrum::QtDialogs().ShowError(nullptr, text, informative);
    QCOMPARE(shown, QStringList({text, informative}));
  }
};

QTEST_MAIN(QtDialogsTest)
#include "qt_dialogs_test.moc"
