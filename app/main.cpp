// Starts the program: the application, the main window, the event loop.
#include <QApplication>

#include "core/platform.h"
#include "ui/mainKestrum.h"
#include "ui/qt_dialogs.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  // Lets the desktop match the window to kestrum.desktop and its icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("kestrum"));
  kestrum::platform::PrepareProcess();
  kestrum::QtDialogs dialogs;
  kestrum::TformCondense formCondense(dialogs);
  formCondense.show();
  return application.exec();
}
