#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "core/base/errors.h"
#include "core/base/platform.h"
#include "core/base/unicode.h"
#include "core/condense/source_format.h"
#include "core/output/output_name.h"
#include "core/output/writer_factory.h"
#include "core/run/condense_run.h"
#include "detector/detector.h"
#include "ui/batch_results.h"
#include "ui/caption_margin_style.h"
#include "ui/error_text.h"
#include "ui/header_bar.h"
#include "ui/image_list.h"
#include "ui/memo.h"
#include "ui/number_box.h"
#include "ui/output_choice.h"
#include "ui/path_parts.h"
#include "ui/reading_settings.h"
#include "ui/rounding.h"
#include "ui/source_choice.h"
#include "ui/status_text.h"
#include "ui/timeline_view.h"
#include "xml/xml_parser.h"

namespace kestrum {

namespace {

constexpr QSize kClientSize(1138, 480);
constexpr QSize kIconSize(16, 16);
constexpr int kMenuBarHeight = 24;
constexpr int kMenuBarBottomMargin = 5;
constexpr int kSettingsWidth = 209;
constexpr int kStatusHeight = 29;
constexpr int kBoundaryLabelWidth = 204;
// In the settings box and the status panel each control keeps this margin on
// every side, and the word-wrap switch 20 above it instead.
constexpr int kControlMargin = 5;
constexpr int kWordWrapTopMargin = 20;
constexpr int kSettingsControlWidth = kSettingsWidth - 2 * kControlMargin;
constexpr int kHelpHeight = 40;
constexpr int kTextOptionsWidth = 240;
constexpr int kNumberBoxHeight = 22;

enum GridColumn {
  kNumberColumn,
  kCuesColumn,
  kOriginalColumn,
  kBlocksColumn,
  kCreatedColumn,
  kEncodingColumn,
  kResultColumn
};
constexpr int kGridRows = 100;
constexpr int kGridColumnWidths[] = {73, 50, 300, 50, 300, 150, 150};
// The encoding list's entries before the encodings themselves.
constexpr int kUtf8Entry = 0;
constexpr int kAutomaticEntry = 1;
// Qt lays the window out only when it is shown, after the creation handler;
// the file columns are shared out from the grid's width at the window's
// starting size, after the other columns have theirs.
constexpr int kGridDesignWidth = kClientSize.width() - kSettingsWidth;
// Each file column gets a little less than its half of the spare width:
// room for the grid's lines, frame and scroll bar.
constexpr int kFileColumnTrim = 5;
// The widest the opened file's name gets in the status panel.
constexpr int kOpenedLabelWidth = 240;

// As many places as a tooltip shows before it runs off the screen.
constexpr qsizetype kShownNotes = 20;

QAction* CreateAction(const QString& name, const QString& caption, ImageIndex picture,
                      const QKeySequence& shortcut, QWidget* parent) {
  auto* action = new QAction(Picture(picture), caption, parent);
  action->setObjectName(name);
  action->setShortcut(shortcut);
  return action;
}

Memo* CreateMemo(const QString& name, const QString& accessibleName, QWidget* parent) {
  auto* memo = new Memo(parent);
  memo->setObjectName(name);
  memo->setAccessibleName(accessibleName);
  // Tab leaves the memo, so the keyboard can go round the whole window.
  memo->setTabChangesFocus(true);
  // Files dropped anywhere on the window are opened, not pasted as text.
  memo->setAcceptDrops(false);
  memo->viewport()->setAcceptDrops(false);
  return memo;
}

QWidget* CreateTab(const QString& name, const QString& caption, QWidget* content) {
  auto* tab = new QWidget;
  tab->setObjectName(name);
  tab->setAccessibleName(caption);
  auto* layout = new QVBoxLayout(tab);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(content);
  return tab;
}

// "UTF-8" first and chosen: unless told otherwise, a file is read as UTF-8
// and nothing else, so one that is not fails instead of being guessed at;
// "Automatic"; then each encoding this system can read, by its readable name.
void AddEncodingEntries(QComboBox* list) {
  list->addItem(QStringLiteral("UTF-8"));
  list->addItem(QStringLiteral("Automatic"));
  for (const Encoding& encoding : Encodings()) {
    if (&encoding == &Utf8Encoding() || !CanRead(encoding)) continue;
    list->addItem(QString::fromStdString(ReadableName(encoding)),
                  QString::fromUtf8(encoding.name.data(), qsizetype(encoding.name.size())));
  }
  list->setCurrentIndex(kUtf8Entry);
}

// A settings list under its caption, which names it for screen readers and
// gives it its mnemonic.
struct LabelledList {
  QLabel* label;
  QComboBox* list;
};

LabelledList MakeLabelledList(const QString& caption, const char* labelName, const char* listName,
                              QWidget* parent) {
  auto* label = new QLabel(caption, parent);
  label->setObjectName(QString::fromLatin1(labelName));
  auto* list = new QComboBox(parent);
  list->setObjectName(QString::fromLatin1(listName));
  list->setAccessibleName(caption);
  list->setFixedWidth(kSettingsControlWidth);
  label->setBuddy(list);
  return {label, list};
}

QCheckBox* MakeCheckBox(const QString& caption, const char* name, const QString& toolTip,
                        QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setToolTip(toolTip);
  return box;
}

}  // namespace

MainWindow::MainWindow(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent),
      dialogs_(dialogs),
      libraries_{.makeDetector = MakeCharsetDetector, .makeXmlParser = MakeXmlParser} {
  setObjectName(QStringLiteral("formCondense"));
  setWindowTitle(QStringLiteral("Make longer SRT-blocks"));
  setWindowIcon(QIcon(QStringLiteral(":/pictures/kestrum.svg")));
  setAcceptDrops(true);
  openDialog_.filter = OpenFilter();
  saveDialog_.filter = SaveFilter();
  saveDialog_.nameForFilter = [](int index, const QString& fileName) {
    return RenamedFor(fileName, FormatOfSaveFilter(index));
  };

  auto* middle = new QHBoxLayout;
  middle->setContentsMargins(0, 0, 0, 0);
  middle->setSpacing(0);
  middle->addWidget(CreateSettings());
  middle->addWidget(CreateTabs(), 1);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(CreateHeader(this));
  layout->addWidget(CreateMenuBar());
  layout->addSpacing(kMenuBarBottomMargin);
  layout->addLayout(middle, 1);
  layout->addWidget(CreateStatusPanel());

  resize(kClientSize);
  if (const QScreen* screen = this->screen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  SetTabOrder();
  // The keyboard starts where the minutes are typed, not on Exit; the
  // value is selected, so typing replaces it.
  thresholdBox_->setFocus();
  thresholdBox_->selectAll();
  ShowStartState();
}

MainWindow::~MainWindow() = default;

QWidget* MainWindow::CreateMenuBar() {
  exitAction_ = CreateAction(QStringLiteral("miExit"), QStringLiteral("Exit"),
                             ImageIndex::kExitSign, QKeySequence(Qt::CTRL | Qt::Key_Q), this);
  openAction_ = CreateAction(QStringLiteral("miOpen"), QStringLiteral("Open"),
                             ImageIndex::kOpenFolder, QKeySequence(Qt::CTRL | Qt::Key_O), this);
  condenseAction_ =
      CreateAction(QStringLiteral("miCondense"), QStringLiteral("Condense"),
                   ImageIndex::kImportExport, QKeySequence(Qt::CTRL | Qt::Key_R), this);
  saveAction_ = CreateAction(QStringLiteral("miSave"), QStringLiteral("Save"),
                             ImageIndex::kSaveDisk, QKeySequence(Qt::CTRL | Qt::Key_S), this);
  copyAction_ =
      CreateAction(QStringLiteral("miCopy"), QStringLiteral("Copy"), ImageIndex::kDocuments,
                   QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), this);
  copyAction_->setToolTip(QStringLiteral("Copy the result, as Write as says, to the clipboard"));
  condenseAction_->setEnabled(false);
  EnableResultCommands(false);
  connect(exitAction_, &QAction::triggered, this, [this] { Run([this] { ExitCommand(); }); });
  connect(openAction_, &QAction::triggered, this, [this] { Run([this] { OpenCommand(); }); });
  connect(condenseAction_, &QAction::triggered, this,
          [this] { Run([this] { CondenseCommand(); }); });
  connect(saveAction_, &QAction::triggered, this, [this] { Run([this] { SaveCommand(); }); });
  connect(copyAction_, &QAction::triggered, this, [this] { Run([this] { CopyCommand(); }); });

  // A tool bar rather than a QMenuBar: a menu bar shows an item's icon
  // without its caption.
  menuBar_ = new QToolBar(this);
  menuBar_->setObjectName(QStringLiteral("mbCorrector"));
  menuBar_->setFixedHeight(kMenuBarHeight);
  menuBar_->setIconSize(kIconSize);
  menuBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  menuBar_->setMovable(false);
  menuBar_->setFloatable(false);
  menuBar_->setAccessibleName(QStringLiteral("Menu bar"));
  menuBar_->addActions({exitAction_, openAction_, condenseAction_, saveAction_, copyAction_});
  menuBar_->addAction(CreateTextOptions());
  // Tab reaches the buttons and Space presses them; a click leaves the focus
  // where it was, so a value being typed stays in its box.
  for (QAction* action : menuBar_->actions()) {
    menuBar_->widgetForAction(action)->setFocusPolicy(Qt::TabFocus);
  }
  qobject_cast<QToolButton*>(menuBar_->widgetForAction(textAction_))
      ->setPopupMode(QToolButton::InstantPopup);
  return menuBar_;
}

// The settings of the text for reading sit behind a button of their own: the
// Settings column has no room left, and they matter only to those formats.
QAction* MainWindow::CreateTextOptions() {
  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("pmTextOptions"));
  readingSettings_ = new ReadingSettings(kTextOptionsWidth, menu);
  auto* panel = new QWidgetAction(menu);
  panel->setDefaultWidget(readingSettings_);
  menu->addAction(panel);
  textAction_ = new QAction(Picture(ImageIndex::kNotebook), QStringLiteral("Text options"), this);
  textAction_->setObjectName(QStringLiteral("miText"));
  textAction_->setToolTip(QStringLiteral("Paragraphs, repeats and block size of the text"));
  textAction_->setMenu(menu);
  connect(menu, &QMenu::aboutToShow, readingSettings_, &ReadingSettings::FocusFirstWhenShown);
  connect(readingSettings_, &ReadingSettings::Changed, this,
          [this] { Run([this] { ForgetResultStatus(); }); });
  return textAction_;
}

