// The window's image list: its pictures by the index each control uses.
#pragma once

#include <QIcon>

namespace kestrum {

enum class ImageIndex {
  kExitSign = 0,
  kOpenFolder = 1,
  kSaveDisk = 2,
  kDocuments = 7,
  kNotebook = 14,
  kImportExport = 22,
  kTimeline = 23,
};

/// The picture at `index` of the image list.
QIcon Picture(ImageIndex index);

}  // namespace kestrum
