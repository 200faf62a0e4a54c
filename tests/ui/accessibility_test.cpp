// What assistive technology and the keyboard get from the window: a name for
// every control, Tab in the order the eye reads, Space on the menu buttons
// and a shortcut for every command.
#include <QAccessible>
#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>

#include "window_fixture.h"

namespace {

// The name the accessibility layer reports for a widget. A widget without an accessible interface
// gives an empty string, which fails both the exact comparison and the check for an empty name, so
// callers need no null test of their own.
QString AccessibleName(QWidget* widget) {
  const QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
  return face == nullptr ? QString() : face->text(QAccessible::Name);
}

// More lines than a memo's editor takes at once, so its light view shows them.
QByteArray ManyCues() {
  QByteArray cues;
  // Each cue is four lines: number, times, text and an empty line. The + 4 allows one cue past the
  // last that fits, so the total always exceeds the limit: with a limit of 10, cues 1 to 3 pass
  // (12 <= 14), cue 4 does not (16), and 12 lines result.
  for (qsizetype cue = 1; cue * 4 <= kestrum::Memo::kEditorLineLimit + 4; ++cue) {
    cues += QByteArray::number(cue) + "\n00:00:01,000 --> 00:00:02,000\nA\n\n";
  }
  return cues;
}

// The states travel through the test data as strings, and Reach compares them with these
// constants. A string it does not know opens no file and leaves the window as at start.
const QString kAtStart = QStringLiteral("at start");
const QString kOneCondensed = QStringLiteral("one file condensed");
const QString kBatch = QStringLiteral("batch opened");
const QString kManyLines = QStringLiteral("memo showing many lines");

}  // namespace

// QObject has to stay the first base, as moc requires.
class AccessibilityTest : public QObject, WindowFixture {
  Q_OBJECT

 private slots:
  // Qt Test runs init and cleanup around every data row, not just every function, so no row builds
  // on what an earlier one opened or typed.
  void init() {
    SetUpWindow();
    // Keyboard focus and shortcuts work only in an active window. When this check fails, Qt Test
    // does not run the test function itself.
    QVERIFY(ShowActive());
  }
  void cleanup() { TearDownWindow(); }

