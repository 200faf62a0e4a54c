#include "ui/main_window.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "core/base/errors.h"
#include "core/base/unicode.h"
#include "core/condense/condense_source.h"
#include "core/output/output_name.h"
#include "core/output/overwrite_guard.h"
#include "core/output/timeline_recorder.h"
#include "core/output/writer_factory.h"
#include "core/source/load_source.h"
#include "core/srt/srt_reader.h"
#include "detector/detector.h"
#include "ui/error_text.h"
#include "ui/header_bar.h"
#include "ui/image_list.h"
#include "ui/memo.h"
#include "ui/number_box.h"
#include "ui/output_choice.h"
#include "ui/path_parts.h"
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
constexpr int kLabel1Width = 204;
// In the settings box and the status panel each control keeps this margin on
// every side, and the word-wrap switch 20 above it instead.
constexpr int kControlMargin = 5;
constexpr int kWordWrapTopMargin = 20;
constexpr int kSettingsControlWidth = kSettingsWidth - 2 * kControlMargin;
constexpr int kHelpHeight = 40;
constexpr int kNumberBoxHeight = 22;

enum GridColumn {
  kNumberColumn,
  kCuesColumn,
  kOriginalColumn,
  kBlocksColumn,
  kCreatedColumn,
  kEncodingColumn
};
constexpr int kGridRows = 100;
constexpr int kGridColumnWidths[] = {73, 50, 300, 50, 300, 160};
// The encoding list's entries before the encodings themselves.
constexpr int kUtf8Entry = 0;
constexpr int kAutomaticEntry = 1;
// Qt lays the window out only when it is shown, after the creation handler;
// the file columns are shared out from the grid's width at the window's
// starting size. The encoding column lies beyond them.
constexpr int kGridDesignWidth = kClientSize.width() - kSettingsWidth;
// Each file column gets a little less than its half of the spare width:
// room for the grid's lines and frame.
constexpr int kFileColumnTrim = 5;

// As many places as a tooltip shows before it runs off the screen.
constexpr qsizetype kShownNotes = 20;

QAction* CreateAction(const QString& name, const QString& caption, ImageIndex picture,
                      const QKeySequence& shortcut, QWidget* parent) {
  auto* action = new QAction(ImageLijst(picture), caption, parent);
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

}  // namespace

