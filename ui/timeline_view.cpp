/*
 * Paints a timeline as a title with a legend, cue bars, hatched silences, block bands and an axis,
 * and turns pointer positions into tooltips and block clicks. Show keeps a pointer to the
 * timeline, and Layout derives the rows, bands, columns and silences from it for the widget's
 * present size. Painting and pointer lookup both read these derived members, so the pointer finds
 * what is drawn. Layout therefore has to run again when the timeline or the size changes, which
 * Show and resizeEvent see to. With a null timeline the placeholder text is painted and no block
 * is found.
 */
#include "ui/timeline_view.h"

#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

#include "core/timeline/cue_density.h"
#include "core/timeline/cue_legend.h"
#include "core/timeline/timeline_axis.h"
#include "core/timeline/timeline_colours.h"

namespace kestrum {
namespace {

constexpr double kMinTickGap = 4;
constexpr double kLabelGap = 16;
// How far beside a band the pointer may be and still find it: a one-cue
// block is a few pixels wide.
constexpr double kPointerReach = 3;
// Between the title and the legend, when the title is cut short.
constexpr double kLegendGap = 16;

QColor ColourOf(std::string_view colour) {
  // The length is passed along because a string_view need not end in a null character.
  return {QString::fromLatin1(colour.data(), static_cast<qsizetype>(colour.size()))};
}

QString FromUtf8(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

TimelineView::TimelineView(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("timelineView"));
  setAccessibleName(QStringLiteral("Timeline"));
  setAccessibleDescription(PlaceholderText());
  // Without tracking, Qt sends move events only while a button is held, and hovering would show no
  // tooltip.
  setMouseTracking(true);
  setAutoFillBackground(true);
  // The same palette colour fills the patches behind the silence labels, so they blend into the
  // background.
  setBackgroundRole(QPalette::Base);
}

QString TimelineView::PlaceholderText() {
  return QStringLiteral(
      "After Condense, this tab shows the file on a time line: each cue as a mark, the "
      "silences as gaps, and each block as a band from its start to its end.");
}

void TimelineView::Show(const Timeline* timeline, const QString& filmName) {
  timeline_ = timeline;
  filmName_ = filmName;
  // Layout reads timeline_, so the pointer has to be set first.
  Layout();
  update();
}

void TimelineView::Clear() {
  timeline_ = nullptr;
  filmName_.clear();
  // Layout returns early on a null timeline and would leave the old lists in place. They are
  // emptied here because BandOf and SilenceTipAt walk them without checking timeline_.
  bands_.clear();
  columns_.clear();
  silences_.clear();
  update();
}

QString TimelineView::Title() const {
  if (timeline_ == nullptr) return {};
  return FromUtf8(TimelineTitle(filmName_.toStdString(), *timeline_));
}

void TimelineView::Layout() {
  if (timeline_ == nullptr) return;
  // The scale set here is what the bands, the columns and SilenceRect are placed by, so it comes
  // first.
  rows_ = LayoutTimeline(width(), height(), TimelineEnd(*timeline_));
  bands_ = BlockBands(timeline_->blocks, rows_.scale, timeline_->thresholdMinutes);
  // One column a pixel: a million cues cost a pass over their ends, and
  // drawing costs the width.
  columns_ = CueDensity(timeline_->cueEnds, rows_.scale.end, static_cast<int>(rows_.scale.width));
  // max_element of an empty range gives its end, which must not be dereferenced; a widget too
  // narrow for a column gets 0 instead.
  mostInColumn_ = columns_.empty() ? 0 : *std::ranges::max_element(columns_);
  silences_ = LongSilences(*timeline_);
}

QRectF TimelineView::SilenceRect(std::size_t index) const {
  // An index past the last silence throws std::out_of_range, as at() checks it.
  const Silence& silence = silences_.at(index);
  return {QPointF(rows_.scale.XOf(silence.start), rows_.cuesTop),
          QPointF(rows_.scale.XOf(silence.end), rows_.cuesBottom)};
}

QString TimelineView::Legend() const {
  if (timeline_ == nullptr) return {};
  return FromUtf8(CueLegend(rows_.scale.end, static_cast<int>(columns_.size()), mostInColumn_));
}

void TimelineView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Qt repaints a resized widget by itself, so no update() is needed here.
  Layout();
}

std::int32_t TimelineView::BlockAt(QPointF point) const {
  // The whole height from the cues' row down to the ends of the ticks counts, so pointing at a cue
  // bar finds the block below it. 0 stands for no block, which needs block numbers to start at 1.
  if (timeline_ == nullptr || point.y() < rows_.cuesTop || point.y() > rows_.tickBottom) return 0;
  const std::optional<std::size_t> band = BandAt(bands_, point.x(), kPointerReach);
  return band ? timeline_->blocks[bands_[*band].block].number : 0;
}

QRectF TimelineView::BandOf(std::int32_t number) const {
  for (const BlockBand& band : bands_) {
    if (timeline_->blocks[band.block].number == number) {
      return {QPointF(band.x0, rows_.bandsTop), QPointF(band.x1, rows_.bandsBottom)};
    }
  }
  return {};
}

void TimelineView::mouseMoveEvent(QMouseEvent* event) {
  const std::int32_t number = BlockAt(event->position());
  setCursor(number > 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
  // Over the cues' row a silence tells of itself; its block tells below.
  QString tip = SilenceTipAt(event->position());
  if (tip.isEmpty() && number > 0) {
    // Number n is looked up at index n - 1: block 3 is blocks[2]. This relies on the blocks being
    // numbered 1, 2, 3 and so on in their stored order.
    tip = FromUtf8(BlockSummary(timeline_->blocks[static_cast<std::size_t>(number - 1)]));
  }
  if (tip.isEmpty()) {
    QToolTip::hideText();
    return;
  }
  QToolTip::showText(event->globalPosition().toPoint(), tip, this);
}

QString TimelineView::SilenceTipAt(QPointF point) const {
  for (std::size_t i = 0; i < silences_.size(); ++i) {
    if (SilenceRect(i).contains(point)) return FromUtf8(SilenceSummary(silences_[i]));
  }
  return {};
}

void TimelineView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // A 0 from BlockAt ends the click here without a signal.
  if (const std::int32_t number = BlockAt(event->position())) emit blockClicked(number);
}

void TimelineView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (timeline_ == nullptr) {
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(rect().adjusted(24, 24, -24, -24), Qt::AlignCenter | Qt::TextWordWrap,
                     PlaceholderText());
    return;
  }
  DrawTitle(painter);
  DrawCues(painter);
  DrawSilences(painter);
  DrawBands(painter);
  DrawAxis(painter);
}

