#include "ui/memo.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "core/text/text_helpers.h"
#include "ui/find_field.h"

namespace kestrum {

namespace {

// Keys that select, copy or search: they need the editor's text and cursor.
bool NeedsEditor(const QKeyEvent& event) {
  for (QKeySequence::StandardKey key : {QKeySequence::SelectAll, QKeySequence::Find,
                                        QKeySequence::FindNext, QKeySequence::FindPrevious}) {
    if (event.matches(key)) return true;
  }
  // Shift with a key that moves selects from the top line shown.
  return event.modifiers().testFlag(Qt::ShiftModifier) && event.text().isEmpty() &&
         event.key() != Qt::Key_Shift;
}

// The keys the light view scrolls by itself, as the editor scrolls by them.
std::optional<QAbstractSlider::SliderAction> ScrollActionOf(int key) {
  constexpr std::pair<Qt::Key, QAbstractSlider::SliderAction> kScrollKeys[] = {
      {Qt::Key_Up, QAbstractSlider::SliderSingleStepSub},
      {Qt::Key_Down, QAbstractSlider::SliderSingleStepAdd},
      {Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub},
      {Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd},
      {Qt::Key_Home, QAbstractSlider::SliderToMinimum},
      {Qt::Key_End, QAbstractSlider::SliderToMaximum},
  };
  for (auto [scrollKey, action] : kScrollKeys) {
    if (key == scrollKey) return action;
  }
  return std::nullopt;
}

}  // namespace

// Shows lines of text without laying out more than those on screen, nor
// converting more of them than it draws. A click, the context menu or a key
// that selects or searches asks for the real editor; typing does nothing.
class LinesView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  LinesView(const LineList& lines, QWidget* parent) : QAbstractScrollArea(parent) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lines_.AddStrings(lines);
    FindLongestLine();
  }

  QString Text() const { return QString::fromUtf8(lines_.Text()); }
  qsizetype LineCount() const { return lines_.Count(); }
  int TopLine() const { return verticalScrollBar()->value(); }

 signals:
  /// The user pressed `event`'s key or button, which the editor should get.
  void editingWanted(QInputEvent* event);

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().base());
    painter.setPen(palette().text().color());
    const QFontMetrics metrics(font());
    const int left = kMargin - horizontalScrollBar()->value();
    // No character is narrower than a pixel, so a line is drawn only as far
    // as it can reach the right edge: lines of a merged film run to
    // hundreds of thousands of characters.
    const qsizetype reach = horizontalScrollBar()->value() + viewport()->width();
    int baseline = kMargin + metrics.ascent();
    for (qsizetype line = TopLine();
         line < LineCount() && baseline - metrics.ascent() < viewport()->height();
         ++line, baseline += metrics.lineSpacing()) {
      painter.drawText(left, baseline, Line(line, reach));
    }
  }

  void resizeEvent(QResizeEvent* event) override {
    QAbstractScrollArea::resizeEvent(event);
    const QFontMetrics metrics(font());
    const int visible = std::max(1, viewport()->height() / metrics.lineSpacing());
    verticalScrollBar()->setRange(0,
                                  static_cast<int>(std::max<qsizetype>(0, LineCount() - visible)));
    verticalScrollBar()->setPageStep(visible);
    if (longestWidth_ < 0) longestWidth_ = metrics.horizontalAdvance(Line(longestLine_));
    horizontalScrollBar()->setRange(0,
                                    std::max(0, longestWidth_ + 2 * kMargin - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(metrics.averageCharWidth());
  }

  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::FontChange) longestWidth_ = -1;
    QAbstractScrollArea::changeEvent(event);
  }

  void keyPressEvent(QKeyEvent* event) override {
    if (std::optional<QAbstractSlider::SliderAction> action = ScrollActionOf(event->key())) {
      verticalScrollBar()->triggerAction(*action);
    } else if (NeedsEditor(*event)) {
      emit editingWanted(event);
    }
  }

  void mousePressEvent(QMouseEvent* event) override { emit editingWanted(event); }
  void contextMenuEvent(QContextMenuEvent* event) override { emit editingWanted(event); }

 private:
  static constexpr int kMargin = 4;

  // The longest line in UTF-16 units sets the horizontal scroll range. A
  // line has at least as many bytes as units, so most need no counting.
  void FindLongestLine() {
    LineList::Reader reader(lines_);
    std::size_t longest = 0;
    while (!reader.AtEnd()) {
      const qsizetype index = reader.Index();
      const std::string_view line = reader.Next();
      if (line.size() <= longest) continue;
      if (const std::size_t units = Utf16Length(line); units > longest) {
        longest = units;
        longestLine_ = index;
      }
    }
  }

  // Line `line`, or its first `units` UTF-16 units; a unit takes at most
  // three bytes, so only those are converted.
  QString Line(qsizetype line, qsizetype units = -1) const {
    std::string_view text = lines_[line];
    if (units >= 0) text = text.substr(0, static_cast<std::size_t>(units) * 3);
    QString converted = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (units >= 0) converted.truncate(units);
    return converted;
  }

  LineList lines_;
  qsizetype longestLine_ = 0;
  int longestWidth_ = -1;  // in pixels, once measured
};

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(NoWrap);
  setReadOnly(true);
  // Read-only alone would leave the keyboard no cursor to select with.
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  // A scroll bar that appears after a fill narrows the editor, and Qt then
  // lays out every line again: seconds for a file of a million cues.
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

