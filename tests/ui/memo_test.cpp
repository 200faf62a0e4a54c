// The memo: long texts are shown at once and handed to the editor as soon as
// the user selects or searches, with nothing lost on the way; the user reads,
// selects, copies and searches, but typing changes nothing.
#include "ui/memo.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

using kestrum::Memo;

namespace {

QString Lines(qsizetype count) {
  QStringList lines;
  for (qsizetype line = 0; line < count; ++line) lines.append(QStringLiteral("line %1").arg(line));
  return lines.join(u'\n');
}

const QString kLong = Lines(Memo::kEditorLineLimit + 1);

// Lines as a loaded file holds them.
kestrum::LineList ListOf(const QString& text) {
  // toStdString() encodes as UTF-8, so accented letters and emoji go through LoadFromBytes as
  // several bytes each.
  kestrum::LineList lines;
  lines.LoadFromBytes(text.toStdString());
  return lines;
}

// A memo on screen showing `text`'s lines.
struct Shown {
  // The memo has no parent and so is a window of its own, which Focus() can activate. The fixed
  // size limits how many lines are in view, so a long text has somewhere to scroll.
  explicit Shown(const QString& text) {
    memo.resize(600, 300);
    memo.AppendLines(ListOf(text));
    memo.show();
  }
  /// Whichever has the keyboard in the memo: the light view or the editor.
  QWidget* Keys() { return memo.focusProxy() != nullptr ? memo.focusProxy() : &memo; }
  /// Gives the memo the keyboard, as a click on its tab would.
  [[nodiscard]] bool Focus() {
    // A widget has the keyboard only while its window is active, so activation is waited for
    // first. The result is false if that doesn't happen in time. setFocus() passes the focus on to
    // the light view when that is the memo's focus proxy.
    memo.activateWindow();
    if (!QTest::qWaitForWindowActive(&memo)) return false;
    memo.setFocus();
    return true;
  }
  Memo memo;
};

// Opens the context menu over `area`, chooses the item whose caption starts
// with `caption`, and returns the captions of the items that were enabled.
QStringList ChooseFromContextMenu(QWidget* area, const QString& caption) {
  const QPoint at(20, 5);
  QContextMenuEvent request(QContextMenuEvent::Mouse, at, area->mapToGlobal(at));
  QApplication::sendEvent(area, &request);
  // The menu must still be open when sendEvent returns. A menu run with exec() would block inside
  // that call, and nobody would be there to close it.
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  // Without a menu the list is empty, so a caller looking for an expected caption in it fails.
  if (menu == nullptr) return {};
  QStringList offered;
  QAction* chosen = nullptr;
  for (QAction* action : menu->actions()) {
    // Drops the mnemonic sign and the shortcut after the tab: "Select &All\tCtrl+A" becomes
    // "Select All". Separators end up empty and are skipped below.
    const QString shown = action->text().remove(u'&').section(u'\t', 0, 0);
    if (!action->isEnabled() || shown.isEmpty()) continue;
    offered.append(shown);
    if (shown.startsWith(caption)) chosen = action;
  }
  // The menu is closed before the action runs, so no popup is in the way. If it deletes itself on
  // closing, Qt does that later from the event loop, and the action can still be triggered.
  menu->close();
  if (chosen != nullptr) chosen->trigger();
  return offered;
}

// The two ways a memo shows its lines: a short text in the editor, a long one
// in the light view.
void AddShortAndLong() {
  // Shared by the tests whose outcome must be the same whichever way the text is shown.
  QTest::addColumn<QString>("text");
  QTest::newRow("editor") << Lines(3);
  QTest::newRow("light view") << kLong;
}

}  // namespace

// Each test builds its own Memo, mostly through Shown, so the clipboard is the only state they
// share; tests that read it clear it first. They follow a memo between two states: viewing, where
// a focus proxy takes the keys, and editing, where the memo takes them itself. A long text may
// change state in the middle of a test, which is why Keys() is asked again for each step. Text()
// is compared in either state, toPlainText() only once Viewing() is known to be false.
class MemoTest : public QObject {
  Q_OBJECT

 private slots:
  void ShortTextGoesStraightIntoTheEditor() {
    Shown shown(Lines(3));
    QVERIFY(!shown.memo.Viewing());
    QCOMPARE(shown.memo.toPlainText(), Lines(3));
  }

  void LongTextIsViewedFirst() {
    Shown shown(kLong);
    QVERIFY(shown.memo.Viewing());
    QCOMPARE(shown.memo.Text(), kLong);
  }