QWidget* MainWindow::CreateSettings() {
  auto* settingsBox = new QGroupBox(QStringLiteral("Settings"), this);
  settingsBox->setObjectName(QStringLiteral("gbSettings"));
  settingsBox->setFixedWidth(kSettingsWidth);
  settingsBox->setStyle(new CaptionMarginStyle(kControlMargin, settingsBox));

  settingsHelp_ = new QPlainTextEdit(
      QStringLiteral("Give the time in minutes of the resulting SRT-blocks."), settingsBox);
  settingsHelp_->setObjectName(QStringLiteral("Memo1"));
  settingsHelp_->setAccessibleName(QStringLiteral("Settings help"));
  // A note to read, never a place to type: the keyboard goes past it, and
  // the number box, which it explains, carries its text for screen readers.
  settingsHelp_->setReadOnly(true);
  settingsHelp_->setFocusPolicy(Qt::NoFocus);
  settingsHelp_->setFixedSize(kSettingsControlWidth, kHelpHeight);
  settingsHelp_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  settingsHelp_->setAcceptDrops(false);
  settingsHelp_->viewport()->setAcceptDrops(false);

  thresholdBox_ =
      new NumberBox(kMinimumThreshold, kMaximumThreshold, kDefaultThreshold, settingsBox);
  thresholdBox_->setObjectName(QStringLiteral("nbDrempel"));
  thresholdBox_->setAccessibleName(QStringLiteral("Minutes per block"));
  thresholdBox_->setAccessibleDescription(settingsHelp_->toPlainText());
  thresholdBox_->setFixedSize(kSettingsControlWidth, kNumberBoxHeight);
  thresholdBox_->setAcceptDrops(false);

  wordWrapCheck_ = new QCheckBox(QStringLiteral(" Select to Word-Wrap"), settingsBox);
  wordWrapCheck_->setObjectName(QStringLiteral("cbWordWrap"));
  connect(wordWrapCheck_, &QCheckBox::toggled, this, [this] { Run([this] { ApplyWordWrap(); }); });

  const LabelledList encoding =
      MakeLabelledList(QStringLiteral("Encoding"), "laEncoding", "cbEncoding", settingsBox);
  encodingList_ = encoding.list;
  AddEncodingEntries(encodingList_);
  connect(encodingList_, &QComboBox::currentIndexChanged, this, [this] {
    Run([this] {
      ForgetResultStatus();
      ApplyEncoding();
    });
  });

  // Not remembered: each start reads files as they are written.
  repairCheck_ = MakeCheckBox(
      QStringLiteral("Repair damaged files"), "cbRepair",
      QStringLiteral("Read SRT files as video players do: a cue starts at a time line, the rest "
                     "is its text, times are read by value. What was mended is told after "
                     "Condense."),
      settingsBox);
  connect(repairCheck_, &QCheckBox::toggled, this, [this] {
    Run([this] {
      ForgetResultStatus();
      ApplyRepair();
    });
  });

  // Read by the next Condense, for sources timed in frames.
  const LabelledList frameRate =
      MakeLabelledList(QStringLiteral("Frame rate"), "laFrameRate", "cbFrameRate", settingsBox);
  frameRateList_ = frameRate.list;
  frameRateList_->addItems(FrameRateCaptions());
  frameRateList_->setToolTip(
      QStringLiteral("The frames a second of MicroDVD subtitles; from the file: the rate the "
                     "file names, else 23.976."));
  connect(frameRateList_, &QComboBox::currentIndexChanged, this,
          [this] { Run([this] { ForgetResultStatus(); }); });

  // What a batch writes; Save asks through its own dialog.
  const LabelledList writeAs =
      MakeLabelledList(QStringLiteral("Write as"), "laWriteAs", "cbWriteAs", settingsBox);
  writeAsList_ = writeAs.list;
  writeAsList_->addItems(WriteAsCaptions());
  connect(writeAsList_, &QComboBox::currentIndexChanged, this,
          [this] { Run([this] { ForgetResultStatus(); }); });

  // Like the minutes, read by the next Condense.
  skipSilencesCheck_ = MakeCheckBox(
      QStringLiteral("Skip silences"), "cbSkipSilences",
      QStringLiteral("Each block ends after the first multiple of the minutes after its first "
                     "cue starts, so a film that starts late or falls silent gets no one-cue "
                     "blocks."),
      settingsBox);
  connect(skipSilencesCheck_, &QCheckBox::toggled, this,
          [this] { Run([this] { ForgetResultStatus(); }); });
  connect(thresholdBox_, &NumberBox::valueChanged, this,
          [this] { Run([this] { ForgetResultStatus(); }); });

  // The group box's own margins already clear its caption. Between two
  // controls lie the margins of both.
  auto* layout = new QVBoxLayout(settingsBox);
  layout->setContentsMargins(kControlMargin, kControlMargin, kControlMargin, kControlMargin);
  layout->setSpacing(0);
  layout->addWidget(settingsHelp_);
  layout->addSpacing(kControlMargin);  // the number box has no top margin
  layout->addWidget(thresholdBox_);
  layout->addSpacing(kControlMargin + kWordWrapTopMargin);
  layout->addWidget(wordWrapCheck_);
  layout->addSpacing(kControlMargin + kControlMargin);
  layout->addWidget(encoding.label);
  layout->addWidget(encodingList_);
  layout->addSpacing(kControlMargin);
  layout->addWidget(repairCheck_);
  layout->addSpacing(kControlMargin + kControlMargin);
  layout->addWidget(frameRate.label);
  layout->addWidget(frameRateList_);
  layout->addSpacing(kControlMargin + kControlMargin);
  layout->addWidget(writeAs.label);
  layout->addWidget(writeAsList_);
  layout->addSpacing(kControlMargin + kControlMargin);
  layout->addWidget(skipSilencesCheck_);
  layout->addStretch();
  return settingsBox;
}

