/*
 * Writes a batch's progress into one grid column, with rowInHand_ telling which row it concerns.
 * Begin() resets the column, Start() takes a row in hand, and Written() or FailRowInHand() settles
 * it and lets go. With no row in hand those two do nothing, so an error outside a batch leaves the
 * grid alone.
 */
#include "ui/batch_results.h"

#include <QTableWidget>

namespace kestrum {

void BatchResults::Clear() {
  rowInHand_ = -1;
  for (int row = 0; row < grid_.rowCount(); ++row) {
    SetResult(row, QString());
    MarkRow(row, false);
  }
}

void BatchResults::Begin() {
  Clear();
  for (int row = 0; row < grid_.rowCount(); ++row) SetResult(row, NotTriedText());
}

void BatchResults::Start(int row) {
  rowInHand_ = row;
  SetResult(row, InProgressText());
}

void BatchResults::Written() {
  if (rowInHand_ < 0) return;
  SetResult(rowInHand_, WrittenText());
  rowInHand_ = -1;
}

void BatchResults::FailRowInHand(const QString& message) {
  if (rowInHand_ < 0) return;
  SetResult(rowInHand_, message);
  // Must follow SetResult(), which creates a missing cell and empties the tooltip set here.
  grid_.item(rowInHand_, column_)->setToolTip(message);
  MarkRow(rowInHand_, true);
  rowInHand_ = -1;
}

void BatchResults::SetResult(int row, const QString& text) {
  QTableWidgetItem* item = grid_.item(row, column_);
  if (item == nullptr) {
    item = new QTableWidgetItem;
    grid_.setItem(row, column_, item);
  }
  item->setText(text);
  item->setToolTip(QString());
}

void BatchResults::MarkRow(int row, bool failed) {
  for (int column = 0; column < grid_.columnCount(); ++column) {
    QTableWidgetItem* item = grid_.item(row, column);
    if (item == nullptr) continue;
    item->setData(Qt::ForegroundRole, failed ? QVariant(ErrorTextColour()) : QVariant());
    item->setData(Qt::BackgroundRole, failed ? QVariant(ErrorBackground()) : QVariant());
  }
}

}  // namespace kestrum
