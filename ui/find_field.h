// The memos' search: a small field over the text's top right corner, opened
// with the system's Find key (Ctrl+F), that finds as the user types.
#pragma once

#include <QLineEdit>

class QPlainTextEdit;

namespace kestrum {

class FindField : public QLineEdit {
  Q_OBJECT

 public:
  /// A hidden field searching `text`, which it sits on.
  explicit FindField(QPlainTextEdit& text);

  /// Shows the field with its text selected and gives it the keyboard.
  void Start();
  /// Selects the next (or previous) match of the field's text, going round
  /// the end; false when there is none or nothing to find.
  bool FindNext(bool backward);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  /// Finds the typed text from where the current match starts.
  void FindFromMatch();
  /// Keeps the field at the text's top right corner.
  void Place();
  bool eventFilter(QObject* watched, QEvent* event) override;

  QPlainTextEdit& text_;
};

}  // namespace kestrum
