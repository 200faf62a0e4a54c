#include "ui/qt_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>

namespace kestrum {

namespace {

void ApplyFilters(QFileDialog& fileDialog, const FileDialogState& dialog) {
  const QStringList filters = NameFilters(dialog.filter);
  fileDialog.setNameFilters(filters);
  if (dialog.filterIndex >= 0 && dialog.filterIndex < filters.size()) {
    fileDialog.selectNameFilter(filters[dialog.filterIndex]);
  }
}

void RememberFilter(const QFileDialog& fileDialog, FileDialogState& dialog) {
  const qsizetype used = NameFilters(dialog.filter).indexOf(fileDialog.selectedNameFilter());
  if (used >= 0) dialog.filterIndex = static_cast<int>(used);
}

}  // namespace

QStringList QtDialogs::OpenFiles(QWidget* parent, FileDialogState& dialog) {
  QFileDialog fileDialog(parent);
  fileDialog.setAcceptMode(QFileDialog::AcceptOpen);
  fileDialog.setFileMode(QFileDialog::ExistingFiles);
  ApplyFilters(fileDialog, dialog);
  if (!dialog.fileName.isEmpty()) fileDialog.selectFile(dialog.fileName);
  if (fileDialog.exec() != QDialog::Accepted) return {};
  RememberFilter(fileDialog, dialog);
  QStringList files = fileDialog.selectedFiles();
  for (QString& file : files) file = QDir::toNativeSeparators(file);
  return files;
}

std::optional<QString> QtDialogs::SaveFile(QWidget* parent, FileDialogState& dialog) {
  QFileDialog fileDialog(parent);
  fileDialog.setAcceptMode(QFileDialog::AcceptSave);
  fileDialog.setFileMode(QFileDialog::AnyFile);
  fileDialog.setOption(QFileDialog::DontConfirmOverwrite);
  ApplyFilters(fileDialog, dialog);
  if (!dialog.initialDir.isEmpty() && QDir(dialog.initialDir).exists()) {
    fileDialog.setDirectory(dialog.initialDir);
  }
  fileDialog.selectFile(dialog.fileName);
  if (fileDialog.exec() != QDialog::Accepted || fileDialog.selectedFiles().isEmpty()) {
    return std::nullopt;
  }
  RememberFilter(fileDialog, dialog);
  return QDir::toNativeSeparators(fileDialog.selectedFiles().constFirst());
}

void QtDialogs::ShowError(QWidget* parent, const QString& text, const QString& informativeText) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text, QMessageBox::Ok, parent);
  // A quoted piece of a file such as "<i>" must not turn either text into
  // markup. The box passes its text format on to the label of the message
  // only, so the informative text's label is found and told itself.
  box.setTextFormat(Qt::PlainText);
  box.setInformativeText(informativeText);
  for (QLabel* label : box.findChildren<QLabel*>()) {
    if (!informativeText.isEmpty() && label->text() == informativeText) {
      label->setTextFormat(Qt::PlainText);
    }
  }
  box.exec();
}

QStringList NameFilters(const QString& filter) {
  const QStringList parts = filter.split(u'|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString pattern = parts[i + 1];
#ifndef Q_OS_WIN
    if (pattern == u"*.*") pattern = QStringLiteral("*");
#endif
    filters.append(parts[i] + QStringLiteral(" (") + pattern + u')');
  }
  return filters;
}

}  // namespace kestrum
