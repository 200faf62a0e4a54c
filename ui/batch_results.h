// The Files grid's Result column: what the last batch did with each file.
// The batch marks the file in hand before it tries it; the error display,
// which alone catches, turns that row into the one that stopped the batch.
#pragma once

#include <QColor>
#include <QString>

class QTableWidget;

namespace kestrum {

class BatchResults {
 public:
  /// Results go in column `column` of `grid`, which must outlive this.
  BatchResults(QTableWidget& grid, int column) : grid_(grid), column_(column) {}

  /// No file tried: every result empty, no row marked.
  void Clear();
  /// A batch begins: every listed file reads "not tried".
  void Begin();
  /// The batch tries the file of `row`: "in progress" until it is written
  /// or stops the batch.
  void Start(int row);
  /// The file of the row in hand was written.
  void Written();
  /// The row in hand, if any, stopped the batch with `message`: it reads the
  /// message, the whole row in the error colours.
  void FailRowInHand(const QString& message);
  /// The row a batch is trying, or -1.
  int RowInHand() const { return rowInHand_; }

  static QString WrittenText() { return QStringLiteral("written"); }
  static QString NotTriedText() { return QStringLiteral("not tried"); }
  static QString InProgressText() { return QStringLiteral("in progress"); }
  /// Dark red on pale red: readable in a light and in a dark theme alike,
  /// as both are set.
  static QColor ErrorTextColour() { return {0xA4, 0x26, 0x2C}; }
  static QColor ErrorBackground() { return {0xFD, 0xE7, 0xE9}; }

 private:
  void SetResult(int row, const QString& text);
  /// Colours every cell of `row` as an error, or back as the grid's own.
  void MarkRow(int row, bool failed);

  QTableWidget& grid_;
  int column_;
  int rowInHand_ = -1;
};

}  // namespace kestrum