// The title at the left, cut short where the legend at the right needs room.
void TimelineView::DrawTitle(QPainter& painter) const {
  const QString legend = Legend();
  const double right = rows_.scale.left + rows_.scale.width;
  // The legend is measured and drawn before the bold font is set, so its width fits the font it
  // appears in.
  const double legendWidth = painter.fontMetrics().horizontalAdvance(legend);
  painter.setPen(ColourOf(kCueColour));
  painter.drawText(QPointF(right - legendWidth, rows_.titleBaseline), legend);
  QFont bold = font();
  bold.setBold(true);
  painter.setFont(bold);
  painter.setPen(ColourOf(kTimelineTextColour));
  // With an axis 800 wide and a legend of 200, the title gets 800 - 200 - 16 = 584 pixels. A
  // legend wider than the axis would make this negative, hence the floor of 0.
  const double room = std::max(0.0, rows_.scale.width - legendWidth - kLegendGap);
  painter.drawText(
      QPointF(rows_.scale.left, rows_.titleBaseline),
      painter.fontMetrics().elidedText(Title(), Qt::ElideMiddle, static_cast<int>(room)));
}

void TimelineView::DrawCues(QPainter& painter) const {
  const QColor colour = ColourOf(kCueColour);
  const double room = rows_.cuesBottom - rows_.cuesTop;
  for (std::size_t column = 0; column < columns_.size(); ++column) {
    // Heights are relative to the fullest column, so a bar's height can be compared only within
    // one layout; the legend is given the same maximum.
    const double height = DensityHeight(columns_[column], mostInColumn_) * room;
    if (height <= 0) continue;
    painter.fillRect(QRectF(rows_.scale.left + static_cast<double>(column),
                            rows_.cuesBottom - height, 1, height),
                     colour);
  }
}

