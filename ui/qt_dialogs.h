// The real dialogs: Qt's file dialogs (native where the platform has them)
// and a QMessageBox for errors.
#pragma once

#include "ui/dialogs.h"

namespace kestrum {

class QtDialogs : public Dialogs {
 public:
  QStringList OpenFiles(QWidget* parent, FileDialogState& dialog) override;
  std::optional<QString> SaveFile(QWidget* parent, FileDialogState& dialog) override;
  void ShowError(QWidget* parent, const QString& text, const QString& informativeText) override;
};

/// Qt's name filters for a "caption|pattern|caption|pattern" filter, e.g.
/// "SRT-file (*.srt)". Where "*.*" would miss names without a dot it becomes "*".
QStringList NameFilters(const QString& filter);

}  // namespace kestrum
