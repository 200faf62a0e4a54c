// Times the window's single-file path on a real file: Open (load and fill
// the Original memo) and Condense (merge and fill the Condensed memo),
// driven through the menu actions as a user would.
//
//   QT_QPA_PLATFORM=offscreen window_bench FILE [THRESHOLD [SAVE_AS]]
//
// Prints "open <s> condense <s> total <s> lines <n>" on one line. With
// SAVE_AS, it then saves the result there through Save, untimed, so that
// the window's output can be compared with the command line's.
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/memo.h"
#include "ui/number_box.h"

namespace {

// Answers the open dialog with the file under test; any error is fatal.
class ScriptedDialogs : public kestrum::Dialogs {
 public:
  ScriptedDialogs(QString file, QString saveAs)
      : file_(std::move(file)), saveAs_(std::move(saveAs)) {}
  QStringList OpenFiles(QWidget*, kestrum::FileDialogState&) override { return {file_}; }
  std::optional<QString> SaveFile(QWidget*, kestrum::FileDialogState&) override { return saveAs_; }
  void ShowError(QWidget*, const QString& text, const QString& informativeText) override {
    std::fprintf(stderr, "window_bench: %s %s\n", qPrintable(text), qPrintable(informativeText));
    std::exit(1);
  }

 private:
  QString file_;
  QString saveAs_;
};

double Seconds(QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e9; }

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: window_bench FILE [THRESHOLD [SAVE_AS]]\n");
    return 2;
  }
  ScriptedDialogs dialogs(QString::fromLocal8Bit(argv[1]),
                          argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
  kestrum::MainWindow window(dialogs);
  window.show();
  if (argc > 2) window.findChild<kestrum::NumberBox*>("nbDrempel")->SetValue(std::atoi(argv[2]));
  QElapsedTimer timer;
  timer.start();
  window.findChild<QAction*>("miOpen")->trigger();
  double open = Seconds(timer);
  timer.restart();
  window.findChild<QAction*>("miCondense")->trigger();
  double condense = Seconds(timer);
  auto* condensed = window.findChild<kestrum::Memo*>("meCondensed");
  std::printf("open %.3f condense %.3f total %.3f lines %lld\n", open, condense, open + condense,
              static_cast<long long>(condensed->LineCount()));
  if (argc > 3) window.findChild<QAction*>("miSave")->trigger();
  return 0;
}
