// The memo: long texts are shown at once and handed to the editor as soon as
// the user edits, with nothing lost on the way.
#include "ui/memo.h"

#include <QApplication>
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
  kestrum::LineList lines;
  lines.LoadFromBytes(text.toStdString());
  return lines;
}

// A memo on screen showing `text`'s lines.
struct Shown {
  explicit Shown(const QString& text) {
    memo.resize(600, 300);
    memo.AppendLines(ListOf(text));
    memo.show();
  }
  Memo memo;
};

}  // namespace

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
    const QString text = wide + u'\n' + QStringLiteral("short") + u'\n' + wide;
    Shown shown(text);
    QVERIFY(shown.memo.Viewing());
    QCOMPARE(shown.memo.LineCount(), 3);
    QCOMPARE(shown.memo.Text(), text);
    auto* view = qobject_cast<QAbstractScrollArea*>(shown.memo.focusProxy());
    QVERIFY(view->horizontalScrollBar()->maximum() > 100 * view->viewport()->width());
  }

  void LongTextWithWordWrapGoesIntoTheEditor() {
    Memo memo;
    memo.SetWordWrap(true);
    memo.AppendLines(ListOf(kLong));
    QVERIFY(!memo.Viewing());
    QCOMPARE(memo.toPlainText(), kLong);
  }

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
    for (Qt::Key key : {Qt::Key_PageDown, Qt::Key_Down, Qt::Key_End, Qt::Key_Shift}) {
      QTest::keyClick(view, key);
    }
    QVERIFY(shown.memo.Viewing());
  }

  void TypingStartsTheEditorWithTheKeyTyped() {
    Shown shown(kLong);
    QTest::keyClick(shown.memo.focusProxy(), Qt::Key_X);
    QVERIFY(!shown.memo.Viewing());
    QCOMPARE(shown.memo.toPlainText(), u'x' + kLong);
  }

  void ClickingStartsTheEditorAtTheLineShown() {
    Shown shown(kLong);
    auto* view = qobject_cast<QAbstractScrollArea*>(shown.memo.focusProxy());
    QTest::keyClick(view, Qt::Key_PageDown);
    QTest::keyClick(view, Qt::Key_PageDown);
    const int top = view->verticalScrollBar()->value();
    QVERIFY(top > 0);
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

  void AppendingAfterALongTextKeepsBoth() {
    Shown shown(kLong);
    shown.memo.AppendText(QStringLiteral("more"));
    QCOMPARE(shown.memo.Text(), kLong + QStringLiteral("\nmore"));
  }

  void CountsTheLinesEitherWay_data() {
    QTest::addColumn<qsizetype>("lines");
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