  void FewButLongLinesAreViewedFirst() {
    // A merged film: a handful of lines of hundreds of thousands of characters.
    const QString wide = QStringLiteral("caf\u00e9 \U0001F642 ").repeated(100000);
    // Each wide line has 800,000 UTF-16 units (8 per repeat, the emoji counting as 2). With three
    // lines in all, the line count can't be what brings up the light view.
    const QString text = wide + u'\n' + QStringLiteral("short") + u'\n' + wide;
    Shown shown(text);
    QVERIFY(shown.memo.Viewing());
    QCOMPARE(shown.memo.LineCount(), 3);
    QCOMPARE(shown.memo.Text(), text);
    auto* view = qobject_cast<QAbstractScrollArea*>(shown.memo.focusProxy());
    // The view is at most 600 pixels wide, so the range has to pass up to 60,000 pixels for the
    // far end of such a line to be reachable.
    QVERIFY(view->horizontalScrollBar()->maximum() > 100 * view->viewport()->width());
  }

  // With word wrap switched on beforehand, even a text over the line limit skips the light view.
  void LongTextWithWordWrapGoesIntoTheEditor() {
    Memo memo;
    memo.SetWordWrap(true);
    memo.AppendLines(ListOf(kLong));
    QVERIFY(!memo.Viewing());
    QCOMPARE(memo.toPlainText(), kLong);
  }

  // The limit applies to AppendLines; AppendText puts the same long text straight into the editor.
  void TextGoesIntoTheEditorEvenWhenLong() {
    Memo memo;
    memo.AppendText(kLong);
    QVERIFY(!memo.Viewing());
    QCOMPARE(memo.toPlainText(), kLong);
  }

