/*
 * Turns keys, wheel turns and mouse drags into calls of Commit() and Step(). Both end in
 * SetValue(), the one place that emits valueChanged. Step() commits first, so a single step over
 * freshly typed text can emit twice: with the value at 5 and "8" typed, the up key reports 8 and
 * then 9. Drags keep their state in dragFrom_ and dragAxis_ from press to release, and the wheel
 * keeps its unused angle in wheelAngle_.
 */
#include "ui/number_box.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ui/rounding.h"

namespace kestrum {

namespace {

constexpr int kWheelTurn = 120;  // QWheelEvent's angle for one notch
constexpr int kDragStartDistance = 5;
constexpr int kDragStepDistance = 1;
constexpr int kHorizontalDragStep = 1;
constexpr int kVerticalDragStep = 5;

// Keys without text, shortcuts with Ctrl or Alt and control characters such as Backspace must
// pass, or editing and copying would stop working. Pasted text is not checked here, so Commit()
// has to cope with any text.
bool MayBeTyped(const QKeyEvent& event) {
  const QString text = event.text();
  if (text.isEmpty() || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return true;
  return std::all_of(text.begin(), text.end(), [](QChar c) {
    return !c.isPrint() || (c >= u'0' && c <= u'9') || c == u'+' || c == u'-';
  });
}

}  // namespace

NumberBox::NumberBox(int minimum, int maximum, int value, QWidget* parent)
    : QLineEdit(parent), minimum_(minimum), maximum_(maximum), value_(value) {
  setText(QString::number(value_));
}

void NumberBox::SetValue(int value) {
  const int limited = std::clamp(value, minimum_, maximum_);
  // The text is written even when the value stays the same, so that a rejected or unrounded entry
  // is replaced by the value in force.
  setText(QString::number(limited));
  if (limited == value_) return;
  value_ = limited;
  emit valueChanged(value_);
}

void NumberBox::Commit() {
  const QString typed = text().trimmed();
  if (typed.isEmpty()) {
    SetValue(minimum_);
    return;
  }
  bool isNumber = false;
  const double number = QLocale::c().toDouble(typed, &isNumber);
  if (!isNumber || std::isnan(number)) {
    SetValue(value_);
    return;
  }
  // Limiting happens while the number is still a double, since converting one outside int's range
  // is undefined. NaN is sorted out above because clamping would let it through.
  const double limited = std::clamp(RoundHalfEven(number), double(minimum_), double(maximum_));
  SetValue(static_cast<int>(limited));
}

void NumberBox::Step(int delta) {
  Commit();
  // The sum is formed as long long so that a value near int's limits cannot overflow before it is
  // clamped.
  SetValue(static_cast<int>(
      std::clamp<long long>(static_cast<long long>(value_) + delta, minimum_, maximum_)));
}

void NumberBox::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Commit();
      return;
    case Qt::Key_Escape:
      setText(QString::number(value_));
      return;
    case Qt::Key_Up:
      Step(1);
      return;
    case Qt::Key_Down:
      Step(-1);
      return;
    default:
      if (MayBeTyped(*event)) QLineEdit::keyPressEvent(event);
  }
}

void NumberBox::focusOutEvent(QFocusEvent* event) {
  // Committing comes first, so slots on QLineEdit's editingFinished find the new value.
  Commit();
  QLineEdit::focusOutEvent(event);
}

void NumberBox::wheelEvent(QWheelEvent* event) {
  wheelAngle_ += event->angleDelta().y();
  // Fine wheels send parts of a notch, which add up: two events of 80 give no turn, then 160 / 120
  // = 1 turn with 40 left over. Division and remainder both keep the sign, so turning back works
  // alike.
  const int turns = wheelAngle_ / kWheelTurn;
  wheelAngle_ %= kWheelTurn;
  if (turns != 0) Step(turns);
  event->accept();
}

void NumberBox::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    dragFrom_ = event->position().toPoint();
    dragAxis_ = DragAxis::kUnset;
  }
  QLineEdit::mousePressEvent(event);
}

void NumberBox::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton)) {
    QLineEdit::mouseMoveEvent(event);
    return;
  }
  const QPoint at = event->position().toPoint();
  if (DragStep(at - dragFrom_)) {
    // The start moves along only after a step, so moves too small to count add up until they do.
    dragFrom_ = at;
  } else if (dragAxis_ == DragAxis::kUnset) {
    QLineEdit::mouseMoveEvent(event);  // a small move still selects text
  }
}

void NumberBox::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) dragAxis_ = DragAxis::kUnset;
  QLineEdit::mouseReleaseEvent(event);
}

bool NumberBox::DragStep(QPoint moved) {
  if (dragAxis_ == DragAxis::kUnset) {
    if (std::abs(moved.x()) <= kDragStartDistance && std::abs(moved.y()) <= kDragStartDistance) {
      return false;
    }
    // The axis stays fixed until the button is released, and a tie counts as sideways. A first
    // move of (7, 3) fixes the horizontal axis and at once steps by 1; a longer move in one event
    // still makes one step.
    dragAxis_ =
        std::abs(moved.x()) >= std::abs(moved.y()) ? DragAxis::kHorizontal : DragAxis::kVertical;
  }
  if (dragAxis_ == DragAxis::kHorizontal) {
    if (std::abs(moved.x()) <= kDragStepDistance) return false;
    Step(moved.x() > 0 ? kHorizontalDragStep : -kHorizontalDragStep);
  } else {
    if (std::abs(moved.y()) <= kDragStepDistance) return false;
    Step(moved.y() < 0 ? kVerticalDragStep : -kVerticalDragStep);  // up counts up
  }
  return true;
}

}  // namespace kestrum
