#include "ui/qt_dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <memory>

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

// The name Qt's own dialog makes of `name` when `filter` ("Text (*.txt)")
// is chosen: its last suffix replaced by that of the filter's pattern.
QString WithSuffixOf(const QString& name, const QString& filter) {
  const QString pattern = filter.section(u'(', -1).chopped(1).section(u' ', 0, 0);
  const QString wanted = QFileInfo(pattern).suffix();
  const QString suffix = QFileInfo(name).suffix();
  if (wanted.isEmpty() || suffix.isEmpty() || wanted.contains(u'*')) return name;
  return name.chopped(suffix.size()) + wanted;
}

// Renames the typed name by `dialog.nameForFilter` whenever the user
// chooses a filter. Qt's own dialog has by then swapped the name's last
// suffix (".chapters.txt" would become ".chapters.md", or ".*" for all
// files), so the name is taken as it was before, unless the user has typed
// another since.
void RenameOnFilterChange(QFileDialog& fileDialog, const FileDialogState& dialog) {
  auto named = std::make_shared<QString>(dialog.fileName);
  auto shownIndex = std::make_shared<qsizetype>(dialog.filterIndex);
  QObject::connect(&fileDialog, &QFileDialog::filterSelected, &fileDialog,
                   [&fileDialog, &dialog, named, shownIndex](const QString& filter) {
                     const qsizetype index = NameFilters(dialog.filter).indexOf(filter);
                     const QStringList selected = fileDialog.selectedFiles();
                     // The system's dialog reports its first filter as it
                     // opens, before a name is typed: nothing was chosen.
                     if (index < 0 || index == *shownIndex || selected.isEmpty()) return;
                     *shownIndex = index;
                     const QString typed = QFileInfo(selected.constFirst()).fileName();
                     if (QFileInfo(typed).suffix().isEmpty()) return;
                     // On Windows Qt swaps in "*" itself for "All files (*.*)".
                     const bool swapped = typed == WithSuffixOf(*named, filter) ||
                                          QFileInfo(typed).suffix().contains(u'*');
                     const QString base = swapped ? *named : typed;
                     *named = dialog.nameForFilter(static_cast<int>(index), base);
                     fileDialog.selectFile(*named);
                   });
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
  if (dialog.nameForFilter) RenameOnFilterChange(fileDialog, dialog);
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
