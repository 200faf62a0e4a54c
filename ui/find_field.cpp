/*
 * Searches a text edit from a field laid over it, using the edit's own cursor, so the selection
 * there is the current match and the starting point of the next search. Typing passes through
 * FindFromMatch, Enter and Shift+Enter through keyPressEvent, and both end in FindNext. The text
 * edit is the field's parent and so deletes it.
 */
#include "ui/find_field.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>

namespace kestrum {

namespace {

constexpr int kFieldWidth = 200;
constexpr int kFieldInset = 4;

}  // namespace

FindField::FindField(QPlainTextEdit& text) : QLineEdit(&text), text_(text) {
  setObjectName(QStringLiteral("findField"));
  setAccessibleName(QStringLiteral("Find"));
  setPlaceholderText(QStringLiteral("Find"));
  setClearButtonEnabled(true);
  hide();
  text_.installEventFilter(this);
  connect(this, &QLineEdit::textEdited, this, &FindField::FindFromMatch);
}

void FindField::Start() {
  Place();
  show();
  raise();
  setFocus(Qt::ShortcutFocusReason);
  selectAll();
}

bool FindField::FindNext(bool backward) {
  if (text().isEmpty()) return false;
  const QTextDocument::FindFlags flags =
      backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  if (text_.find(text(), flags)) return true;
  // Round the end: once from the other end of the text.
  const QTextCursor kept = text_.textCursor();
  text_.moveCursor(backward ? QTextCursor::End : QTextCursor::Start);
  if (text_.find(text(), flags)) return true;
  // Both searches failed and the cursor stands at one end of the text; this gives the user's place
  // and selection back.
  text_.setTextCursor(kept);
  return false;
}

void FindField::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      FindNext(event->modifiers().testFlag(Qt::ShiftModifier));
      return;
    case Qt::Key_Escape:
      hide();
      text_.setFocus(Qt::ShortcutFocusReason);
      return;
    default:
      QLineEdit::keyPressEvent(event);
  }
}

void FindField::FindFromMatch() {
  QTextCursor cursor = text_.textCursor();
  // Searching goes on from the end of a selection. With "a" matched at 10, typing "ab" would look
  // from 11 and miss the "ab" at 10, so the cursor first drops back to the start.
  cursor.setPosition(cursor.selectionStart());
  text_.setTextCursor(cursor);
  FindNext(false);
}

void FindField::Place() {
  const QRect area = text_.viewport()->geometry();
  // In a viewport 150 wide the field shrinks to 150 - 8 = 142.
  const int width = std::min(kFieldWidth, area.width() - 2 * kFieldInset);
  setGeometry(area.right() - kFieldInset - width, area.top() + kFieldInset, width,
              sizeHint().height());
}

bool FindField::eventFilter(QObject* watched, QEvent* event) {
  // A hidden field needs no placing, since Start places it before showing it. The event is only
  // watched, and still reaches the text edit.
  if (watched == &text_ && event->type() == QEvent::Resize && isVisible()) Place();
  return QLineEdit::eventFilter(watched, event);
}

}  // namespace kestrum
