// A plain-text memo that shows even a file of millions of lines at once. The
// user reads it: selects, copies and searches, but never changes the text,
// since what the window merges and writes are its line lists, not the memos.
//
// Short texts go straight into the editor. A long list of lines is first
// shown by a light view that keeps the lines as they are (UTF-8) and lays
// out only those on screen; the editor takes the text over the moment the
// user clicks in it, selects, searches or asks for its menu, or turns word
// wrap on, because filling Qt's editor costs seconds per million lines.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <cstddef>

#include "core/source/line_list.h"

namespace kestrum {

class FindField;
class LinesView;

class Memo : public QPlainTextEdit {
  Q_OBJECT

 public:
  /// An empty, read-only memo without word wrap.
  explicit Memo(QWidget* parent = nullptr);
  ~Memo() override;

  /// Removes all lines.
  void Clear();
  /// Appends `text` (lines separated by "\n") after the existing lines.
  void AppendText(const QString& text);
  /// Appends `lines` after the existing lines; a long list into an empty
  /// memo without word wrap is shown by the light view.
  void AppendLines(const LineList& lines);
  /// All lines joined by "\n", whichever shows them.
  QString Text() const;
  /// Number of lines shown (0 when empty).
  qsizetype LineCount() const;
  /// Wraps long lines at the memo's width, or not.
  void SetWordWrap(bool wrap);
  /// Scrolls line `line` (from 0) to the top, where it can, and puts the
  /// cursor on it.
  void ShowLineAtTop(qsizetype line);
  /// The first line shown, from 0.
  qsizetype TopLine() const;
  /// True while the light view shows the text and the editor is empty.
  bool Viewing() const { return view_ != nullptr; }

  /// Lists of more lines than this, or of this many bytes, are shown by the
  /// light view first.
  static constexpr qsizetype kEditorLineLimit = 20000;
  static constexpr std::size_t kEditorSizeLimit = std::size_t{1} << 20;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  /// The system's Find key opens the find field; Find Next and Previous
  /// (F3, Shift+F3) go on searching.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  /// Moves the text from the view into the editor, keeping the top line.
  void StartEditing();
  /// Starts editing and hands the editor the key, click or menu request
  /// that asked for it.
  void EditFrom(QInputEvent* event);

  LinesView* view_ = nullptr;
  FindField* find_ = nullptr;
};

}  // namespace kestrum
