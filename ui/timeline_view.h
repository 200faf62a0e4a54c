// The Timeline tab: the cues, the silences and the blocks of the last file
// condensed, drawn along its time axis, at any size: the long silences
// hatched with their length, the cue bars' height told by a legend.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "core/timeline/block_bands.h"
#include "core/timeline/silences.h"
#include "core/timeline/timeline.h"
#include "core/timeline/timeline_layout.h"

class QPainter;

namespace kestrum {

class TimelineView : public QWidget {
  Q_OBJECT

 public:
  explicit TimelineView(QWidget* parent = nullptr);

  /// Draws `timeline`, headed by `filmName`; it must last until the next
  /// Show or Clear.
  void Show(const Timeline* timeline, const QString& filmName);
  /// Back to the note that says what the tab will show.
  void Clear();
  bool Showing() const { return timeline_ != nullptr; }
  /// The line above the axis: the film's name, its counts and minutes.
  QString Title() const;

  /// The block number under `point`, or 0: what hovering and clicking find.
  std::int32_t BlockAt(QPointF point) const;
  /// Where the band of block `number` lies, empty when none is drawn.
  QRectF BandOf(std::int32_t number) const;
  /// The cue columns drawn last: one count per pixel of the axis.
  const std::vector<std::int32_t>& Columns() const { return columns_; }
  /// The long silences drawn hatched, in the order read.
  const std::vector<Silence>& Silences() const { return silences_; }
  /// Where silence `index` is drawn across the cues' row.
  QRectF SilenceRect(std::size_t index) const;
  /// What the cue bars' height means, as the legend says it.
  QString Legend() const;

  static QString PlaceholderText();

 signals:
  /// The user clicked the band of block `number`.
  void blockClicked(std::int32_t number);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  /// Lays the picture out for the present size: rows, bands and columns.
  void Layout();
  /// What hovering tells of the silence under `point`; empty where none is.
  QString SilenceTipAt(QPointF point) const;
  void DrawTitle(QPainter& painter) const;
  void DrawCues(QPainter& painter) const;
  void DrawSilences(QPainter& painter) const;
  void DrawBands(QPainter& painter) const;
  void DrawAxis(QPainter& painter) const;

  const Timeline* timeline_ = nullptr;
  QString filmName_;
  TimelineRows rows_;
  std::vector<BlockBand> bands_;
  std::vector<std::int32_t> columns_;
  std::int32_t mostInColumn_ = 0;
  std::vector<Silence> silences_;
};

}  // namespace kestrum
