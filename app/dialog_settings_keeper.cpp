/*
 * Takes a snapshot of one settings group when the object is built and restores it when the object
 * is destroyed, so it has to live longer than any dialog. Whether the store exists is noted before
 * it is opened, and that flag picks the way back: delete the whole store, or rewrite the one
 * group.
 */
#include "app/dialog_settings_keeper.h"

#include <QFile>
#include <QSettings>

#ifdef _WIN32
#include <windows.h>
#endif

namespace kestrum {
namespace {

// Where Qt's dialogs keep their settings.
QSettings QtSettings() { return {QSettings::UserScope, QStringLiteral("QtProject")}; }
const QString kDialogGroup = QStringLiteral("FileDialog");

#ifdef _WIN32
const wchar_t* const kQtKey = L"Software\\QtProject";

bool QtSettingsExist() {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kQtKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

void RemoveQtSettings() { RegDeleteTreeW(HKEY_CURRENT_USER, kQtKey); }
#else
bool QtSettingsExist() { return QFile::exists(QtSettings().fileName()); }

void RemoveQtSettings() { QFile::remove(QtSettings().fileName()); }
#endif

}  // namespace

DialogSettingsKeeper::DialogSettingsKeeper() : existed_(QtSettingsExist()) {
  QSettings settings = QtSettings();
  settings.beginGroup(kDialogGroup);
  for (const QString& key : settings.allKeys()) values_.insert(key, settings.value(key));
}

DialogSettingsKeeper::~DialogSettingsKeeper() {
  if (!existed_) {
    RemoveQtSettings();
    return;
  }
  QSettings settings = QtSettings();
  settings.beginGroup(kDialogGroup);
  // Empties the whole group first, so that keys a dialog added since the snapshot do not stay
  // beside the restored ones.
  settings.remove(QString());
  for (auto value = values_.cbegin(); value != values_.cend(); ++value) {
    settings.setValue(value.key(), value.value());
  }
}

}  // namespace kestrum
