// The program's one window: its controls, the state it keeps for the
// program's whole life, and the Open, Condense and Save commands that drive
// the core.
//
// Every command runs synchronously through Run(), the one place where errors
// are caught: the command ends and the error display shows the message; what
// the command had done before stays done.
#pragma once

#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/output/output_format.h"
#include "core/run/condense_run.h"
#include "core/source/encoding.h"
#include "core/source/line_list.h"
#include "core/timeline/timeline.h"
#include "ui/dialogs.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QTabWidget;
class QTableWidget;
class QToolBar;

namespace kestrum {

class BatchResults;
class Memo;
class NumberBox;
class ReadingSettings;
class OverwriteGuard;
class TimelineView;

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  /// Builds the window in its initial state; `dialogs` answers every modal
  /// question and must outlive the window. Errors here are not caught.
  explicit MainWindow(Dialogs& dialogs, QWidget* parent = nullptr);
  ~MainWindow() override;

  /// Opens `files` (full paths) as if chosen in the open dialog; an error
  /// shows in the error display and the window stays as Open leaves it.
  void OpenFiles(const QStringList& files);

  /// Pieces of its sources (blocks, events, lines) that the last Condense
  /// skipped, in whatever format they were read.
  std::int64_t SkippedBlocks() const { return skippedBlocks_; }

  /// Places that the last Condense mended with Repair ticked.
  std::int64_t RepairedLines() const { return repairedLines_; }

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  /// Dropped files are opened as if chosen in the open dialog.
  void dropEvent(QDropEvent* event) override;

 private:
  QWidget* CreateMenuBar();
  QWidget* CreateSettings();
  QAction* CreateTextOptions();
  QWidget* CreateTabs();
  QWidget* CreateStatusPanel();
  void SetTabOrder();

  void ShowStartState();
  void SizeFileColumns();
  void ApplyWordWrap();
  /// A setting that changes the result was changed: the status no longer
  /// speaks of what was condensed or saved before.
  void ForgetResultStatus();
  void ApplyEncoding();
  void ApplyRepair();
  /// How many files Open chose last.
  int FileCount() const { return static_cast<int>(chosenPaths_.Count()); }
  /// Reads the one file shown again, as the settings now say.
  void ReloadShown();
  /// The encoding chosen under Encoding; null for "Automatic".
  const Encoding* ChosenEncoding() const;
  void ExitCommand();
  void OpenCommand();
  void CondenseCommand();
  void SaveCommand();
  void CopyCommand();
  /// Enables or disables the commands that take the result shown.
  void EnableResultCommands(bool enabled);
  /// Writes the result shown into `output` in `format`.
  void WriteShownResult(OutputFormat format, ByteOutput& output);

  void EmptyLoaded();
  void OpenChosenFiles(const QStringList& files);
  /// Reads the one file chosen into the Original tab.
  void LoadShownFile();
  void FillFilesGrid();
  /// Names the file, or the number of files, Open chose in the status panel.
  void ShowOpened();
  void CondenseSingle();
  void CondenseBatch();
  /// The merge the settings ask for, written in `format`.
  RunSettings ChosenSettings(OutputFormat format) const;
  /// Adds what `merge` skipped, mended and warns of to the status, and draws
  /// the merge kept last on the Timeline tab.
  void ShowMerge(const SourceMerge& merge);
  /// Keeps what `merge` skipped, mended or read wrongly for the tooltip.
  void AddNotes(const SourceMerge& merge);
  /// The Condensed tab, scrolled to block `number`.
  void ShowCondensedBlock(std::int32_t number);
  QString BoundaryText() const;
  /// The format a batch writes, as "Write as" says.
  OutputFormat WriteAsFormat() const;
  void SetCell(int row, int column, const QString& text);

  /// Runs `command`; an error it raises ends it and is shown in the error display.
  void Run(const std::function<void()>& command);

  Dialogs& dialogs_;

  QAction* exitAction_ = nullptr;
  QAction* openAction_ = nullptr;
  QAction* condenseAction_ = nullptr;
  QAction* saveAction_ = nullptr;
  QAction* copyAction_ = nullptr;
  QAction* textAction_ = nullptr;
  QToolBar* menuBar_ = nullptr;
  QPlainTextEdit* settingsHelp_ = nullptr;
  NumberBox* thresholdBox_ = nullptr;
  QCheckBox* wordWrapCheck_ = nullptr;
  QComboBox* frameRateList_ = nullptr;
  QComboBox* writeAsList_ = nullptr;
  QComboBox* encodingList_ = nullptr;
  QCheckBox* skipSilencesCheck_ = nullptr;
  QCheckBox* repairCheck_ = nullptr;
  ReadingSettings* readingSettings_ = nullptr;
  QTabWidget* views_ = nullptr;
  QWidget* filesTab_ = nullptr;
  QWidget* originalTab_ = nullptr;
  QWidget* condensedTab_ = nullptr;
  QWidget* timelineTab_ = nullptr;
  QTableWidget* filesGrid_ = nullptr;
  std::unique_ptr<BatchResults> batchResults_;
  Memo* originalText_ = nullptr;
  Memo* condensedText_ = nullptr;
  TimelineView* timelineView_ = nullptr;
  QLabel* boundaryLabel_ = nullptr;
  QLabel* openedLabel_ = nullptr;  // the file or the number of files Open chose last
  QLabel* savedLabel_ = nullptr;
  QLabel* resultLabel_ = nullptr;  // what the last Open or Condense came to

  LineList chosenPaths_;    // the full paths of the files Open chose last
  LineList originalLines_;  // the file read last, as the Original tab shows it
  // The blocks of the file shown, until Save writes them, and the timeline
  // of the last file condensed, drawn on the Timeline tab.
  Condensed condensed_;
  // What the result shown was made with: Save and Copy write it so, whatever
  // the settings say since.
  RunSettings condensedSettings_;
  std::string sourcePath_;  // the file read last
  std::string outputPath_;  // the file written or proposed last
  FileDialogState openDialog_;
  FileDialogState saveDialog_;
  std::int64_t skippedBlocks_ = 0;
  std::int64_t repairedLines_ = 0;
  // The result label's tooltip: what the last Condense skipped, mended or
  // read wrongly, a line each, the first kShownNotes.
  QStringList notes_;
  QStringList warnings_;    // what the readers of the last Condense warned of, each once
  RunLibraries libraries_;  // what each run reads through
};

}  // namespace kestrum
