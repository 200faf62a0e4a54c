// A box for a whole number within bounds, edited by typing, keys, the wheel
// and dragging the mouse.
//
// Typed text is only a proposal until it is committed: on Enter (the focus
// stays), on focus loss and just before every step. Committing an empty text
// gives the lower bound, a text that is not a number keeps the value, and a
// number is rounded (halves to even) and limited to the bounds. Only digits,
// "+" and "-" can be typed; Esc puts back the value's text. The up and down
// keys and each wheel turn step by 1; dragging with the left button steps by
// 1 per move sideways and by 5 per move up or down, once the pointer has left
// a 5-pixel square around the press point (which fixes the direction) and
// then for every move of more than 1 pixel.
#pragma once

#include <QLineEdit>
#include <QPoint>

namespace kestrum {

class NumberBox : public QLineEdit {
  Q_OBJECT

 public:
  NumberBox(int minimum, int maximum, int value, QWidget* parent = nullptr);

  /// The last committed value.
  int Value() const { return value_; }
  /// Sets the value, limited to the bounds, and shows it.
  void SetValue(int value);
  /// Takes the text as typed so far as the new value, as Enter does.
  void Commit();

 signals:
  void valueChanged(int value);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  enum class DragAxis { kUnset, kHorizontal, kVertical };

  void Step(int delta);
  /// Steps for a drag move of `moved` pixels; false when it is too small.
  bool DragStep(QPoint moved);

  int minimum_;
  int maximum_;
  int value_;
  int wheelAngle_ = 0;
  QPoint dragFrom_;
  DragAxis dragAxis_ = DragAxis::kUnset;
};

}  // namespace kestrum