  void ControlsHaveTheirNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    // Names are compared exactly, so the leading space of cbWordWrap's counts. Label1's is its
    // text before anything is opened, with the minutes at 10.
    const std::pair<const char*, const char*> rows[] = {
        {"Image2", "Kestrum logo"},
        {"laTitel", "SRT Kestrum V1.0"},
        {"Image1", "Kestrum logo"},
        {"mbCorrector", "Menu bar"},
        {"miExit", "Exit"},
        {"miOpen", "Open"},
        {"miCondense", "Condense"},
        {"miSave", "Save"},
        {"miCopy", "Copy"},
        {"miText", "Text options"},
        {"sbPause", "Paragraph pause in seconds"},
        {"sbMaxWords", "Most words a block"},
        {"cbRemoveRepeats", "Remove repeats"},
        {"gbSettings", "Settings"},
        {"Memo1", "Settings help"},
        {"nbDrempel", "Minutes per block"},
        {"cbWordWrap", " Select to Word-Wrap"},
        {"cbSkipSilences", "Skip silences"},
        {"tcData", "Views"},
        {"tiFiles", "Files"},
        {"tiOriginal", "Original"},
        {"tiCondensed", "Condensed"},
        {"sgFiles", "Files"},
        {"meOriginal", "Original subtitles"},
        {"meCondensed", "Condensed subtitles"},
        {"Panel1", "Status"},
        {"Label1", "Boundary set to: 10 minutes"},
    };
    // The control's name is also the row's tag, so a single control can be run from the command
    // line. Streaming a const char* stores a QString, which is the type both columns declare.
    for (const auto& [control, name] : rows) QTest::newRow(control) << control << name;
  }
  void ControlsHaveTheirNames() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QCOMPARE(AccessibleName(Control(control)), name);
  }

  // A choice's name is its current item on some systems; its label says
  // what it chooses.
  void ChoicesAreLabelled_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("label");
    QTest::newRow("cbWriteAs") << "cbWriteAs"
                               << "Write as";
    QTest::newRow("cbFrameRate") << "cbFrameRate"
                                 << "Frame rate";
  }
  void ChoicesAreLabelled() {
    QFETCH(QString, control);
    QFETCH(QString, label);
    const QAccessibleInterface* face = QAccessible::queryAccessibleInterface(Control(control));
    QStringList labels;
    // Each relation pairs an interface with the kind of relation; here the interfaces are those
    // that label the choice.
    for (const auto& [other, relation] : face->relations(QAccessible::Label)) {
      labels << other->text(QAccessible::Name);
    }
    // Keeps the first of equal names and their order, so a label reported twice still counts once.
    labels.removeDuplicates();
    QCOMPARE(labels, QStringList({label, "Settings"}));  // its own label, then its group
  }

  void EveryControlTheKeyboardReachesHasAName_data() {
    QTest::addColumn<QString>("state");
    QTest::newRow("at start") << kAtStart;
    QTest::newRow("memo showing many lines") << kManyLines;
  }
  void EveryControlTheKeyboardReachesHasAName() {
    QFETCH(QString, state);
    Reach(state);
    // findChildren goes through all levels and takes hidden widgets too, so a control on a tab not
    // in front must also have its name.
    for (QWidget* widget : window_->findChildren<QWidget*>()) {
      // Strong and wheel focus include the Tab bit, so the mask catches them as well. A widget
      // with a focus proxy passes the focus on, and the name is needed where it lands.
      if ((widget->focusPolicy() & Qt::TabFocus) == 0 || widget->focusProxy() != nullptr) continue;
      QVERIFY2(!AccessibleName(widget).trimmed().isEmpty(), qPrintable(FocusName(widget)));
    }
  }

  void TabFollowsTheVisualOrder_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("order");
    // Tab skips disabled buttons. miCondense, miSave and miCopy are missing here, the same three
    // whose shortcuts must do nothing at start. Each row ends with miExit again, to show that the
    // order closes into a ring.
    QTest::newRow("at start") << kAtStart
                              << QStringList{"miExit",         "miOpen",      "miText",
                                             "nbDrempel",      "cbWordWrap",  "cbEncoding",
                                             "cbRepair",       "cbFrameRate", "cbWriteAs",
                                             "cbSkipSilences", "tcData",      "meOriginal",
                                             "miExit"};
    QTest::newRow("one file condensed")
        << kOneCondensed << QStringList{"miExit",         "miOpen",   "miCondense",  "miSave",
                                        "miCopy",         "miText",   "nbDrempel",   "cbWordWrap",
                                        "cbEncoding",     "cbRepair", "cbFrameRate", "cbWriteAs",
                                        "cbSkipSilences", "tcData",   "meCondensed", "miExit"};
    QTest::newRow("batch opened") << kBatch
                                  << QStringList{"miExit",     "miOpen",         "miCondense",
                                                 "miText",     "nbDrempel",      "cbWordWrap",
                                                 "cbEncoding", "cbRepair",       "cbFrameRate",
                                                 "cbWriteAs",  "cbSkipSilences", "tcData",
                                                 "sgFiles",    "miExit"};
    QTest::newRow("memo showing many lines")
        << kManyLines
        << QStringList{"miExit",         "miOpen",     "miCondense", "miText",      "nbDrempel",
                       "cbWordWrap",     "cbEncoding", "cbRepair",   "cbFrameRate", "cbWriteAs",
                       "cbSkipSilences", "tcData",     "meOriginal", "miExit"};
  }
  void TabFollowsTheVisualOrder() {
    QFETCH(QString, state);
    QFETCH(QStringList, order);
    Reach(state);
    Control("miExit")->setFocus();
    QStringList visited = {FocusName(QApplication::focusWidget())};
    // The length of the expected order bounds the walk: 13 names at start mean 12 Tabs. Focus that
    // gets stuck or turns back early therefore ends in a failed comparison, not an endless loop.
    while (visited.size() < order.size()) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited.append(FocusName(QApplication::focusWidget()));
    }
    QCOMPARE(visited, order);
  }

  // The help note above it is read, never typed into.
  void TheKeyboardStartsInTheNumberBox() {
    QCOMPARE(FocusName(QApplication::focusWidget()), QStringLiteral("nbDrempel"));
    // The 10 is selected, so the first digit typed replaces it: 5 gives 5, not 105.
    QCOMPARE(probe_->Threshold()->selectedText(), QStringLiteral("10"));
  }

  void TypingAtStartSetsTheMinutes() {
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    QCOMPARE(probe_->Threshold()->text(), QStringLiteral("5"));
    QCOMPARE(probe_->Memo("Memo1"),
             QStringLiteral("Give the time in minutes of the resulting SRT-blocks."));
    // The answer has to be ready before miOpen is triggered, since the command asks for its files
    // while it runs.
    dialogs_->AnswerOpen({WriteFile(Dir(), "movie.srt", kFiveCues)});
    probe_->Trigger("miOpen");
    probe_->Trigger("miCondense");
    QCOMPARE(probe_->Label("Label1"), QStringLiteral("Boundary set to: 5 minutes"));
    QCOMPARE(probe_->Memo("meCondensed"), kFiveCuesBy5);
  }

  void TheHelpNoteIgnoresClicksAndTyping() {
    auto* help = probe_->Find<QPlainTextEdit>("Memo1");
    QVERIFY(help->isReadOnly());
    // A scroll area gets its mouse events through its viewport, so the click goes there.
    QTest::mouseClick(help->viewport(), Qt::LeftButton);
    QCOMPARE(FocusName(QApplication::focusWidget()), QStringLiteral("nbDrempel"));
    // Sent straight to the note, though the focus is elsewhere, so that it is the note itself that
    // must refuse the keys.
    QTest::keyClicks(help, QStringLiteral("5x"));
    QTest::keyClick(help, Qt::Key_Backspace);
    QCOMPARE(probe_->Memo("Memo1"),
             QStringLiteral("Give the time in minutes of the resulting SRT-blocks."));
  }

  void SpacePressesTheFocusedMenuButton() {
    QWidget* open = Control("miOpen");
    open->setFocus();
    QTest::keyClick(open, Qt::Key_Space);
    // No answer is prepared; it is enough that the open dialog was asked for.
    QVERIFY(!dialogs_->openShown.empty());
  }

  void CommandsHaveShortcuts_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("enabledAtStart");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Exit") << "miExit" << int(Qt::Key_Q) << true << 0;
    QTest::newRow("Open") << "miOpen" << int(Qt::Key_O) << true << 0;
    QTest::newRow("Condense") << "miCondense" << int(Qt::Key_R) << false << 0;
    QTest::newRow("Save") << "miSave" << int(Qt::Key_S) << false << 0;
    // The only one with Shift, as Ctrl+C is the text editors' own key for copying a selection.
    QTest::newRow("Copy") << "miCopy" << int(Qt::Key_C) << false << int(Qt::ShiftModifier);
  }
  void CommandsHaveShortcuts() {
    QFETCH(QString, action);
    QFETCH(int, key);
    QFETCH(bool, enabledAtStart);
    QFETCH(int, modifiers);
    QAction* command = probe_->Action(action);
    QCOMPARE(command->shortcut(),
             QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::KeyboardModifiers(modifiers),
                                          Qt::Key(key))));
    bool triggered = false;
    connect(command, &QAction::triggered, this, [&triggered] { triggered = true; });
    QTest::keyClick(window_.get(), Qt::Key(key),
                    Qt::ControlModifier | Qt::KeyboardModifiers(modifiers));
    // A disabled action does not emit triggered on its shortcut, so the flag must equal the
    // enabled state the row gives.
    QCOMPARE(triggered, enabledAtStart);
  }

 private:
  // A control by name; a menu item by the button that shows it.
  QWidget* Control(const QString& name) const {
    // Menu items are actions, not widgets, so a search for a widget by that name would not find
    // them; the toolbar knows the button it made for each.
    if (name.startsWith(u"mi")) {
      return probe_->Find<QToolBar>("mbCorrector")->widgetForAction(probe_->Action(name));
    }
    return probe_->Find<QWidget>(name);
  }

  // The name a test calls `widget` by: a menu button by its item, Qt's own
  // parts (the tab bar, a memo's light view) by the control they belong to.
  static QString FocusName(const QWidget* widget) {
    if (widget == nullptr) return QStringLiteral("(none)");
    if (const auto* button = qobject_cast<const QToolButton*>(widget)) {
      // Buttons that a toolbar makes for an action have it as their default action. Other tool
      // buttons go on to the search through their parents.
      if (button->defaultAction() != nullptr) return button->defaultAction()->objectName();
    }
    // Climbs to the nearest ancestor with a name not starting with qt_, and stops at the top-level
    // window whatever its name. Without this, Tab on the tab bar would be listed by Qt's internal
    // name instead of tcData.
    while (widget->parentWidget() != nullptr &&
           (widget->objectName().isEmpty() || widget->objectName().startsWith(u"qt_"))) {
      widget = widget->parentWidget();
    }
    return widget->objectName();
  }

  // Brings the window into `state` with real files.
  void Reach(const QString& state) {
    QStringList files;
    if (state == kOneCondensed) files = {WriteFile(Dir(), "movie.srt", kThreeCues)};
    // Two files opened together make the batch; the other states open one file or none.
    if (state == kBatch) {
      files = {WriteFile(Dir(), "a.srt", kThreeCues), WriteFile(Dir(), "b.srt", kThreeCues)};
    }
    if (state == kManyLines) files = {WriteFile(Dir(), "long.srt", ManyCues())};
    if (files.isEmpty()) return;
    dialogs_->AnswerOpen(files);
    probe_->Trigger("miOpen");
    if (state == kOneCondensed) probe_->Trigger("miCondense");
    QVERIFY(dialogs_->errors.isEmpty());
    // Proves that ManyCues did pass the limit; otherwise the rows for many lines would quietly
    // test the ordinary editor.
    if (state == kManyLines) QVERIFY(probe_->Find<kestrum::Memo>("meOriginal")->Viewing());
  }
};

// Supplies main with a QApplication, which widgets need. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
