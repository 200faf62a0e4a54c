/*
 * Turns a picture's index into an icon from the SVG files in the program's resources, making a new
 * QIcon at each call.
 */
#include "ui/image_list.h"

namespace kestrum {

QIcon Picture(ImageIndex index) {
  switch (index) {
    case ImageIndex::kExitSign:
      return QIcon(QStringLiteral(":/pictures/exit.svg"));
    case ImageIndex::kOpenFolder:
      return QIcon(QStringLiteral(":/pictures/open.svg"));
    case ImageIndex::kSaveDisk:
      return QIcon(QStringLiteral(":/pictures/save.svg"));
    case ImageIndex::kDocuments:
      return QIcon(QStringLiteral(":/pictures/documents.svg"));
    case ImageIndex::kNotebook:
      return QIcon(QStringLiteral(":/pictures/notebook.svg"));
    case ImageIndex::kImportExport:
      return QIcon(QStringLiteral(":/pictures/import_export.svg"));
    case ImageIndex::kTimeline:
      return QIcon(QStringLiteral(":/pictures/timeline.svg"));
  }
  // Reached only by a number that is no enumerator, such as 3 cast to ImageIndex; the null icon
  // draws nothing.
  return {};
}

}  // namespace kestrum