void TimelineView::DrawSilences(QPainter& painter) const {
  // DrawTitle leaves the painter bold, so the plain font is set again before labels are measured.
  painter.setFont(font());
  const QColor colour = ColourOf(kTimelineTextColour);
  for (std::size_t i = 0; i < silences_.size(); ++i) {
    const QRectF place = SilenceRect(i);
    painter.fillRect(place, QBrush(colour, Qt::BDiagPattern));
    const QString label = FromUtf8(SilenceLabel(silences_[i]));
    const QRectF labelPlace =
        QRectF(painter.fontMetrics().boundingRect(label)).adjusted(-3, 0, 3, 0);
    // The label's box has 3 pixels added on each side: a text 50 wide needs a silence of at least
    // 56, and a narrower one keeps its hatching without a label.
    if (labelPlace.width() > place.width()) continue;
    // On a patch of the background, so the hatching does not cross it.
    QRectF patch(QPointF(), labelPlace.size());
    patch.moveCenter(place.center());
    painter.fillRect(patch, palette().color(QPalette::Base));
    painter.setPen(colour);
    painter.drawText(patch, Qt::AlignCenter, label);
  }
}

// The short bands go on top, so that a neighbour never hides one.
void TimelineView::DrawBands(QPainter& painter) const {
  QFont bold = font();
  bold.setBold(true);
  painter.setFont(bold);
  const QFontMetrics metrics(bold);
  // Two passes over the same bands: the first paints those that are not short, the second the
  // short ones over them.
  for (const bool onTop : {false, true}) {
    for (const BlockBand& band : bands_) {
      if (band.isShort != onTop) continue;
      const QRectF place(QPointF(band.x0, rows_.bandsTop), QPointF(band.x1, rows_.bandsBottom));
      painter.fillRect(place, ColourOf(band.isShort ? kShortBandColour : kBandColours[band.shade]));
      const QString number = QString::number(timeline_->blocks[band.block].number);
      // A number is left out unless 4 pixels remain beside it: one 14 wide needs a band of 18. The
      // block can still be found by hovering.
      if (metrics.horizontalAdvance(number) + 4 <= place.width()) {
        painter.setPen(ColourOf(kBandNumberColour));
        painter.drawText(place, Qt::AlignCenter, number);
      }
    }
  }
}

void TimelineView::DrawAxis(QPainter& painter) const {
  painter.setFont(font());
  const QFontMetrics metrics(font());
  // The width of a full clock label plus the gap tells AxisTicks how much room a label takes.
  const double labelWidth = metrics.horizontalAdvance(QStringLiteral("00:00:00")) + kLabelGap;
  QColor grid = ColourOf(kTimelineTextColour);
  grid.setAlphaF(0.3f);
  const QColor text = ColourOf(kTimelineTextColour);
  for (const AxisTick& tick :
       AxisTicks(rows_.scale, timeline_->thresholdMinutes, kMinTickGap, labelWidth)) {
    painter.setPen(grid);
    // The grid line stops at the top of the bands and the tick starts again below them, so neither
    // crosses a band or its number.
    painter.drawLine(QPointF(tick.x, rows_.cuesTop), QPointF(tick.x, rows_.bandsTop));
    painter.setPen(text);
    painter.drawLine(QPointF(tick.x, rows_.bandsBottom), QPointF(tick.x, rows_.tickBottom));
    if (!tick.labelled) continue;
    const QString label = FromUtf8(ClockOf(tick.at));
    // Half the label's width centres it on its tick: a label 48 wide at x 100 starts at 76.
    const double half = metrics.horizontalAdvance(label) / 2.0;
    painter.drawText(QPointF(tick.x - half, rows_.labelBaseline), label);
  }
}

}  // namespace kestrum
