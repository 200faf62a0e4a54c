// Qt's file dialogs keep their last folder and view in the user's settings
// (on Windows the registry, HKCU\Software\QtProject), and Qt has no way to
// turn that off. So that the program, a portable one too, leaves nothing
// behind, the keeper puts those settings back as it found them.
#pragma once

#include <QVariantMap>

namespace kestrum {

class DialogSettingsKeeper {
 public:
  /// Notes the settings Qt's dialogs find now.
  DialogSettingsKeeper();
  /// Puts them back: the values as they were, or, where there were none,
  /// no settings of Qt's at all.
  ~DialogSettingsKeeper();

  DialogSettingsKeeper(const DialogSettingsKeeper&) = delete;
  DialogSettingsKeeper& operator=(const DialogSettingsKeeper&) = delete;

 private:
  bool existed_;
  QVariantMap values_;
};

}  // namespace kestrum
