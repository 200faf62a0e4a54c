#include "memo.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <algorithm>
#include <vector>

namespace kestrum {

// Shows lines of text without laying out more than those on screen. Any
// click or key that would edit asks for the real editor.
class LinesView : public QAbstractScrollArea {
  Q_OBJECT

 public:
  LinesView(QString text, QWidget* parent) : QAbstractScrollArea(parent), text_(std::move(text)) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    starts_.push_back(0);
    for (qsizetype i = text_.indexOf(u'\n'); i >= 0; i = text_.indexOf(u'\n', i + 1)) {
      starts_.push_back(i + 1);
    }
    for (qsizetype line = 0, longest = -1; line < LineCount(); ++line) {
      if (LineLength(line) > longest) {
        longest = LineLength(line);
        longestLine_ = line;
      }
    }
  }

  const QString& Text() const { return text_; }
  qsizetype LineCount() const { return static_cast<qsizetype>(starts_.size()); }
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
    int baseline = kMargin + metrics.ascent();
    for (qsizetype line = TopLine();
         line < LineCount() && baseline - metrics.ascent() < viewport()->height();
         ++line, baseline += metrics.lineSpacing()) {
      painter.drawText(left, baseline, Line(line));
    }
  }

  void resizeEvent(QResizeEvent* event) override {
    QAbstractScrollArea::resizeEvent(event);
    const QFontMetrics metrics(font());
    const int visible = std::max(1, viewport()->height() / metrics.lineSpacing());
    verticalScrollBar()->setRange(0,
                                  static_cast<int>(std::max<qsizetype>(0, LineCount() - visible)));
    verticalScrollBar()->setPageStep(visible);
    const int width = metrics.horizontalAdvance(Line(longestLine_)) + 2 * kMargin;
    horizontalScrollBar()->setRange(0, std::max(0, width - viewport()->width()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    horizontalScrollBar()->setSingleStep(metrics.averageCharWidth());
  }

  void keyPressEvent(QKeyEvent* event) override {
    QScrollBar* bar = verticalScrollBar();
    switch (event->key()) {
      case Qt::Key_Up:
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return;
      case Qt::Key_Down:
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return;
      case Qt::Key_PageUp:
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        return;
      case Qt::Key_PageDown:
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        return;
      case Qt::Key_Home:
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        return;
      case Qt::Key_End:
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
        return;
      default:
        if (event->text().isEmpty()) return;  // a modifier alone, or a key that only moves
        emit editingWanted(event);
    }
  }

  void mousePressEvent(QMouseEvent* event) override { emit editingWanted(event); }

 private:
  static constexpr int kMargin = 4;

  qsizetype LineStart(qsizetype line) const { return starts_[static_cast<std::size_t>(line)]; }
  qsizetype LineLength(qsizetype line) const {
    const qsizetype end = line + 1 < LineCount() ? LineStart(line + 1) - 1 : text_.size();
    return end - LineStart(line);
  }
  QString Line(qsizetype line) const { return text_.mid(LineStart(line), LineLength(line)); }

  QString text_;
  std::vector<qsizetype> starts_;  // where each line begins in text_
  qsizetype longestLine_ = 0;
};

Memo::Memo(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(NoWrap);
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
  if (view_ == nullptr && document()->isEmpty() && text.count(u'\n') >= kEditorLineLimit &&
      lineWrapMode() == NoWrap) {
    view_ = new LinesView(text, this);
    view_->setFont(font());
    view_->setAccessibleName(accessibleName());  // it has the focus in the memo's place
    view_->setGeometry(rect());
    view_->show();
    setTabOrder(this, view_);  // Tab reaches the view where it reaches the memo
    setFocusProxy(view_);
    connect(view_, &LinesView::editingWanted, this, &Memo::EditFrom);
    return;
  }
  if (view_ != nullptr) StartEditing();
  if (document()->isEmpty()) {
    setPlainText(text);
  } else {
    appendPlainText(text);
  }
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
  } else {
    setTextCursor(cursorForPosition(viewport()->mapFrom(this, from->mapTo(this, at))));
  }
}

}  // namespace kestrum

#include "memo.moc"
