// Saves a picture of the X display's root window, or of a part of it, as PNG:
// screen_grab FILE [X Y WIDTH HEIGHT]. The Xvfb runs use it so that they
// need nothing beyond Qt for their screenshots. With --find COLOUR instead of
// FILE it prints "X Y", on the screen, of the first pixel of that colour
// ("#rrggbb") in the area, reading down each column from the left (or the
// right with --find-last), and fails when there is none: how a run finds
// what to click in a picture.
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>

namespace {

int Find(const QImage& image, QRgb colour, bool last, int left, int top) {
  for (int i = 0; i < image.width(); ++i) {
    const int x = last ? image.width() - 1 - i : i;
    for (int y = 0; y < image.height(); ++y) {
      if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) {
        QTextStream(stdout) << left + x << ' ' << top + y << '\n';
        return 0;
      }
    }
  }
  return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  QGuiApplication application(argc, argv);
  QStringList args = application.arguments();
  const bool find = args.size() > 2 && args[1].startsWith(QStringLiteral("--find"));
  const bool last = find && args[1] == QStringLiteral("--find-last");
  if (find) args.removeAt(1);
  if (args.size() != 2 && args.size() != 6) {
    QTextStream(stderr) << "usage: screen_grab [--find|--find-last COLOUR | FILE] "
                           "[X Y WIDTH HEIGHT]\n";
    return 2;
  }
  int area[4] = {0, 0, -1, -1};
  for (int i = 0; i < 4 && args.size() == 6; ++i) area[i] = args[i + 2].toInt();
  const QPixmap picture =
      application.primaryScreen()->grabWindow(0, area[0], area[1], area[2], area[3]);
  if (find) {
    return Find(picture.toImage(), QColor::fromString(args[1]).rgb(), last, area[0], area[1]);
  }
  return picture.save(args[1], "PNG") ? 0 : 1;
}