Memo::~Memo() = default;

void Memo::Clear() {
  delete view_;
  view_ = nullptr;
  setFocusProxy(nullptr);
  clear();
}

void Memo::AppendText(const QString& text) {
  if (view_ != nullptr) StartEditing();
  if (document()->isEmpty()) {
    setPlainText(text);
  } else {
    appendPlainText(text);
  }
}

void Memo::AppendLines(const LineList& lines) {
  if (lines.Count() == 0) return;
  const bool large = lines.Count() > kEditorLineLimit || lines.TextSize() >= kEditorSizeLimit;
  if (!large || view_ != nullptr || !document()->isEmpty() || lineWrapMode() != NoWrap) {
    AppendText(QString::fromUtf8(lines.Text()));
    return;
  }
  view_ = new LinesView(lines, this);
  view_->setFont(font());
  view_->setAccessibleName(accessibleName());  // it has the focus in the memo's place
  view_->setGeometry(rect());
  view_->show();
  setTabOrder(this, view_);  // Tab reaches the view where it reaches the memo
  setFocusProxy(view_);
  connect(view_, &LinesView::editingWanted, this, &Memo::EditFrom);
}

QString Memo::Text() const { return view_ != nullptr ? view_->Text() : toPlainText(); }

qsizetype Memo::LineCount() const {
  if (view_ != nullptr) return view_->LineCount();
  return document()->isEmpty() ? 0 : document()->blockCount();
}

void Memo::SetWordWrap(bool wrap) {
  if (wrap && view_ != nullptr) StartEditing();
  setLineWrapMode(wrap ? WidgetWidth : NoWrap);
}

void Memo::ShowLineAtTop(qsizetype line) {
  if (view_ != nullptr) {
    view_->verticalScrollBar()->setValue(static_cast<int>(line));
    return;
  }
  // From the end, the editor scrolls up only as far as the line: to the top.
  moveCursor(QTextCursor::End);
  setTextCursor(QTextCursor(document()->findBlockByNumber(static_cast<int>(line))));
}

qsizetype Memo::TopLine() const {
  return view_ != nullptr ? view_->TopLine() : firstVisibleBlock().blockNumber();
}

void Memo::keyPressEvent(QKeyEvent* event) {
  const bool next = event->matches(QKeySequence::FindNext);
  const bool previous = event->matches(QKeySequence::FindPrevious);
  if (!next && !previous && !event->matches(QKeySequence::Find)) {
    QPlainTextEdit::keyPressEvent(event);
    return;
  }
  if (find_ == nullptr) find_ = new FindField(*this);
  if ((next || previous) && !find_->text().isEmpty()) {
    find_->FindNext(previous);
  } else {
    find_->Start();
  }
}

void Memo::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  if (view_ != nullptr) view_->setGeometry(rect());
}

void Memo::StartEditing() {
  const int topLine = view_->TopLine();
  const QString text = view_->Text();
  view_->hide();
  view_->deleteLater();  // it may be inside one of its own event handlers
  view_ = nullptr;
  setFocusProxy(nullptr);
  setPlainText(text);
  setTextCursor(QTextCursor(document()->findBlockByNumber(topLine)));
  verticalScrollBar()->setValue(topLine);
}

void Memo::EditFrom(QInputEvent* event) {
  const QPoint at = event->type() == QEvent::MouseButtonPress
                        ? static_cast<QMouseEvent*>(event)->position().toPoint()
                        : QPoint();
  QWidget* from = view_->viewport();
  StartEditing();
  setFocus();
  if (event->type() == QEvent::KeyPress) {
    keyPressEvent(static_cast<QKeyEvent*>(event));
  } else if (event->type() == QEvent::ContextMenu) {
    const auto* request = static_cast<QContextMenuEvent*>(event);
    QContextMenuEvent moved(request->reason(),
                            viewport()->mapFrom(this, from->mapTo(this, request->pos())),
                            request->globalPos());
    contextMenuEvent(&moved);
  } else {
    setTextCursor(cursorForPosition(viewport()->mapFrom(this, from->mapTo(this, at))));
  }
}

}  // namespace kestrum

#include "memo.moc"