  void ScrollingKeysOnlyScroll() {
    Shown shown(kLong);
    QWidget* view = shown.memo.focusProxy();
    QVERIFY(view != nullptr);
    // Shift is in the list because pressing it alone selects nothing yet and so must not start the
    // editor.
    for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_Down, Qt::Key_End, Qt::Key_Shift}) {
      QTest::keyClick(view, key);
    }
    QVERIFY(shown.memo.Viewing());
  }

  void TypingChangesNothing_data() { AddShortAndLong(); }
  void TypingChangesNothing() {
    QFETCH(QString, text);
    Shown shown(text);
    QVERIFY(shown.Focus());
    // Gives Ctrl+V something to insert, so an unchanged text means that pasting was refused.
    QApplication::clipboard()->setText(QStringLiteral("pasted"));
    QTest::keyClicks(shown.Keys(), QStringLiteral("typed"));
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Tab}) {
      QTest::keyClick(shown.Keys(), key);
    }
    QTest::keyClick(shown.Keys(), Qt::Key_V, Qt::ControlModifier);
    // With everything selected, a cut, a paste or a typed letter that got through would replace or
    // remove the whole text. In the long row this key also moves the text to the editor, so the
    // keys after it go there.
    QTest::keyClick(shown.Keys(), Qt::Key_A, Qt::ControlModifier);
    for (Qt::Key key : {Qt::Key_X, Qt::Key_V, Qt::Key_Z}) {
      QTest::keyClick(shown.Keys(), key, Qt::ControlModifier);
    }
    QTest::keyClicks(shown.Keys(), QStringLiteral("over the selection"));
    QCOMPARE(shown.memo.Text(), text);
    QVERIFY(shown.memo.isReadOnly());
  }

  void SelectAllAndCopyTakeTheWholeText_data() { AddShortAndLong(); }
  void SelectAllAndCopyTakeTheWholeText() {
    QFETCH(QString, text);
    Shown shown(text);
    QVERIFY(shown.Focus());
    // Clears what an earlier row or test copied, which could otherwise pass for this result.
    QApplication::clipboard()->clear();
    QTest::keyClick(shown.Keys(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(shown.Keys(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), text);
  }

  void KeyboardSelectsFromTheCursor() {
    Shown shown(Lines(3));
    QVERIFY(shown.Focus());
    QTest::keyClick(&shown.memo, Qt::Key_Down);
    QTest::keyClick(&shown.memo, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(shown.memo.textCursor().selectedText(), QStringLiteral("line 1"));
  }

  void ContextMenuSelectsAndCopies_data() { AddShortAndLong(); }
  void ContextMenuSelectsAndCopies() {
    QFETCH(QString, text);
    Shown shown(text);
    QVERIFY(shown.Focus());
    QApplication::clipboard()->clear();
    // Null when the memo has no light view in front; it is used only while Viewing() is true.
    auto* view = qobject_cast<QAbstractScrollArea*>(shown.memo.focusProxy());
    QWidget* area = shown.memo.Viewing() ? view->viewport() : shown.memo.viewport();
    const QStringList offered = ChooseFromContextMenu(area, QStringLiteral("Select All"));
    QVERIFY2(offered.contains(QStringLiteral("Select All")), qPrintable(offered.join(", ")));
    // The helper lists enabled items only, so a greyed-out Paste or Cut would be accepted.
    QVERIFY2(offered.filter(QStringLiteral("Paste")).isEmpty(), qPrintable(offered.join(", ")));
    QVERIFY2(offered.filter(QStringLiteral("Cut")).isEmpty(), qPrintable(offered.join(", ")));
    // Select All has moved a long text into the editor by now, so both rows ask the memo's own
    // viewport for Copy.
    ChooseFromContextMenu(shown.memo.viewport(), QStringLiteral("Copy"));
    QCOMPARE(QApplication::clipboard()->text(), text);
    QCOMPARE(shown.memo.Text(), text);
  }

  void FindSelectsEachMatchInTurn_data() { AddShortAndLong(); }
  void FindSelectsEachMatchInTurn() {
    QFETCH(QString, text);
    Shown shown(text);
    QVERIFY(shown.Focus());
    QTest::keyClick(shown.Keys(), Qt::Key_F, Qt::ControlModifier);
    auto* field = shown.memo.findChild<QLineEdit*>(QStringLiteral("findField"));
    QVERIFY(field != nullptr);
    QVERIFY(field->hasFocus());
    QTest::keyClicks(field, QStringLiteral("line 2"));  // found as it is typed
    QCOMPARE(shown.memo.textCursor().selectedText(), QStringLiteral("line 2"));
    QCOMPARE(shown.memo.textCursor().blockNumber(), 2);
    QTest::keyClick(field, Qt::Key_Return);
    // "line 2" again in line 20 of the long text; round to the top in the short one.
    QCOMPARE(shown.memo.textCursor().blockNumber(), text == kLong ? 20 : 2);
    // Esc hides the field and gives the keyboard to the memo itself, as the search has already
    // moved a long text into the editor.
    QTest::keyClick(field, Qt::Key_Escape);
    QVERIFY(!field->isVisible());
    QVERIFY(shown.memo.hasFocus());
    QTest::keyClick(&shown.memo, Qt::Key_F3);
    QCOMPARE(shown.memo.textCursor().blockNumber(), text == kLong ? 21 : 2);
    QCOMPARE(shown.memo.Text(), text);
  }

  void ClickingStartsTheEditorAtTheLineShown() {
    Shown shown(kLong);
    auto* view = qobject_cast<QAbstractScrollArea*>(shown.memo.focusProxy());
    QTest::keyClick(view, Qt::Key_PageDown);
    QTest::keyClick(view, Qt::Key_PageDown);
    // The scroll bar counts in lines, so its value is the number of the topmost line shown.
    const int top = view->verticalScrollBar()->value();
    QVERIFY(top > 0);
    // The press alone starts the editor. At y = 5 it falls in the top row, so the cursor has to
    // land in line `top`, and the editor must be scrolled to that same line for the text not to
    // jump.
    QTest::mousePress(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
    QVERIFY(!shown.memo.Viewing());
    QCOMPARE(shown.memo.toPlainText(), kLong);
    QCOMPARE(shown.memo.verticalScrollBar()->value(), top);
    QCOMPARE(shown.memo.textCursor().blockNumber(), top);
  }

  void WordWrapStartsTheEditor() {
    Shown shown(kLong);
    shown.memo.SetWordWrap(true);
    QVERIFY(!shown.memo.Viewing());
    QCOMPARE(shown.memo.toPlainText(), kLong);
    QCOMPARE(shown.memo.lineWrapMode(), QPlainTextEdit::WidgetWidth);
  }

  // The appended text starts on a line of its own, and the long text before it is kept whole.
  void AppendingAfterALongTextKeepsBoth() {
    Shown shown(kLong);
    shown.memo.AppendText(QStringLiteral("more"));
    QCOMPARE(shown.memo.Text(), kLong + QStringLiteral("\nmore"));
  }

  void CountsTheLinesEitherWay_data() {
    QTest::addColumn<qsizetype>("lines");
    // An empty text document still has one block, so LineCount() can't simply return the block
    // count here.
    QTest::newRow("none") << qsizetype(0);
    QTest::newRow("short") << qsizetype(3);
    QTest::newRow("long") << Memo::kEditorLineLimit + 1;
  }
  void CountsTheLinesEitherWay() {
    QFETCH(qsizetype, lines);
    Shown shown(Lines(lines));
    QCOMPARE(shown.memo.LineCount(), lines);
  }

  void ClearEmptiesEitherWay_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("short") << Lines(3);
    QTest::newRow("long") << kLong;
  }
  // Clearing also ends the light view, so a long text leaves the memo in the same state as a short
  // one.
  void ClearEmptiesEitherWay() {
    QFETCH(QString, text);
    Shown shown(text);
    shown.memo.Clear();
    QVERIFY(!shown.memo.Viewing());
    QCOMPARE(shown.memo.Text(), QString());
  }
};

QTEST_MAIN(MemoTest)
#include "memo_test.moc"