QWidget* MainWindow::CreateTabs() {
  filesGrid_ = new QTableWidget(kGridRows, std::size(kGridColumnWidths));
  filesGrid_->setObjectName(QStringLiteral("sgFiles"));
  filesGrid_->setAccessibleName(QStringLiteral("Files"));
  filesGrid_->setTabKeyNavigation(false);  // arrow keys move between cells; Tab moves on
  filesGrid_->setHorizontalHeaderLabels({QStringLiteral("#Number"), QStringLiteral("#SRT"),
                                         QStringLiteral("Original file"), QStringLiteral("#SRT"),
                                         QStringLiteral("Created file"), QStringLiteral("Encoding"),
                                         QStringLiteral("Result")});
  filesGrid_->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  filesGrid_->horizontalHeader()->setTextElideMode(Qt::ElideNone);
  filesGrid_->verticalHeader()->hide();
  for (int column = 0; column < filesGrid_->columnCount(); ++column) {
    filesGrid_->setColumnWidth(column, kGridColumnWidths[column]);
  }
  batchResults_ = std::make_unique<BatchResults>(*filesGrid_, kResultColumn);
  originalText_ =
      CreateMemo(QStringLiteral("meOriginal"), QStringLiteral("Original subtitles"), nullptr);
  condensedText_ =
      CreateMemo(QStringLiteral("meCondensed"), QStringLiteral("Condensed subtitles"), nullptr);
  filesTab_ = CreateTab(QStringLiteral("tiFiles"), QStringLiteral("Files"), filesGrid_);
  originalTab_ = CreateTab(QStringLiteral("tiOriginal"), QStringLiteral("Original"), originalText_);
  condensedTab_ =
      CreateTab(QStringLiteral("tiCondensed"), QStringLiteral("Condensed"), condensedText_);
  timelineView_ = new TimelineView;
  connect(timelineView_, &TimelineView::blockClicked, this,
          [this](std::int32_t number) { Run([this, number] { ShowCondensedBlock(number); }); });
  timelineTab_ = CreateTab(QStringLiteral("tiTimeline"), QStringLiteral("Timeline"), timelineView_);

  views_ = new QTabWidget(this);
  views_->setObjectName(QStringLiteral("tcData"));
  views_->setAccessibleName(QStringLiteral("Views"));
  views_->tabBar()->setAccessibleName(QStringLiteral("Views"));
  // Its tab bar is the one stop in the Tab order; the widget itself would be a
  // second stop after the page, leading back to the tab bar. Qt hands a
  // widget's focus policy on to its focus proxy, so the bar's comes second.
  views_->setFocusPolicy(Qt::NoFocus);
  views_->tabBar()->setFocusPolicy(Qt::TabFocus);
  views_->setIconSize(kIconSize);
  // Every caption stays whole: the window does not get narrower than the
  // three tabs, so no scroll arrows hide one.
  views_->setUsesScrollButtons(false);
  views_->setElideMode(Qt::ElideNone);
  views_->addTab(filesTab_, Picture(ImageIndex::kDocuments), QStringLiteral("Files"));
  views_->addTab(originalTab_, Picture(ImageIndex::kNotebook), QStringLiteral("Original"));
  views_->addTab(condensedTab_, Picture(ImageIndex::kImportExport), QStringLiteral("Condensed"));
  views_->addTab(timelineTab_, Picture(ImageIndex::kTimeline), QStringLiteral("Timeline"));
  return views_;
}

