// Starts the program: the application, the main window, the event loop.
// Files named on the command line (as the desktop's "Open with" names them)
// are opened as if chosen in the open dialog.
#include <QApplication>

#include "app/dialog_settings_keeper.h"
#include "core/base/platform.h"
#include "ui/main_window.h"
#include "ui/path_parts.h"
#include "ui/qt_dialogs.h"

int main(int argc, char* argv[]) {
  // Outlives the application, and with it every dialog.
  const kestrum::DialogSettingsKeeper dialogSettings;
  QApplication application(argc, argv);
  // Lets the desktop match the window to kestrum.desktop and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("kestrum"));
  kestrum::platform::PrepareProcess();
  kestrum::QtDialogs dialogs;
  kestrum::MainWindow window(dialogs);
  window.show();
  // Qt has taken its own options out of the arguments by now.
  const QStringList files = QCoreApplication::arguments().mid(1);
  if (!files.isEmpty()) window.OpenFiles(kestrum::FullPaths(files));
  return application.exec();
}
