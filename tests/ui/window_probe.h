// Reads and drives the window's controls by their names, as a user sees them.
#pragma once

#include <QAction>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTableWidget>

#include "ui/main_window.h"
#include "ui/memo.h"
#include "ui/number_box.h"

class WindowProbe {
 public:
  explicit WindowProbe(kestrum::MainWindow& window) : window_(window) {}

  template <typename T>
  T* Find(const QString& name) const {
    T* child = window_.findChild<T*>(name);
    if (child == nullptr) qFatal("no control named %s", qPrintable(name));
    return child;
  }
  QAction* Action(const QString& name) const { return Find<QAction>(name); }
  bool Enabled(const QString& action) const { return Action(action)->isEnabled(); }
  void Trigger(const QString& action) const { Action(action)->trigger(); }
  /// The text a memo shows; Memo1 is a plain editor, the other two are Memos.
  QString Memo(const QString& name) const {
    if (auto* memo = qobject_cast<kestrum::Memo*>(Find<QPlainTextEdit>(name))) return memo->Text();
    return Find<QPlainTextEdit>(name)->toPlainText();
  }
  QString Label(const QString& name) const { return Find<QLabel>(name)->text(); }
  QString CurrentTab() const { return Find<QTabWidget>("tcData")->currentWidget()->objectName(); }
  QTableWidget* Grid() const { return Find<QTableWidget>("sgFiles"); }
  kestrum::NumberBox* Threshold() const { return Find<kestrum::NumberBox>("nbDrempel"); }

  /// The texts of one grid row, empty cells included.
  QStringList Row(int row) const {
    QStringList texts;
    for (int column = 0; column < Grid()->columnCount(); ++column) {
      const QTableWidgetItem* item = Grid()->item(row, column);
      texts.append(item == nullptr ? QString() : item->text());
    }
    return texts;
  }

 private:
  kestrum::MainWindow& window_;
};
