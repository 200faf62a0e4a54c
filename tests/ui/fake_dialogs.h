// A stand-in for the window's dialogs: answers queued by the test, and a
// record of what the window asked and showed.
#pragma once

#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "ui/dialogs.h"

class FakeDialogs : public kestrum::Dialogs {
 public:
  /// The next open dialog returns `files`; no files means the user cancels.
  void AnswerOpen(QStringList files, std::optional<int> filterUsed = std::nullopt) {
    openAnswers_.emplace_back(std::move(files), filterUsed);
  }
  /// The next save dialog returns `file`; nothing means the user cancels.
  void AnswerSave(std::optional<QString> file, std::optional<int> filterUsed = std::nullopt) {
    saveAnswers_.emplace_back(std::move(file), filterUsed);
  }

  /// How each dialog looked when it was shown, in order.
  std::vector<kestrum::FileDialogState> openShown;
  std::vector<kestrum::FileDialogState> saveShown;
  /// Every text the error display showed, in order.
  QStringList errors;
  /// The informative text shown under each of them (empty for none).
  QStringList errorDetails;

  QStringList OpenFiles(QWidget*, kestrum::FileDialogState& dialog) override {
    openShown.push_back(dialog);
    if (openAnswers_.empty()) return {};
    auto [files, filterUsed] = openAnswers_.front();
    openAnswers_.pop_front();
    if (!files.isEmpty() && filterUsed) dialog.filterIndex = *filterUsed;
    return files;
  }

  std::optional<QString> SaveFile(QWidget*, kestrum::FileDialogState& dialog) override {
    saveShown.push_back(dialog);
    if (saveAnswers_.empty()) return std::nullopt;
    auto [file, filterUsed] = saveAnswers_.front();
    saveAnswers_.pop_front();
    if (file && filterUsed) dialog.filterIndex = *filterUsed;
    return file;
  }

  void ShowError(QWidget*, const QString& text, const QString& informativeText) override {
    errors.append(text);
    errorDetails.append(informativeText);
  }

 private:
  std::deque<std::pair<QStringList, std::optional<int>>> openAnswers_;
  std::deque<std::pair<std::optional<QString>, std::optional<int>>> saveAnswers_;
};