TformCondense::TformCondense(Dialogs& dialogs, QWidget* parent)
    : QWidget(parent),
      dialogs_(dialogs),
      detector_(MakeCharsetDetector()),
      xmlParser_(MakeXmlParser()) {
  setObjectName(QStringLiteral("formCondense"));
  setWindowTitle(QStringLiteral("Make longer SRT-blocks"));
  setWindowIcon(QIcon(QStringLiteral(":/pictures/kestrum.svg")));
  setAcceptDrops(true);
  OpenDialoog.filter = OpenFilter();
  SaveDialoog.filter = SaveFilter();
  SaveDialoog.nameForFilter = [](int index, const QString& fileName) {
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
  nbDrempel->setFocus();
  nbDrempel->selectAll();
  FormCreate();
}

QWidget* TformCondense::CreateMenuBar() {
  miExit = CreateAction(QStringLiteral("miExit"), QStringLiteral("Exit"), ImageIndex::kExitSign,
                        QKeySequence(Qt::CTRL | Qt::Key_Q), this);
  miOpen = CreateAction(QStringLiteral("miOpen"), QStringLiteral("Open"), ImageIndex::kOpenFolder,
                        QKeySequence(Qt::CTRL | Qt::Key_O), this);
  miCondense = CreateAction(QStringLiteral("miCondense"), QStringLiteral("Condense"),
                            ImageIndex::kImportExport, QKeySequence(Qt::CTRL | Qt::Key_R), this);
  miSave = CreateAction(QStringLiteral("miSave"), QStringLiteral("Save"), ImageIndex::kSaveDisk,
                        QKeySequence(Qt::CTRL | Qt::Key_S), this);
  miCondense->setEnabled(false);
  miSave->setEnabled(false);
  connect(miExit, &QAction::triggered, this, [this] { Run([this] { miExitClick(); }); });
  connect(miOpen, &QAction::triggered, this, [this] { Run([this] { miOpenClick(); }); });
  connect(miCondense, &QAction::triggered, this, [this] { Run([this] { miCondenseClick(); }); });
  connect(miSave, &QAction::triggered, this, [this] { Run([this] { miSaveClick(); }); });

  // A tool bar rather than a QMenuBar: a menu bar shows an item's icon
  // without its caption.
  mbCorrector = new QToolBar(this);
  mbCorrector->setObjectName(QStringLiteral("mbCorrector"));
  mbCorrector->setFixedHeight(kMenuBarHeight);
  mbCorrector->setIconSize(kIconSize);
  mbCorrector->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  mbCorrector->setMovable(false);
  mbCorrector->setFloatable(false);
  mbCorrector->setAccessibleName(QStringLiteral("Menu bar"));
  mbCorrector->addActions({miExit, miOpen, miCondense, miSave});
  // Tab reaches the buttons and Space presses them; a click leaves the focus
  // where it was, so a value being typed stays in its box.
  for (QAction* action : mbCorrector->actions()) {
    mbCorrector->widgetForAction(action)->setFocusPolicy(Qt::TabFocus);
  }
  return mbCorrector;
}

QWidget* TformCondense::CreateSettings() {
  auto* gbSettings = new QGroupBox(QStringLiteral("Settings"), this);
  gbSettings->setObjectName(QStringLiteral("gbSettings"));
  gbSettings->setFixedWidth(kSettingsWidth);

  Memo1 = new QPlainTextEdit(
      QStringLiteral("Give the time in minutes of the resulting SRT-blocks."), gbSettings);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setAccessibleName(QStringLiteral("Settings help"));
  // A note to read, never a place to type: the keyboard goes past it, and
  // the number box, which it explains, carries its text for screen readers.
  Memo1->setReadOnly(true);
  Memo1->setFocusPolicy(Qt::NoFocus);
  Memo1->setFixedSize(kSettingsControlWidth, kHelpHeight);
  Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo1->setAcceptDrops(false);
  Memo1->viewport()->setAcceptDrops(false);

  nbDrempel = new NumberBox(kMinimumThreshold, kMaximumThreshold, kDefaultThreshold, gbSettings);
  nbDrempel->setObjectName(QStringLiteral("nbDrempel"));
  nbDrempel->setAccessibleName(QStringLiteral("Minutes per block"));
  nbDrempel->setAccessibleDescription(Memo1->toPlainText());
  nbDrempel->setFixedSize(kSettingsControlWidth, kNumberBoxHeight);
  nbDrempel->setAcceptDrops(false);

  cbWordWrap = new QCheckBox(QStringLiteral(" Select to Word-Wrap"), gbSettings);
  cbWordWrap->setObjectName(QStringLiteral("cbWordWrap"));
  connect(cbWordWrap, &QCheckBox::toggled, this, [this] { Run([this] { cbWordWrapChange(); }); });

  auto* laEncoding = new QLabel(QStringLiteral("Encoding"), gbSettings);
  laEncoding->setObjectName(QStringLiteral("laEncoding"));
  cbEncoding = new QComboBox(gbSettings);
  cbEncoding->setObjectName(QStringLiteral("cbEncoding"));
  cbEncoding->setAccessibleName(QStringLiteral("Encoding"));
  cbEncoding->setFixedWidth(kSettingsControlWidth);
  laEncoding->setBuddy(cbEncoding);
  AddEncodingEntries(cbEncoding);
  connect(cbEncoding, &QComboBox::currentIndexChanged, this,
          [this] { Run([this] { cbEncodingChange(); }); });

  // Not remembered: each start reads files as they are written.
  cbRepair = new QCheckBox(QStringLiteral("Repair damaged files"), gbSettings);
  cbRepair->setObjectName(QStringLiteral("cbRepair"));
  cbRepair->setToolTip(
      QStringLiteral("Read SRT files as video players do: a cue starts at a time line, the rest "
                     "is its text, times are read by value. What was mended is told after "
                     "Condense."));
  connect(cbRepair, &QCheckBox::toggled, this, [this] { Run([this] { cbRepairChange(); }); });

  // Read by the next Condense, for sources timed in frames.
  auto* laFrameRate = new QLabel(QStringLiteral("Frame rate"), gbSettings);
  laFrameRate->setObjectName(QStringLiteral("laFrameRate"));
  cbFrameRate = new QComboBox(gbSettings);
  cbFrameRate->setObjectName(QStringLiteral("cbFrameRate"));
  cbFrameRate->setAccessibleName(QStringLiteral("Frame rate"));
  cbFrameRate->addItems(FrameRateCaptions());
  cbFrameRate->setFixedWidth(kSettingsControlWidth);
  cbFrameRate->setToolTip(
      QStringLiteral("The frames a second of MicroDVD subtitles; from the file: the rate the "
                     "file names, else 23.976."));
  laFrameRate->setBuddy(cbFrameRate);

  // What a batch writes; Save asks through its own dialog.
  auto* laWriteAs = new QLabel(QStringLiteral("Write as"), gbSettings);
  laWriteAs->setObjectName(QStringLiteral("laWriteAs"));
  cbWriteAs = new QComboBox(gbSettings);
  cbWriteAs->setObjectName(QStringLiteral("cbWriteAs"));
  cbWriteAs->setAccessibleName(QStringLiteral("Write as"));
  cbWriteAs->addItems(WriteAsCaptions());
  cbWriteAs->setFixedWidth(kSettingsControlWidth);
  laWriteAs->setBuddy(cbWriteAs);
  connect(cbWriteAs, &QComboBox::currentIndexChanged, this,
          [this] { Run([this] { cbWriteAsChange(); }); });

  // Like the minutes, read by the next Condense.
  cbSkipSilences = new QCheckBox(QStringLiteral("Skip silences"), gbSettings);
  cbSkipSilences->setObjectName(QStringLiteral("cbSkipSilences"));
  cbSkipSilences->setToolTip(
      QStringLiteral("Each block ends after the first multiple of the minutes after its first "
                     "cue starts, so a film that starts late or falls silent gets no one-cue "
                     "blocks."));

  // The group box's own margins already clear its caption. Between two
  // controls lie the margins of both.
  auto* layout = new QVBoxLayout(gbSettings);
  layout->setContentsMargins(kControlMargin, kControlMargin, kControlMargin, kControlMargin);
  layout->setSpacing(0);
  layout->addWidget(Memo1);
  layout->addSpacing(kControlMargin);  // the number box has no top margin
  layout->addWidget(nbDrempel);
  layout->addSpacing(kControlMargin + kWordWrapTopMargin);
  layout->addWidget(cbWordWrap);
  layout->addSpacing(kControlMargin + kControlMargin);
  layout->addWidget(laEncoding);
  layout->addWidget(cbEncoding);
  layout->addSpacing(kControlMargin);
  layout->addWidget(cbRepair);
  layout->addSpacing(kControlMargin + kControlMargin);
  layout->addWidget(laFrameRate);
  layout->addWidget(cbFrameRate);
  layout->addSpacing(kControlMargin + kControlMargin);
  layout->addWidget(laWriteAs);
  layout->addWidget(cbWriteAs);
  layout->addSpacing(kControlMargin + kControlMargin);
  layout->addWidget(cbSkipSilences);
  layout->addStretch();
  return gbSettings;
}

QWidget* TformCondense::CreateTabs() {
  sgFiles = new QTableWidget(kGridRows, std::size(kGridColumnWidths));
  sgFiles->setObjectName(QStringLiteral("sgFiles"));
  sgFiles->setAccessibleName(QStringLiteral("Files"));
  sgFiles->setTabKeyNavigation(false);  // arrow keys move between cells; Tab moves on
  sgFiles->setHorizontalHeaderLabels({QStringLiteral("#Number"), QStringLiteral("#SRT"),
                                      QStringLiteral("Original file"), QStringLiteral("#SRT"),
                                      QStringLiteral("Created file"), QStringLiteral("Encoding")});
  sgFiles->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  sgFiles->horizontalHeader()->setTextElideMode(Qt::ElideNone);
  sgFiles->verticalHeader()->hide();
  for (int column = 0; column < sgFiles->columnCount(); ++column) {
    sgFiles->setColumnWidth(column, kGridColumnWidths[column]);
  }
  meOriginal =
      CreateMemo(QStringLiteral("meOriginal"), QStringLiteral("Original subtitles"), nullptr);
  meCondensed =
      CreateMemo(QStringLiteral("meCondensed"), QStringLiteral("Condensed subtitles"), nullptr);
  tiFiles = CreateTab(QStringLiteral("tiFiles"), QStringLiteral("Files"), sgFiles);
  tiOriginal = CreateTab(QStringLiteral("tiOriginal"), QStringLiteral("Original"), meOriginal);
  tiCondensed = CreateTab(QStringLiteral("tiCondensed"), QStringLiteral("Condensed"), meCondensed);
  pbTimeline = new TimelineView;
  connect(pbTimeline, &TimelineView::blockClicked, this,
          [this](std::int32_t number) { Run([this, number] { ShowCondensedBlock(number); }); });
  tiTimeline = CreateTab(QStringLiteral("tiTimeline"), QStringLiteral("Timeline"), pbTimeline);

  tcData = new QTabWidget(this);
  tcData->setObjectName(QStringLiteral("tcData"));
  tcData->setAccessibleName(QStringLiteral("Views"));
  tcData->tabBar()->setAccessibleName(QStringLiteral("Views"));
  // Its tab bar is the one stop in the Tab order; the widget itself would be a
  // second stop after the page, leading back to the tab bar. Qt hands a
  // widget's focus policy on to its focus proxy, so the bar's comes second.
  tcData->setFocusPolicy(Qt::NoFocus);
  tcData->tabBar()->setFocusPolicy(Qt::TabFocus);
  tcData->setIconSize(kIconSize);
  // Every caption stays whole: the window does not get narrower than the
  // three tabs, so no scroll arrows hide one.
  tcData->setUsesScrollButtons(false);
  tcData->setElideMode(Qt::ElideNone);
  tcData->addTab(tiFiles, ImageLijst(ImageIndex::kDocuments), QStringLiteral("Files"));
  tcData->addTab(tiOriginal, ImageLijst(ImageIndex::kNotebook), QStringLiteral("Original"));
  tcData->addTab(tiCondensed, ImageLijst(ImageIndex::kImportExport), QStringLiteral("Condensed"));
  tcData->addTab(tiTimeline, ImageLijst(ImageIndex::kTimeline), QStringLiteral("Timeline"));
  return tcData;
}

QWidget* TformCondense::CreateStatusPanel() {
  auto* Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setAccessibleName(QStringLiteral("Status"));
  Panel1->setFrameShape(QFrame::StyledPanel);
  Panel1->setFixedHeight(kStatusHeight);
  Label1 = new QLabel(Panel1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setFixedWidth(kLabel1Width);
  Label2 = new QLabel(Panel1);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label3 = new QLabel(Panel1);
  Label3->setObjectName(QStringLiteral("Label3"));
  Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  auto* layout = new QHBoxLayout(Panel1);
  layout->setContentsMargins(kControlMargin, 0, kControlMargin, 0);
  layout->setSpacing(kControlMargin + kControlMargin);
  layout->addWidget(Label1);
  layout->addWidget(Label2, 1);
  layout->addWidget(Label3);
  return Panel1;
}

void TformCondense::SetTabOrder() {
  // Top to bottom, left to right; hidden pages and disabled buttons are skipped.
  QWidget* const order[] = {mbCorrector->widgetForAction(miExit),
                            mbCorrector->widgetForAction(miOpen),
                            mbCorrector->widgetForAction(miCondense),
                            mbCorrector->widgetForAction(miSave),
                            nbDrempel,
                            cbWordWrap,
                            cbEncoding,
                            cbRepair,
                            cbFrameRate,
                            cbWriteAs,
                            cbSkipSilences,
                            tcData->tabBar(),
                            sgFiles,
                            meOriginal,
                            meCondensed};
  for (std::size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

void TformCondense::FormCreate() {
  // The three line lists are members, created empty with the window.
  Label1->setText(BoundaryText());
  Label2->setText(QString());
  fnLees.clear();
  fnSchrijf.clear();
  AantalFiles = 0;
  tcData->setCurrentWidget(tiOriginal);
  SizeFileColumns();
}

void TformCondense::SizeFileColumns() {
  const double spare = kGridDesignWidth - double(sgFiles->columnWidth(kNumberColumn) +
                                                 sgFiles->columnWidth(kCuesColumn) +
                                                 sgFiles->columnWidth(kBlocksColumn));
  const int width = static_cast<int>(RoundHalfEven(spare)) / 2 - kFileColumnTrim;
  sgFiles->setColumnWidth(kOriginalColumn, width);
  sgFiles->setColumnWidth(kCreatedColumn, width);
}

void TformCondense::cbWordWrapChange() { meCondensed->SetWordWrap(cbWordWrap->isChecked()); }

void TformCondense::cbWriteAsChange() {
  if (AantalFiles <= 1) return;
  for (int row = 0; row < deFiles.Count(); ++row) {
    SetCell(row, kCreatedColumn, CreatedFileName(row));
  }
}

OutputFormat TformCondense::WriteAsFormat() const {
  return OutputFormats()[static_cast<std::size_t>(std::max(0, cbWriteAs->currentIndex()))].format;
}

QString TformCondense::CreatedFileName(int row) const {
  return QString::fromStdString(
      SourceOutputName(SplitPath(deFiles[row]).fileName, WriteAsFormat()));
}

const Encoding* TformCondense::ChosenEncoding() const {
  if (cbEncoding->currentIndex() == kUtf8Entry) return &Utf8Encoding();
  if (cbEncoding->currentIndex() == kAutomaticEntry) return nullptr;
  return FindEncoding(cbEncoding->currentData().toString().toStdString());
}

// A user who sees mojibake picks another encoding and sees the file read
// in it at once; a batch is read when it is condensed, so its column empties.
void TformCondense::cbEncodingChange() {
  if (AantalFiles > 1) {
    for (int row = 0; row < AantalFiles; ++row) SetCell(row, kEncodingColumn, QString());
    return;
  }
  ReloadShown();
}

// A file that stopped is read again with or without repairs at once; a
// batch is read when it is condensed.
void TformCondense::cbRepairChange() { ReloadShown(); }

void TformCondense::ReloadShown() {
  if (AantalFiles != 1) return;
  EmptyLoaded();
  miCondense->setEnabled(false);
  miSave->setEnabled(false);
  Label3->clear();
  Label3->setToolTip(QString());
  LoadInputFile(0);
  miCondense->setEnabled(true);
  tcData->setCurrentWidget(tiOriginal);
}

void TformCondense::miExitClick() { close(); }

void TformCondense::miOpenClick() {
  const QStringList files = dialogs_.OpenFiles(this, OpenDialoog);
  if (files.isEmpty()) return;  // cancelled: what was loaded stays loaded
  OpenChosenFiles(files);
}

void TformCondense::OpenFiles(const QStringList& files) {
  Run([this, &files] { OpenChosenFiles(files); });
}

void TformCondense::EmptyLoaded() {
  slOriginal.Clear();
  slCondensed.Clear();
  meOriginal->Clear();
  meCondensed->Clear();
  pbTimeline->Clear();
  timeline_ = Timeline();
}

void TformCondense::OpenChosenFiles(const QStringList& files) {
  EmptyLoaded();
  // Nothing is loaded until the files are in: should that fail, there is
  // nothing to condense or to save.
  miCondense->setEnabled(false);
  miSave->setEnabled(false);
  Label3->clear();
  Label3->setToolTip(QString());
  OpenDialoog.fileName = files.constFirst();
  deFiles.Clear();
  for (const QString& file : files) deFiles.Add(file.toStdString());
  AantalFiles = static_cast<std::int32_t>(deFiles.Count());
  if (AantalFiles == 1) {
    LoadInputFile(0);
    tcData->setCurrentWidget(tiOriginal);
  } else {
    FillFilesGrid();
    tcData->setCurrentWidget(tiFiles);
  }
  miCondense->setEnabled(true);
}

void TformCondense::LoadInputFile(int index) {
  fnLees = std::string(deFiles[index]);
  // The detector also names, for a file that is not UTF-8, what it looks like.
  const Encoding& readAs =
      LoadSource(fnLees, {.encoding = ChosenEncoding(), .detector = detector_.get()}, slOriginal);
  const QString readable = QString::fromStdString(ReadableName(readAs));
  if (AantalFiles != 1) {
    SetCell(index, kEncodingColumn, readable);
    return;
  }
  meOriginal->AppendLines(slOriginal);
  // UTF-8 is the default and goes without saying; any other encoding
  // decides what the text looks like, so it is shown.
  if (cbEncoding->currentIndex() != kUtf8Entry) Label3->setText(ReadAsText(readable));
}

void TformCondense::FillFilesGrid() {
  sgFiles->setRowCount(static_cast<int>(deFiles.Count()));
  for (int row = 0; row < deFiles.Count(); ++row) {
    const std::string fileName = SplitPath(deFiles[row]).fileName;
    SetCell(row, kNumberColumn, QString::number(row + 1));
    SetCell(row, kCuesColumn, QStringLiteral("0"));
    SetCell(row, kOriginalColumn, QString::fromStdString(fileName));
    SetCell(row, kBlocksColumn, QStringLiteral("0"));
    SetCell(row, kCreatedColumn, CreatedFileName(row));
    SetCell(row, kEncodingColumn, QString());
  }
}

void TformCondense::miCondenseClick() {
  nbDrempel->Commit();  // the value being typed is the one the user sees
  skippedBlocks_ = 0;
  repairedLines_ = 0;
  notes_.clear();
  Label3->setToolTip(QString());
  warnings_.clear();
  // Save writes only a whole result of the file shown; until this Condense
  // has made one, there is none.
  miSave->setEnabled(false);
  Label3->clear();
  Label3->setToolTip(QString());
  if (AantalFiles == 1) {
    CondenseSingle();
  } else {
    CondenseBatch();
  }
}

void TformCondense::CondenseSingle() {
  const CondenseCounts counts = CondenseFile(0);
  meCondensed->Clear();
  meCondensed->AppendLines(slCondensed);
  tcData->setCurrentWidget(tiCondensed);
  miSave->setEnabled(true);
  Label3->setText(WithWarningsText(
      WithRepairedText(WithSkippedText(counts.cues == 0 ? NoCuesText(fnLees) : CountsText(counts),
                                       skippedBlocks_),
                       repairedLines_),
      warnings_));
  Label3->setToolTip(notes_.join(u'\n'));
}

void TformCondense::CondenseBatch() {
  // Taken before anything is written: no result of the batch may replace one
  // of its sources, or the result of an earlier one.
  std::vector<std::string> sources;
  sources.reserve(static_cast<std::size_t>(AantalFiles));
  for (int index = 0; index < AantalFiles; ++index) sources.emplace_back(deFiles[index]);
  OverwriteGuard run(sources);
  for (int index = 0; index < AantalFiles; ++index) {
    // Should this file fail, the status already says where the batch stopped.
    Label3->setText(StoppedText(index, AantalFiles, deFiles[index]));
    LoadInputFile(index);
    const CondenseCounts counts = CondenseFile(index);
    WriteCondensedFile(index, run);
    SetCell(index, kCuesColumn, QString::number(counts.cues));
    SetCell(index, kBlocksColumn, QString::number(counts.blocks));
  }
  Label3->setText(WithWarningsText(
      WithRepairedText(WithSkippedText(WrittenText(AantalFiles), skippedBlocks_), repairedLines_),
      warnings_));
  Label3->setToolTip(notes_.join(u'\n'));
}

CondenseCounts TformCondense::CondenseFile(int row) {
  if (row == 0) Label1->setText(BoundaryText());
  // A merge that fails midway leaves slCondensed as it was, never half made.
  LineList result;
  LineListSink sink(result, slOriginal);
  TimelineRecorder recorder(&sink, BlockTexts::kLeft,
                            static_cast<std::size_t>(slOriginal.Count() / 3));
  const MergeSettings settings{.threshold = nbDrempel->Value(),
                               .skipSilences = cbSkipSilences->isChecked()};
  // The Original tab keeps showing the file as it is, in whatever format.
  const SourceMerge merge =
      CondenseSource(slOriginal, recorder, settings,
                     {.name = fnLees,
                      .frameRate = FrameRateOfItem(cbFrameRate->currentIndex()),
                      .repair = cbRepair->isChecked(),
                      .xmlParser = xmlParser_.get()});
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
  slCondensed = std::move(result);
  timeline_ = std::move(recorder.Recorded());
  CountBlockTexts(timeline_, slCondensed);
  pbTimeline->Show(&timeline_, QString::fromStdString(FilmName(fnLees)));
  return merge.counts;
}

void TformCondense::AddNotes(const SourceMerge& merge) {
  const QString fileName =
      AantalFiles > 1 ? QString::fromStdString(SplitPath(fnLees).fileName) : QString();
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

void TformCondense::WriteCondensedFile(int index, OverwriteGuard& run) {
  const std::string source(deFiles[index]);
  const std::string output = SourceOutputName(source, WriteAsFormat());
  run.CheckFree(output);
  fnSchrijf = output;
  SaveCondensed(slCondensed, timeline_, WriteAsFormat(), FilmName(source), fnSchrijf);
  run.Add(fnSchrijf, source);
  slCondensed.Clear();
}

void TformCondense::miSaveClick() {
  fnSchrijf = SourceOutputName(fnLees, FormatOfSaveFilter(SaveDialoog.filterIndex));
  const PathParts proposed = SplitPath(fnSchrijf);
  SaveDialoog.initialDir = QString::fromStdString(proposed.directory);
  SaveDialoog.fileName = QString::fromStdString(proposed.fileName);
  const std::optional<QString> chosen = dialogs_.SaveFile(this, SaveDialoog);
  if (!chosen) return;
  fnSchrijf = chosen->toStdString();
  SaveCondensed(slCondensed, timeline_, FormatOfSaveFilter(SaveDialoog.filterIndex),
                FilmName(fnLees), fnSchrijf);
  Label2->setText(QStringLiteral("File saved as: ") + QString::fromStdString(fnSchrijf));
}

void TformCondense::ShowCondensedBlock(std::int32_t number) {
  // A batch writes its results and shows none.
  if (meCondensed->LineCount() == 0) return;
  tcData->setCurrentWidget(tiCondensed);
  meCondensed->ShowLineAtTop(static_cast<qsizetype>(number - 1) * 4);
  // The keyboard goes on from the block chosen.
  meCondensed->setFocus();
}

QString TformCondense::BoundaryText() const {
  return QStringLiteral("Boundary set to: ") + QString::number(nbDrempel->Value()) +
         QStringLiteral(" minutes");
}

void TformCondense::SetCell(int row, int column, const QString& text) {
  QTableWidgetItem* item = sgFiles->item(row, column);
  if (item == nullptr) {
    sgFiles->setItem(row, column, new QTableWidgetItem(text));
  } else {
    item->setText(text);
  }
}

void TformCondense::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (!urls.isEmpty() && std::ranges::all_of(urls, &QUrl::isLocalFile)) {
    event->acceptProposedAction();
  }
}

void TformCondense::dropEvent(QDropEvent* event) {
  QStringList files;
  for (const QUrl& url : event->mimeData()->urls()) {
    files.append(QDir::toNativeSeparators(url.toLocalFile()));
  }
  event->acceptProposedAction();
  OpenFiles(files);
}

void TformCondense::Run(const std::function<void()>& command) {
  try {
    command();
  } catch (const Error& error) {
    // An error with a line lies in the source read last; in a batch, the
    // file's name is how the user learns which file stopped it.
    const QString fileName = QString::fromStdString(SplitPath(fnLees).fileName);
    dialogs_.ShowError(
        this, ErrorText(QString::fromStdString(NulsShown(error.Message()))),
        SourceErrorDetails(fileName, error.Line(),
                           ErrorExplanation(error, AantalFiles > 1 ? ReadAgain::kOnCondensing
                                                                   : ReadAgain::kAtOnce)));
  } catch (const std::exception& error) {
    dialogs_.ShowError(this, ErrorText(QString::fromUtf8(error.what())), QString());
  }
}

}  // namespace kestrum
