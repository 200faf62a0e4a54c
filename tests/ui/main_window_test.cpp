// The window as it opens, its layout, the word-wrap switch and Exit.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <memory>

#include "fake_dialogs.h"
#include "window_probe.h"

using kestrum::MainWindow;

// Each test works on a fresh MainWindow: init builds and shows it, cleanup destroys it, so a
// resize, click or triggered action in one test can't reach the next. The tests look controls up
// by object name, mostly through WindowProbe, and compare captions, sizes and places with fixed
// numbers for a client area of 1138 by 480. Those numbers depend on each other: a new header
// height, for one, moves the expected tops of the menu bar and the Settings box too. Only dialogs_
// lives on from test to test, and nothing here queues an answer in it or reads its records.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this before each test function and before each data row. Sizes and places are
  // settled only once the window is exposed, hence the wait; if it fails, the test function itself
  // is not run.
  void init() {
    window_ = std::make_unique<MainWindow>(dialogs_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  // Runs after a failed test too, so the old window is gone before init makes the next one.
  void cleanup() { window_.reset(); }

  // QWidget::size() leaves out the title bar and window frame, so the numbers are those of the
  // client area.
  void OpensWithItsCaptionAndClientSize() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Make longer SRT-blocks"));
    QCOMPARE(window_->size(), QSize(1138, 480));
  }

  // windowIcon() falls back to the application's icon when the window has none of its own, so
  // either one satisfies this.
  void ShowsTheApplicationIcon() { QVERIFY(!window_->windowIcon().pixmap(32).isNull()); }

  // With nothing opened yet, Exit and Open are usable while Condense and Save are not. The status
  // label and the threshold box must start from the same number, 10.
  void ControlsStartInTheirInitialState() {
    WindowProbe probe(*window_);
    QCOMPARE(probe.CurrentTab(), QStringLiteral("tiOriginal"));
    QCOMPARE(probe.Memo("meOriginal"), QString());
    QCOMPARE(probe.Memo("meCondensed"), QString());
    QCOMPARE(probe.Label("Label1"), QStringLiteral("Boundary set to: 10 minutes"));
    QCOMPARE(probe.Label("Label2"), QString());
    QCOMPARE(probe.Label("Label3"), QString());
    QVERIFY(probe.Enabled("miExit"));
    QVERIFY(probe.Enabled("miOpen"));
    QVERIFY(!probe.Enabled("miCondense"));
    QVERIFY(!probe.Enabled("miSave"));
    // The number and the text are checked apart because the box keeps them apart: typing changes
    // the text while Value() stays as it was until a commit.
    QCOMPARE(probe.Threshold()->Value(), 10);
    QCOMPARE(probe.Threshold()->text(), QStringLiteral("10"));
    QVERIFY(!probe.Find<QCheckBox>("cbWordWrap")->isChecked());
    QVERIFY(!probe.Find<QCheckBox>("cbSkipSilences")->isChecked());
    for (const char* memo : {"meOriginal", "meCondensed"}) {
      QCOMPARE(probe.Find<QPlainTextEdit>(memo)->lineWrapMode(), QPlainTextEdit::NoWrap);
      QVERIFY(probe.Find<QPlainTextEdit>(memo)->isReadOnly());
    }
    QCOMPARE(probe.Memo("Memo1"),
             QStringLiteral("Give the time in minutes of the resulting SRT-blocks."));
    QCOMPARE(probe.Find<QPlainTextEdit>("Memo1")->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QVERIFY(probe.Find<QPlainTextEdit>("Memo1")->isReadOnly());
    // NoFocus keeps clicks and the Tab key from giving this hint text the keyboard.
    QCOMPARE(probe.Find<QPlainTextEdit>("Memo1")->focusPolicy(), Qt::NoFocus);
  }

  void GridShowsAHundredEmptyRows() {
    WindowProbe probe(*window_);
    QCOMPARE(probe.Grid()->rowCount(), 100);
    // Joining a row's cells gives an empty string only if each cell in it is empty.
    for (int row = 0; row < 100; ++row) QCOMPARE(probe.Row(row).join(QString()), QString());
  }

  // The widths add up to 1219, more than the 929 pixels of the tab control at the opening size, so
  // the columns are not fitted to the space there is.
  void GridHasItsColumnsWithBothFileColumnsAt373() {
    QTableWidget* grid = WindowProbe(*window_).Grid();
    const QStringList headers = {"#Number",      "#SRT",     "Original file", "#SRT",
                                 "Created file", "Encoding", "Result"};
    const QList<int> widths = {73, 50, 373, 50, 373, 150, 150};
    QCOMPARE(grid->columnCount(), 7);
    for (int column = 0; column < 7; ++column) {
      QCOMPARE(grid->horizontalHeaderItem(column)->text(), headers[column]);
      QCOMPARE(grid->columnWidth(column), widths[column]);
    }
    // With the TextWordWrap flag a header could break its caption over several lines; without it
    // the captions stay on one line.
    QVERIFY(!(grid->horizontalHeader()->defaultAlignment() & Qt::TextWordWrap));
  }

  // Growing the window from 1138 to 1500 would widen a stretching column. processEvents lets the
  // resize reach the grid before the widths are read.
  void ColumnsKeepTheirWidthWhenTheWindowResizes() {
    window_->resize(1500, 700);
    QApplication::processEvents();
    QTableWidget* grid = WindowProbe(*window_).Grid();
    QCOMPARE(grid->columnWidth(2), 373);
    QCOMPARE(grid->columnWidth(4), 373);
  }

  void CaptionsAreTheProgramsOwn_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("miExit") << "miExit"
                            << "Exit";
    QTest::newRow("miOpen") << "miOpen"
                            << "Open";
    QTest::newRow("miCondense") << "miCondense"
                                << "Condense";
    QTest::newRow("miSave") << "miSave"
                            << "Save";
    QTest::newRow("laTitel") << "laTitel"
                             << "SRT Kestrum V1.0";
    QTest::newRow("gbSettings") << "gbSettings"
                                << "Settings";
    // The comparison is exact, so the leading space belongs to the expected caption.
    QTest::newRow("cbWordWrap") << "cbWordWrap"
                                << " Select to Word-Wrap";
    QTest::newRow("cbSkipSilences") << "cbSkipSilences"
                                    << "Skip silences";
    QTest::newRow("tiFiles") << "tiFiles"
                             << "Files";
    QTest::newRow("tiOriginal") << "tiOriginal"
                                << "Original";
    QTest::newRow("tiCondensed") << "tiCondensed"
                                 << "Condensed";
    QTest::newRow("tiTimeline") << "tiTimeline"
                                << "Timeline";
  }
  // The names cover actions, labels, a group box, check boxes and tab pages, which have no common
  // caption getter. The test therefore finds a plain QObject and asks each type in turn. None of
  // the four types tried derives from another, so their order doesn't matter.
  void CaptionsAreTheProgramsOwn() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    WindowProbe probe(*window_);
    auto* control = window_->findChild<QObject*>(name);
    QVERIFY2(control != nullptr, qPrintable(name));
    if (auto* action = qobject_cast<QAction*>(control)) {
      QCOMPARE(action->text(), caption);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
      QCOMPARE(label->text(), caption);
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
      QCOMPARE(group->title(), caption);
    } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
      QCOMPARE(check->text(), caption);
    } else {
      // A page doesn't know its caption; the tab control does. For a control that is no page,
      // indexOf gives -1 and tabText an empty string, which matches no row, so the comparison
      // fails.
      auto* tabs = probe.Find<QTabWidget>("tcData");
      QCOMPARE(tabs->tabText(tabs->indexOf(qobject_cast<QWidget*>(control))), caption);
    }
  }

  void TabsComeInTheirOrderWithIcons() {
    auto* tabs = WindowProbe(*window_).Find<QTabWidget>("tcData");
    // Checked first because a failed QCOMPARE leaves the function, and widget(index) past the last
    // page would be null.
    QCOMPARE(tabs->count(), 4);
    const QStringList names = {"tiFiles", "tiOriginal", "tiCondensed", "tiTimeline"};
    for (int index = 0; index < 4; ++index) {
      QCOMPARE(tabs->widget(index)->objectName(), names[index]);
      QVERIFY(!tabs->tabIcon(index).isNull());
    }
  }

  void MenuItemsShowIconAndCaptionInOrder() {
    auto* menuBar = WindowProbe(*window_).Find<QToolBar>("mbCorrector");
    const QStringList names = {"miExit", "miOpen", "miCondense", "miSave", "miCopy", "miText"};
    // A separator is an action too, so adding one to the bar fails here as well as an extra item
    // would.
    QCOMPARE(menuBar->actions().size(), names.size());
    for (int index = 0; index < names.size(); ++index) {
      QAction* action = menuBar->actions()[index];
      QCOMPARE(action->objectName(), names[index]);
      auto* button = qobject_cast<QToolButton*>(menuBar->widgetForAction(action));
      QVERIFY(button != nullptr);
      QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
      QVERIFY(!button->icon().isNull());
      // The tool bar's button takes its text from the action's icon text, which follows text()
      // unless it is set separately.
      QCOMPARE(button->text(), action->text());
    }
  }

  void ControlsHaveTheirSizes_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");   // -1: not fixed
    QTest::addColumn<int>("height");  // -1: not fixed
    QTest::newRow("Header") << "Header" << 1138 << 48;
    QTest::newRow("Image2") << "Image2" << 81 << 48;
    QTest::newRow("Image1") << "Image1" << 81 << 48;
    QTest::newRow("laTitel") << "laTitel" << 245 << 25;
    QTest::newRow("mbCorrector") << "mbCorrector" << 1138 << 24;
    QTest::newRow("gbSettings") << "gbSettings" << 209 << -1;
    QTest::newRow("Memo1") << "Memo1" << 199 << 40;
    QTest::newRow("nbDrempel") << "nbDrempel" << 199 << 22;
    // The tab control gets the width the Settings column leaves: 1138 - 209 = 929.
    QTest::newRow("tcData") << "tcData" << 1138 - 209 << -1;
    QTest::newRow("Panel1") << "Panel1" << 1138 << 29;
    QTest::newRow("Label1") << "Label1" << 204 << -1;
  }
  // A size of -1 skips that comparison: the gbSettings row checks the width 209 and leaves the
  // height open.
  void ControlsHaveTheirSizes() {
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(int, height);
    const QWidget* control = WindowProbe(*window_).Find<QWidget>(name);
    if (width >= 0) QCOMPARE(control->width(), width);
    if (height >= 0) QCOMPARE(control->height(), height);
  }

  void ControlsSitInTheirPlaces() {
    WindowProbe probe(*window_);
    auto geometry = [&](const char* name) {
      const QWidget* control = probe.Find<QWidget>(name);
      // Mapped to window coordinates, because controls with different parents are compared with
      // each other below.
      return QRect(control->mapTo(window_.get(), QPoint(0, 0)), control->size());
    };
    QCOMPARE(geometry("Header").top(), 0);
    QCOMPARE(geometry("mbCorrector").top(), 48);
    // Below the header (48) and the menu bar (24) with a gap of 5, so at 77.
    QCOMPARE(geometry("gbSettings").top(), 48 + 24 + 5);
    QCOMPARE(geometry("gbSettings").left(), 0);
    QCOMPARE(geometry("tcData").left(), 209);
    // QRect::bottom() is the last row inside, top + height - 1. A window 480 high ends at 479, the
    // 29-pixel panel begins at 451, and the Settings box must end right above it, at 450.
    QCOMPARE(geometry("Panel1").bottom(), 479);
    QCOMPARE(geometry("gbSettings").bottom(), 480 - 29 - 1);
    QCOMPARE(geometry("Image2").left(), 0);
    QCOMPARE(geometry("Image1").right(), 1137);
    // With a width of 245, a centre of 569 means a left edge at 447: 447 pixels free on the left
    // and 446 on the right.
    QCOMPARE(geometry("laTitel").center().x(), 1138 / 2);
    QVERIFY(geometry("Memo1").bottom() < geometry("nbDrempel").top());
    // As bottom() is still inside the box, this asks for at least 20 free rows between the two.
    QVERIFY(geometry("nbDrempel").bottom() + 20 < geometry("cbWordWrap").top());
    // The later settings stack below Word wrap, in line with it.
    QVERIFY(geometry("cbWriteAs").bottom() < geometry("cbSkipSilences").top());
    QCOMPARE(geometry("cbSkipSilences").left(), geometry("cbWordWrap").left());
    // The 5-pixel margin starts inside the panel's frame, so the frame's width is added to it.
    const int frame = probe.Find<QFrame>("Panel1")->frameWidth();
    QCOMPARE(geometry("Label1").left(), 5 + frame);
  }

  void StatusLabelForResultsSitsAtTheRight() {
    WindowProbe probe(*window_);
    auto* panel = probe.Find<QFrame>("Panel1");
    auto* label2 = probe.Find<QLabel>("Label2");
    auto* label3 = probe.Find<QLabel>("Label3");
    // geometry() is relative to the parent, so comparing it with the panel's contentsRect below
    // makes sense only if the label is a direct child of the panel.
    QCOMPARE(label3->parentWidget(), panel);
    QVERIFY(label2->geometry().right() < label3->geometry().left());
    QCOMPARE(label3->geometry().right(), panel->contentsRect().right() - 5);
  }

  // At its smallest the window still shows the title clear of the logos,
  // all three tab captions whole, and every settings control.
  void SmallestWindowShowsEverything() {
    WindowProbe probe(*window_);
    const QSize smallest = window_->minimumSize();
    // The minimum must fit within the opening size, or the resize below would enlarge the window
    // instead of shrinking it.
    QVERIFY2(smallest.width() <= 1138 && smallest.height() <= 480,
             qPrintable(QStringLiteral("%1x%2").arg(smallest.width()).arg(smallest.height())));
    auto sizes = [&] {
      QList<QSize> sizes;
      for (const char* name : {"Memo1", "nbDrempel", "cbWordWrap", "laTitel"}) {
        sizes.append(probe.Find<QWidget>(name)->size());
      }
      return sizes;
    };
    // Taken before the resize and compared again at the end, to show that these four controls keep
    // their full size.
    const QList<QSize> designSizes = sizes();
    window_->resize(smallest);
    // A window system may apply a resize later, so this keeps handling events until the size is
    // reached or the wait runs out.
    QTRY_COMPARE(window_->size(), smallest);
    auto place = [&](const char* name) {
      const QWidget* control = probe.Find<QWidget>(name);
      return QRect(control->mapTo(window_.get(), QPoint(0, 0)), control->size());
    };
    QVERIFY(place("Image2").right() < place("laTitel").left());
    QVERIFY(place("laTitel").right() < place("Image1").left());
    QVERIFY(place("Header").contains(place("Image1")));

    auto* tabs = probe.Find<QTabWidget>("tcData")->tabBar();
    for (int tab = 0; tab < tabs->count(); ++tab) {
      // When the tabs don't fit, a tab bar scrolls and some tabs lie outside its own rectangle.
      QVERIFY2(tabs->rect().contains(tabs->tabRect(tab)), qPrintable(tabs->tabText(tab)));
      const QString caption = tabs->tabText(tab);
      // A lower bound only: the tab has to hold the whole caption and its icon, whatever padding
      // the style adds.
      QVERIFY(tabs->tabRect(tab).width() >=
              tabs->fontMetrics().horizontalAdvance(caption) + tabs->iconSize().width());
    }
    QVERIFY(place("tcData").right() < smallest.width());

    const QRect settings = place("gbSettings");
    for (const char* control : {"Memo1", "nbDrempel", "cbWordWrap", "cbSkipSilences"}) {
      QVERIFY2(settings.contains(place(control)), control);
    }
    QCOMPARE(sizes(), designSizes);  // nothing squeezed
    QVERIFY(place("cbSkipSilences").bottom() < place("Panel1").top());
  }

  // Clicks twice, on and off, and looks at the original memo after each click, so a switch that
  // reached both memos would show.
  void WordWrapSwitchesTheCondensedMemoOnly() {
    WindowProbe probe(*window_);
    auto* wrap = probe.Find<QCheckBox>("cbWordWrap");
    auto* original = probe.Find<QPlainTextEdit>("meOriginal");
    auto* condensed = probe.Find<QPlainTextEdit>("meCondensed");
    QTest::mouseClick(wrap, Qt::LeftButton);
    QCOMPARE(condensed->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(original->lineWrapMode(), QPlainTextEdit::NoWrap);
    QTest::mouseClick(wrap, Qt::LeftButton);
    QCOMPARE(condensed->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(original->lineWrapMode(), QPlainTextEdit::NoWrap);
  }

  // The box steps from 10 to 11, yet the label goes on saying 10: it doesn't follow the box live.
  void ChangingTheThresholdLeavesTheStatusLine() {
    WindowProbe probe(*window_);
    QTest::keyClick(probe.Threshold(), Qt::Key_Up);
    QCOMPARE(probe.Threshold()->Value(), 11);
    QCOMPARE(probe.Label("Label1"), QStringLiteral("Boundary set to: 10 minutes"));
  }

  // That closing the last window ends the program is Qt's; the run under
  // Xvfb sees the process end.
  void ExitClosesTheWindow() {
    // Visibility is read right after the trigger, so the window has to close within that call. It
    // must not delete itself on closing either, as window_ still owns it and is used on the next
    // line.
    WindowProbe(*window_).Trigger("miExit");
    QVERIFY(!window_->isVisible());
  }

 private:
  // Declared before window_, so it is destroyed after it: the window is constructed with these
  // dialogs and must not outlive them.
  FakeDialogs dialogs_;
  std::unique_ptr<MainWindow> window_;
};

// Makes the QApplication the widgets need and runs the private slots as tests. The moc file is
// included after it because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
