// Saves a picture of the X display's root window, or of a part of it, as PNG:
// screen_grab FILE [X Y WIDTH HEIGHT]. The Xvfb runs use it so that they
// need nothing beyond Qt for their screenshots.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>

int main(int argc, char* argv[]) {
  QGuiApplication application(argc, argv);
  const QStringList args = application.arguments();
  if (args.size() != 2 && args.size() != 6) {
    QTextStream(stderr) << "usage: screen_grab FILE [X Y WIDTH HEIGHT]\n";
    return 2;
  }
  int area[4] = {0, 0, -1, -1};
  for (int i = 0; i < 4 && args.size() == 6; ++i) area[i] = args[i + 2].toInt();
  const QPixmap picture =
      application.primaryScreen()->grabWindow(0, area[0], area[1], area[2], area[3]);
  return picture.save(args[1], "PNG") ? 0 : 1;
}
