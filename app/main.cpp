// Starts the program: the application, the main window, the event loop.
// Files named on the command line (as the desktop's "Open with" names them)
// are opened as if chosen in the open dialog.
#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include "core/base/platform.h"
#include "ui/main_window.h"
#include "ui/path_parts.h"
#include "ui/qt_dialogs.h"

int main(int argc, char* argv[]) {
  // Qt's file dialogs keep their last folder in the user's settings (on
  // Windows, the registry). They keep it for this run alone, in a folder
  // removed at the end, so that the program, a portable one too, leaves
  // nothing behind.
  const QTemporaryDir runSettings;
  if (runSettings.isValid()) {
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, runSettings.path());
  }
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
