// The window's seam to everything modal: the file dialogs and the error box.
// The program passes QtDialogs; tests pass a double that answers at once.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace kestrum {

/// What a file dialog starts with, and what it remembers between uses.
struct FileDialogState {
  /// Caption and pattern pairs separated by "|": "SRT-file|*.srt|All files|*.*".
  QString filter;
  /// The filter preselected next time: the first at first use, then the last used.
  int filterIndex = 0;
  /// Folder to open in (used when it exists); empty lets the dialog choose.
  QString initialDir;
  /// The file name proposed in the dialog.
  QString fileName;
  /// For a save dialog: the name that choosing the filter at `index` makes
  /// of the name typed so far; unset leaves the name alone.
  std::function<QString(int index, const QString& fileName)> nameForFilter;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  /// Lets the user choose one or more files to open; returns their full paths
  /// in the dialog's order, or nothing when cancelled. On success `dialog`
  /// remembers the filter used; on cancel it is left as it was.
  virtual QStringList OpenFiles(QWidget* parent, FileDialogState& dialog) = 0;

  /// Lets the user choose a file to save to, without an overwrite question and
  /// without adding an extension; nothing when cancelled. On success
  /// `dialog.filterIndex` is the filter chosen, which the next use
  /// preselects; choosing a filter renames the typed name by nameForFilter.
  virtual std::optional<QString> SaveFile(QWidget* parent, FileDialogState& dialog) = 0;

  /// The standard error display: a modal box captioned "Error" with the stop
  /// icon and one OK button, showing `text` as given and, when not empty,
  /// `informativeText` in smaller type under it. Both are plain text.
  virtual void ShowError(QWidget* parent, const QString& text, const QString& informativeText) = 0;
};

}  // namespace kestrum
