// The threshold box: what typing commits, and how keys, the wheel and a
// mouse drag step it.
#include "ui/number_box.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

using kestrum::NumberBox;

namespace {

// Replaces the box's text by real key presses, as a user would.
void TypeInto(NumberBox& box, const QString& keys) {
  // Select all and Backspace empty the field first, so `keys` doesn't join the old number. The
  // events go straight to the box, which needs no focus or visible window for this.
  QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&box, Qt::Key_Backspace);
  QTest::keyClicks(&box, keys);
}

// `angle` is in eighths of a degree, positive for turning forward; 120 is one notch of an ordinary
// wheel. The pixel delta is left empty, so the box has to work from the angle.
void Wheel(NumberBox& box, int angle) {
  const QPointF at = box.rect().center();
  QWheelEvent event(at, box.mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(&box, &event);
}

// `button` is the one that caused the event and `held` the ones down after it: left and left for a
// press, none and left for a move, left and none for a release.
void Mouse(NumberBox& box, QEvent::Type type, QPoint at, Qt::MouseButton button,
           Qt::MouseButtons held) {
  QMouseEvent event(type, at, box.mapToGlobal(at), button, held, Qt::NoModifier);
  QApplication::sendEvent(&box, &event);
}

// Presses the left button in the middle of the box, moves through `moves`
// (offsets from the press point) and lets go.
void Drag(NumberBox& box, const QList<QPoint>& moves) {
  // The offsets all count from this point, not from the move before. `moves` must hold at least
  // one, because the release takes its place from the last.
  const QPoint from = box.rect().center();
  Mouse(box, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  for (const QPoint& move : moves) {
    Mouse(box, QEvent::MouseMove, from + move, Qt::NoButton, Qt::LeftButton);
  }
  Mouse(box, QEvent::MouseButtonRelease, from + moves.constLast(), Qt::LeftButton, Qt::NoButton);
}

}  // namespace

// The tests keep two things apart: text(), what the field shows, and Value(), the committed
// number. Typing changes only the text. Enter or losing the focus commits it: a readable number is
// rounded, limited to 1 to 100 and written back, while an unreadable text gives way to the old
// value. Esc drops the typed text. A step by key, wheel or drag commits the typed text first, then
// moves from there and stops at the bounds. Each test builds its own box from lower bound, upper
// bound and start value.
class NumberBoxTest : public QObject {
  Q_OBJECT

 private slots:
  // The letters, the dot and the blank are dropped one by one as they are typed, and the rest
  // stays in order.
  void OnlyDigitsAndSignsCanBeTyped() {
    NumberBox box(1, 100, 10);
    TypeInto(box, QStringLiteral("1a. b+-2e"));
    QCOMPARE(box.text(), QStringLiteral("1+-2"));
  }

  void TypingAloneKeepsTheValue() {
    NumberBox box(1, 100, 10);
    TypeInto(box, QStringLiteral("5"));
    QCOMPARE(box.Value(), 10);
    QCOMPARE(box.text(), QStringLiteral("5"));
  }

  void EnterCommitsTheText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("a number") << "42" << 42;
    QTest::newRow("with a plus") << "+42" << 42;
    QTest::newRow("leading zeros") << "007" << 7;
    // An empty or blank text counts as input and gives 1, unlike a sign alone, which keeps the 10
    // the box started with.
    QTest::newRow("empty gives 1") << "" << 1;
    QTest::newRow("blanks only give 1") << "  " << 1;
    QTest::newRow("zero is limited to 1") << "0" << 1;
    QTest::newRow("negative is limited to 1") << "-7" << 1;
    QTest::newRow("above the bound") << "101" << 100;
    // Twenty nines don't fit in 64 bits, so the limit has to hold for numbers no integer type here
    // could take in.
    QTest::newRow("far above the bound") << "99999999999999999999" << 100;
    QTest::newRow("a sign alone keeps the value") << "-" << 10;
    QTest::newRow("signs inside keep the value") << "1-2" << 10;
    QTest::newRow("letters keep the value") << "abc" << 10;
    // A half goes to the even neighbour: 2.5 to 2, but 3.5 to 4. Rounding halves up would give 3
    // for the first.
    QTest::newRow("half rounds down to even") << "2.5" << 2;
    QTest::newRow("half rounds up to even") << "3.5" << 4;
    QTest::newRow("below half rounds down") << "4.4" << 4;
  }
  void EnterCommitsTheText() {
    QFETCH(QString, text);
    QFETCH(int, value);
    NumberBox box(1, 100, 10);
    box.setText(text);  // pasted text is not filtered like typed keys
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.Value(), value);
    // The field is rewritten too: "+42" and "007" show as 42 and 7 after Enter, and a rejected
    // "abc" shows 10 again.
    QCOMPARE(box.text(), QString::number(value));
  }

  void LosingTheFocusCommits() {
    QWidget window;
    // The window owns both fields and deletes them when it goes out of scope. The second field is
    // there to take the focus away from the box.
    auto* box = new NumberBox(1, 100, 10, &window);
    auto* other = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(box);
    layout->addWidget(other);
    window.show();
    window.activateWindow();
    // Without an active window the box gets no focus and so has none to lose.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QVERIFY(box->hasFocus());
    TypeInto(*box, QStringLiteral("33"));
    other->setFocus();
    QCOMPARE(box->Value(), 33);
  }

  void EscPutsBackTheValue() {
    NumberBox box(1, 100, 10);
    TypeInto(box, QStringLiteral("55"));
    QTest::keyClick(&box, Qt::Key_Escape);
    QCOMPARE(box.text(), QStringLiteral("10"));
    // Enter after Esc shows that the typed 55 is really gone and not just hidden, as it would be
    // committed here.
    QTest::keyClick(&box, Qt::Key_Return);
    QCOMPARE(box.Value(), 10);
  }

  void KeysAndWheelStepByOne_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("value");
    QTest::newRow("up key") << 10 << "up" << 11;
    QTest::newRow("down key") << 10 << "down" << 9;
    QTest::newRow("up key stops at 100") << 100 << "up" << 100;
    QTest::newRow("down key stops at 1") << 1 << "down" << 1;
    QTest::newRow("wheel forward") << 10 << "wheel up" << 11;
    QTest::newRow("wheel back") << 10 << "wheel down" << 9;
    QTest::newRow("wheel stops at 100") << 100 << "wheel up" << 100;
    QTest::newRow("wheel stops at 1") << 1 << "wheel down" << 1;
  }
  // At a bound the step has no effect: 100 stays 100 on the way up and 1 stays 1 on the way down.
  void KeysAndWheelStepByOne() {
    QFETCH(int, start);
    QFETCH(QString, input);
    QFETCH(int, value);
    NumberBox box(1, 100, start);
    if (input == u"up") QTest::keyClick(&box, Qt::Key_Up);
    if (input == u"down") QTest::keyClick(&box, Qt::Key_Down);
    if (input == u"wheel up") Wheel(box, 120);
    if (input == u"wheel down") Wheel(box, -120);
    QCOMPARE(box.Value(), value);
    QCOMPARE(box.text(), QString::number(value));
  }

  // The box adds up partial turns: the first 60 changes nothing, and the second completes 120 and
  // makes one step. Dropping the remainder would leave fine-grained wheels without effect.
  void HalfAWheelTurnWaitsForTheOtherHalf() {
    NumberBox box(1, 100, 10);
    Wheel(box, 60);
    QCOMPARE(box.Value(), 10);
    Wheel(box, 60);
    QCOMPARE(box.Value(), 11);
  }

  void DragSteps_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<QPoint>>("moves");
    QTest::addColumn<int>("value");
    // Neither offset gets 6 pixels away along an axis, which is the distance that fixes the
    // direction.
    QTest::newRow("5 pixels do not fix a direction") << 10 << QList<QPoint>{{5, 0}, {0, -5}} << 10;
    QTest::newRow("right 6 steps 1") << 10 << QList<QPoint>{{6, 0}} << 11;
    QTest::newRow("left 6 steps -1") << 10 << QList<QPoint>{{-6, 0}} << 9;
    QTest::newRow("up 6 steps 5") << 10 << QList<QPoint>{{0, -6}} << 15;
    QTest::newRow("down 6 steps -5") << 10 << QList<QPoint>{{0, 6}} << 5;
    // Once the direction is fixed, a further step takes 2 pixels from the place of the last one: 6
    // to 7 is too little, 6 to 8 is enough.
    QTest::newRow("a further pixel is not enough") << 10 << QList<QPoint>{{6, 0}, {7, 0}} << 11;
    QTest::newRow("two further pixels step again") << 10 << QList<QPoint>{{6, 0}, {8, 0}} << 12;
    // The distance of a move doesn't multiply the step: -6, -30 and -33 give 15, 20 and 25, 5 for
    // each move.
    QTest::newRow("each move steps once") << 10 << QList<QPoint>{{0, -6}, {0, -30}, {0, -33}} << 25;
    // The distance is measured from the last step, not from the press: 3 is still right of the
    // start, but 3 pixels back from 6, so 11 goes down to 10.
    QTest::newRow("back the other way") << 10 << QList<QPoint>{{6, 0}, {3, 0}} << 10;
    QTest::newRow("sideways fixed ignores vertical")
        << 10 << QList<QPoint>{{6, 0}, {6, -20}, {6, 20}} << 11;
    QTest::newRow("vertical fixed ignores sideways")
        << 10 << QList<QPoint>{{0, -6}, {20, -6}} << 15;
    // Both axes have reached 6 pixels here; the longer one, 7 sideways, decides, so the step is 1
    // and not 5.
    QTest::newRow("mostly sideways is sideways") << 10 << QList<QPoint>{{7, -6}} << 11;
    // 98 + 5 would be 103, so the value stops at 100 and doesn't refuse the step.
    QTest::newRow("stops at 100") << 98 << QList<QPoint>{{0, -6}} << 100;
    QTest::newRow("stops at 1") << 3 << QList<QPoint>{{0, 6}} << 1;
  }
  void DragSteps() {
    QFETCH(int, start);
    QFETCH(QList<QPoint>, moves);
    QFETCH(int, value);
    NumberBox box(1, 100, start);
    // Fixes the centre the drag starts from. Several offsets leave a box 22 pixels high, but the
    // events are sent to it directly and still arrive.
    box.resize(199, 22);
    Drag(box, moves);
    QCOMPARE(box.Value(), value);
    QCOMPARE(box.text(), QString::number(value));
  }

  // The first drag gives 10 + 1 = 11 and the second 11 + 5 = 16. If the sideways direction
  // outlived the release, the second drag would be ignored and the value would stay 11.
  void EachDragFixesItsOwnDirection() {
    NumberBox box(1, 100, 10);
    box.resize(199, 22);
    Drag(box, {{6, 0}});
    Drag(box, {{0, -6}});
    QCOMPARE(box.Value(), 16);
  }

  void AStepCommitsTheTypedTextFirst_data() {
    QTest::addColumn<QString>("input");
    QTest::newRow("up key") << "up";
    QTest::newRow("wheel") << "wheel";
    QTest::newRow("drag") << "drag";
  }
  // 51 is the typed 50 plus one step. A step from the old value would give 11 and lose what was
  // typed.
  void AStepCommitsTheTypedTextFirst() {
    QFETCH(QString, input);
    NumberBox box(1, 100, 10);
    box.resize(199, 22);
    TypeInto(box, QStringLiteral("50"));
    if (input == u"up") QTest::keyClick(&box, Qt::Key_Up);
    if (input == u"wheel") Wheel(box, 120);
    if (input == u"drag") Drag(box, {{6, 0}});
    QCOMPARE(box.Value(), 51);
  }
};

QTEST_MAIN(NumberBoxTest)
#include "number_box_test.moc"