QWidget* MainWindow::CreateStatusPanel() {
  auto* statusPanel = new QFrame(this);
  statusPanel->setObjectName(QStringLiteral("Panel1"));
  statusPanel->setAccessibleName(QStringLiteral("Status"));
  statusPanel->setFrameShape(QFrame::StyledPanel);
  statusPanel->setFixedHeight(kStatusHeight);
  boundaryLabel_ = new QLabel(statusPanel);
  boundaryLabel_->setObjectName(QStringLiteral("Label1"));
  boundaryLabel_->setFixedWidth(kBoundaryLabelWidth);
  openedLabel_ = new QLabel(statusPanel);
  openedLabel_->setObjectName(QStringLiteral("laOpened"));
  openedLabel_->setAccessibleName(QStringLiteral("Opened"));
  openedLabel_->setMaximumWidth(kOpenedLabelWidth);
  savedLabel_ = new QLabel(statusPanel);
  savedLabel_->setObjectName(QStringLiteral("Label2"));
  resultLabel_ = new QLabel(statusPanel);
  resultLabel_->setObjectName(QStringLiteral("Label3"));
  resultLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  auto* layout = new QHBoxLayout(statusPanel);
  layout->setContentsMargins(kControlMargin, 0, kControlMargin, 0);
  layout->setSpacing(kControlMargin + kControlMargin);
  layout->addWidget(boundaryLabel_);
  layout->addWidget(openedLabel_);
  layout->addWidget(savedLabel_, 1);
  layout->addWidget(resultLabel_);
  return statusPanel;
}

