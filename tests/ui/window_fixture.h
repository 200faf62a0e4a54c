// The window under test with everything around it: a fresh temporary folder,
// stand-in dialogs and a probe, made anew for every test function.
#pragma once

#include <QTest>
#include <memory>

#include "fake_dialogs.h"
#include "srt_files.h"
#include "support/temp_dir.h"
#include "ui/main_window.h"
#include "window_probe.h"

class WindowFixture {
 protected:
  /// For the test class's init() slot.
  void SetUpWindow() {
    dir_ = std::make_unique<kestrum::testing::TempDir>();
    dialogs_ = std::make_unique<FakeDialogs>();
    window_ = std::make_unique<kestrum::MainWindow>(*dialogs_);
    probe_ = std::make_unique<WindowProbe>(*window_);
  }

  /// For the test class's cleanup() slot.
  void TearDownWindow() {
    probe_.reset();
    window_.reset();
    dialogs_.reset();
    dir_.reset();
  }

  /// Shows the window with the keyboard in it; false when it never got it.
  [[nodiscard]] bool ShowActive() const {
    window_->show();
    window_->activateWindow();
    return QTest::qWaitForWindowActive(window_.get());
  }

  const kestrum::testing::TempDir& Dir() const { return *dir_; }

  std::unique_ptr<kestrum::testing::TempDir> dir_;
  std::unique_ptr<FakeDialogs> dialogs_;
  std::unique_ptr<kestrum::MainWindow> window_;
  std::unique_ptr<WindowProbe> probe_;
};