void MainWindow::SetTabOrder() {
  // Top to bottom, left to right; hidden pages and disabled buttons are skipped.
  QWidget* const order[] = {menuBar_->widgetForAction(exitAction_),
                            menuBar_->widgetForAction(openAction_),
                            menuBar_->widgetForAction(condenseAction_),
                            menuBar_->widgetForAction(saveAction_),
                            menuBar_->widgetForAction(copyAction_),
                            menuBar_->widgetForAction(textAction_),
                            thresholdBox_,
                            wordWrapCheck_,
                            encodingList_,
                            repairCheck_,
                            frameRateList_,
                            writeAsList_,
                            skipSilencesCheck_,
                            views_->tabBar(),
                            filesGrid_,
                            originalText_,
                            condensedText_};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void MainWindow::ShowStartState() {
  // The three line lists are members, created empty with the window.
  boundaryLabel_->setText(BoundaryText());
  savedLabel_->setText(QString());
  sourcePath_.clear();
  outputPath_.clear();
  views_->setCurrentWidget(originalTab_);
  SizeFileColumns();
}

void MainWindow::SizeFileColumns() {
  // The file columns keep the widths of the five-column design; Encoding and
  // Result lie beyond them.
  const double spare = kGridDesignWidth - double(filesGrid_->columnWidth(kNumberColumn) +
                                                 filesGrid_->columnWidth(kCuesColumn) +
                                                 filesGrid_->columnWidth(kBlocksColumn));
  const int width = static_cast<int>(RoundHalfEven(spare)) / 2 - kFileColumnTrim;
  filesGrid_->setColumnWidth(kOriginalColumn, width);
  filesGrid_->setColumnWidth(kCreatedColumn, width);
}

void MainWindow::ApplyWordWrap() { condensedText_->SetWordWrap(wordWrapCheck_->isChecked()); }

void MainWindow::ForgetResultStatus() {
  savedLabel_->clear();
  resultLabel_->clear();
  resultLabel_->setToolTip(QString());
}

OutputFormat MainWindow::WriteAsFormat() const {
  return OutputFormats()[static_cast<std::size_t>(std::max(0, writeAsList_->currentIndex()))]
      .format;
}

const Encoding* MainWindow::ChosenEncoding() const {
  if (encodingList_->currentIndex() == kUtf8Entry) return &Utf8Encoding();
  if (encodingList_->currentIndex() == kAutomaticEntry) return nullptr;
  return FindEncoding(encodingList_->currentData().toString().toStdString());
}

// A user who sees mojibake picks another encoding and sees the file read
// in it at once; a batch is read when it is condensed, so its column empties.
void MainWindow::ApplyEncoding() {
  if (FileCount() > 1) {
    for (int row = 0; row < FileCount(); ++row) SetCell(row, kEncodingColumn, QString());
    return;
  }
  ReloadShown();
}

// A file that stopped is read again with or without repairs at once; a
// batch is read when it is condensed.
void MainWindow::ApplyRepair() { ReloadShown(); }

void MainWindow::ReloadShown() {
  if (FileCount() != 1) return;
  EmptyLoaded();
  condenseAction_->setEnabled(false);
  EnableResultCommands(false);
  resultLabel_->clear();
  resultLabel_->setToolTip(QString());
  LoadShownFile();
  condenseAction_->setEnabled(true);
  views_->setCurrentWidget(originalTab_);
}

void MainWindow::ExitCommand() { close(); }

void MainWindow::OpenCommand() {
  const QStringList files = dialogs_.OpenFiles(this, openDialog_);
  if (files.isEmpty()) return;  // cancelled: what was loaded stays loaded
  OpenChosenFiles(files);
}

void MainWindow::OpenFiles(const QStringList& files) {
  Run([this, &files] { OpenChosenFiles(files); });
}

void MainWindow::EmptyLoaded() {
  originalLines_.Clear();
  originalText_->Clear();
  condensedText_->Clear();
  timelineView_->Clear();
  condensed_ = Condensed();
}

void MainWindow::OpenChosenFiles(const QStringList& files) {
  EmptyLoaded();
  // Nothing is loaded until the files are in: should that fail, there is
  // nothing to condense or to save.
  condenseAction_->setEnabled(false);
  EnableResultCommands(false);
  ForgetResultStatus();
  openedLabel_->clear();
  openedLabel_->setToolTip(QString());
  openDialog_.fileName = files.constFirst();
  chosenPaths_.Clear();
  for (const QString& file : files) chosenPaths_.Add(file.toStdString());
  if (FileCount() == 1) {
    LoadShownFile();
    views_->setCurrentWidget(originalTab_);
  } else {
    FillFilesGrid();
    views_->setCurrentWidget(filesTab_);
  }
  ShowOpened();
  condenseAction_->setEnabled(true);
}

void MainWindow::ShowOpened() {
  const QString opened = OpenedText(chosenPaths_);
  openedLabel_->setText(
      openedLabel_->fontMetrics().elidedText(opened, Qt::ElideMiddle, kOpenedLabelWidth));
  openedLabel_->setToolTip(FileCount() == 1 ? QString::fromStdString(sourcePath_) : QString());
}

void MainWindow::LoadShownFile() {
  sourcePath_ = std::string(chosenPaths_[0]);
  CondenseRun run({}, libraries_);
  // The detector also names, for a file that is not UTF-8, what it looks like.
  const Encoding& readAs =
      run.Load({.path = sourcePath_, .bytes = {}}, ChosenEncoding(), originalLines_);
  originalText_->AppendLines(originalLines_);
  // UTF-8 is the default and goes without saying; any other encoding
  // decides what the text looks like, so it is shown.
  if (encodingList_->currentIndex() != kUtf8Entry) {
    resultLabel_->setText(ReadAsText(QString::fromStdString(ReadableName(readAs))));
  }
}

void MainWindow::FillFilesGrid() {
  filesGrid_->setRowCount(static_cast<int>(chosenPaths_.Count()));
  for (int row = 0; row < FileCount(); ++row) {
    const std::string fileName = SplitPath(chosenPaths_[row]).fileName;
    SetCell(row, kNumberColumn, QString::number(row + 1));
    SetCell(row, kCuesColumn, QStringLiteral("0"));
    SetCell(row, kOriginalColumn, QString::fromStdString(fileName));
    SetCell(row, kBlocksColumn, QStringLiteral("0"));
    SetCell(row, kCreatedColumn, QString());  // named once written
    SetCell(row, kEncodingColumn, QString());
  }
  batchResults_->Clear();
}

void MainWindow::CondenseCommand() {
  thresholdBox_->Commit();  // the value being typed is the one the user sees
  skippedBlocks_ = 0;
  repairedLines_ = 0;
  notes_.clear();
  resultLabel_->setToolTip(QString());
  warnings_.clear();
  // Save writes only a whole result of the file shown; until this Condense
  // has made one, there is none.
  EnableResultCommands(false);
  resultLabel_->clear();
  resultLabel_->setToolTip(QString());
  if (FileCount() == 1) {
    CondenseSingle();
  } else {
    CondenseBatch();
  }
}

RunSettings MainWindow::ChosenSettings(OutputFormat format) const {
  return {.encoding = ChosenEncoding(),
          .merge = {.threshold = thresholdBox_->Value(),
                    .skipSilences = skipSilencesCheck_->isChecked(),
                    .maxWords = readingSettings_->MaxWords(),
                    .removeRepeats = readingSettings_->RemoveRepeats()},
          .frameRate = FrameRateOfItem(frameRateList_->currentIndex()),
          .repair = repairCheck_->isChecked(),
          .format = format,
          .pause = readingSettings_->Pause()};
}

void MainWindow::CondenseSingle() {
  boundaryLabel_->setText(BoundaryText());
  CondenseRun run({}, libraries_);
  // The Original tab keeps showing the file as it is, in whatever format.
  const RunSettings settings = ChosenSettings(WriteAsFormat());
  const SourceMerge merge = run.Merge(originalLines_, sourcePath_, settings, condensed_);
  condensedSettings_ = settings;
  ShowMerge(merge);
  condensedText_->Clear();
  condensedText_->AppendLines(condensed_.blocks);
  views_->setCurrentWidget(condensedTab_);
  EnableResultCommands(true);
  const CondenseCounts& counts = merge.counts;
  resultLabel_->setText(WithWarningsText(
      WithRepairedText(
          WithSkippedText(counts.cues == 0 ? NoCuesText(sourcePath_)
                                           : WithReadingText(CountsText(counts), counts, settings),
                          skippedBlocks_),
          repairedLines_),
      warnings_));
  resultLabel_->setToolTip(notes_.join(u'\n'));
}

void MainWindow::CondenseBatch() {
  // Taken before anything is written: no result of the batch may replace one
  // of its sources, or the result of an earlier one.
  std::vector<std::string> sources;
  sources.reserve(static_cast<std::size_t>(FileCount()));
  for (int index = 0; index < FileCount(); ++index) sources.emplace_back(chosenPaths_[index]);
  batchResults_->Begin();
  CondenseRun run(sources, libraries_);
  const RunSettings settings = ChosenSettings(WriteAsFormat());
  for (int index = 0; index < FileCount(); ++index) {
    // Should this file fail, the status already says where the batch stopped,
    // the error box which file it was, and its row why.
    resultLabel_->setText(StoppedText(index, FileCount(), chosenPaths_[index]));
    batchResults_->Start(index);
    sourcePath_ = sources[static_cast<std::size_t>(index)];
    const RunResult result = run.Condense({.path = sourcePath_, .bytes = {}}, settings,
                                          {.path = {}, .stream = nullptr, .kept = &condensed_},
                                          [this, index](const Encoding& readAs) {
                                            // Once the first file is in, the batch is under way.
                                            if (index == 0) boundaryLabel_->setText(BoundaryText());
                                            SetCell(index, kEncodingColumn,
                                                    QString::fromStdString(ReadableName(readAs)));
                                          });
    outputPath_ = result.written;
    // A batch writes its results and shows none but the last one's timeline.
    condensed_.blocks.Clear();
    ShowMerge(result.merge);
    SetCell(index, kCuesColumn, QString::number(result.merge.counts.cues));
    SetCell(index, kBlocksColumn, QString::number(result.merge.counts.blocks));
    SetCell(index, kCreatedColumn, QString::fromStdString(SplitPath(result.written).fileName));
    batchResults_->Written();
  }
  resultLabel_->setText(WithWarningsText(
      WithRepairedText(WithSkippedText(WrittenText(FileCount()), skippedBlocks_), repairedLines_),
      warnings_));
  resultLabel_->setToolTip(notes_.join(u'\n'));
}

void MainWindow::ShowMerge(const SourceMerge& merge) {
  skippedBlocks_ += static_cast<std::int64_t>(merge.skipped.size());
  repairedLines_ += merge.repaired;
  AddNotes(merge);
  // The SRT reading's notes on a file's layout come with their places and
  // go to the tooltip alone, so a file read as always shows the label it
  // always did; the other readers' warnings are said on the label.
  if (merge.places.empty()) {
    for (const ReadWarning& warning : merge.warnings) {
      const QString text = QString::fromStdString(warning.text);
      if (!warnings_.contains(text)) warnings_ << text;
    }
  }
  timelineView_->Show(&condensed_.timeline, QString::fromStdString(FilmName(sourcePath_)));
}

void MainWindow::AddNotes(const SourceMerge& merge) {
  const QString fileName =
      FileCount() > 1 ? QString::fromStdString(SplitPath(sourcePath_).fileName) : QString();
  for (const SkippedBlock& block : merge.skipped) {
    if (notes_.size() < kShownNotes) {
      notes_.append(NoteLine(fileName, block.line, QString::fromStdString(block.reason)));
    }
  }
  for (const ReadWarning& place : merge.places) {
    if (notes_.size() < kShownNotes) {
      notes_.append(NoteLine(fileName, place.line, QString::fromStdString(place.text)));
    }
  }
}

void MainWindow::SaveCommand() {
  outputPath_ = SourceOutputName(sourcePath_, FormatOfSaveFilter(saveDialog_.filterIndex));
  const PathParts proposed = SplitPath(outputPath_);
  saveDialog_.initialDir = QString::fromStdString(proposed.directory);
  saveDialog_.fileName = QString::fromStdString(proposed.fileName);
  const std::optional<QString> chosen = dialogs_.SaveFile(this, saveDialog_);
  if (!chosen) return;
  outputPath_ = chosen->toStdString();
  platform::ReplacingFile file(outputPath_);
  WriteShownResult(FormatOfSaveFilter(saveDialog_.filterIndex), file);
  file.Commit();
  savedLabel_->setText(QStringLiteral("File saved as: ") + QString::fromStdString(outputPath_));
}

void MainWindow::CopyCommand() {
  struct ClipboardBytes : ByteOutput {
    QByteArray bytes;
    void Write(std::string_view more) override {
      bytes.append(more.data(), static_cast<qsizetype>(more.size()));
    }
  } output;
  const OutputFormat format = WriteAsFormat();
  WriteShownResult(format, output);
  // The clipboard holds text, not a file: no byte-order mark to paste.
  const std::string_view mark = InfoOf(format).byteOrderMark;
  if (output.bytes.startsWith(QByteArrayView(mark.data(), static_cast<qsizetype>(mark.size())))) {
    output.bytes.remove(0, static_cast<qsizetype>(mark.size()));
  }
  QApplication::clipboard()->setText(QString::fromUtf8(output.bytes));
}

void MainWindow::WriteShownResult(OutputFormat format, ByteOutput& output) {
  RunSettings settings = condensedSettings_;
  settings.format = format;
  CondenseRun run({}, libraries_);
  run.WriteKept(condensed_, originalLines_, sourcePath_, settings, output);
}

void MainWindow::EnableResultCommands(bool enabled) {
  saveAction_->setEnabled(enabled);
  copyAction_->setEnabled(enabled);
}

void MainWindow::ShowCondensedBlock(std::int32_t number) {
  // A batch writes its results and shows none.
  if (condensedText_->LineCount() == 0) return;
  views_->setCurrentWidget(condensedTab_);
  condensedText_->ShowLineAtTop(static_cast<qsizetype>(number - 1) * 4);
  // The keyboard goes on from the block chosen.
  condensedText_->setFocus();
}

QString MainWindow::BoundaryText() const {
  return QStringLiteral("Boundary set to: ") + QString::number(thresholdBox_->Value()) +
         QStringLiteral(" minutes");
}

void MainWindow::SetCell(int row, int column, const QString& text) {
  QTableWidgetItem* item = filesGrid_->item(row, column);
  if (item == nullptr) {
    filesGrid_->setItem(row, column, new QTableWidgetItem(text));
  } else {
    item->setText(text);
  }
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (!urls.isEmpty() && std::ranges::all_of(urls, &QUrl::isLocalFile)) {
    event->acceptProposedAction();
  }
}

void MainWindow::dropEvent(QDropEvent* event) {
  QStringList files;
  for (const QUrl& url : event->mimeData()->urls()) {
    files.append(QDir::toNativeSeparators(url.toLocalFile()));
  }
  event->acceptProposedAction();
  OpenFiles(files);
}

void MainWindow::Run(const std::function<void()>& command) {
  try {
    command();
  } catch (const Error& error) {
    // An error with a line lies in the source read last; in a batch, the
    // file's name is how the user learns which file stopped it.
    const QString fileName = QString::fromStdString(SplitPath(sourcePath_).fileName);
    const QString text = ErrorText(QString::fromStdString(NulsShown(error.Message())));
    batchResults_->FailRowInHand(text);
    dialogs_.ShowError(
        this, text,
        SourceErrorDetails(fileName, error.Line(),
                           ErrorExplanation(error, FileCount() > 1 ? ReadAgain::kOnCondensing
                                                                   : ReadAgain::kAtOnce)));
  } catch (const std::exception& error) {
    const QString text = ErrorText(QString::fromUtf8(error.what()));
    batchResults_->FailRowInHand(text);
    dialogs_.ShowError(this, text, QString());
  }
}

}  // namespace kestrum
