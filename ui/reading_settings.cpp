/*
 * Builds a panel of three controls that are themselves the only store of the settings. A change of
 * any of them emits Changed(), which carries no value, so a listener asks Pause(), RemoveRepeats()
 * and MaxWords() for the current state.
 */
#include "ui/reading_settings.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>
#include <cmath>

#include "core/output/writer_settings.h"

namespace kestrum {
namespace {

constexpr int kMostWords = 1'000'000;
constexpr int kBoxWidth = 72;

}  // namespace

ReadingSettings::ReadingSettings(int width, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("paReading"));
  setFixedWidth(width);

  pauseBox_ = new QDoubleSpinBox(this);
  pauseBox_->setObjectName(QStringLiteral("sbPause"));
  pauseBox_->setAccessibleName(QStringLiteral("Paragraph pause in seconds"));
  pauseBox_->setToolTip(
      QStringLiteral("In Text, Markdown and JSON, a pause of this many seconds between cues "
                     "starts a paragraph; 0 keeps each block one paragraph."));
  // The limits are kept in milliseconds and shown in seconds, hence the division here and the
  // multiplication in Pause().
  pauseBox_->setRange(0, static_cast<double>(kLongestPause) / 1000);
  // With one decimal the box holds tenths of a second, so Pause() returns multiples of 100 ms.
  pauseBox_->setDecimals(1);
  pauseBox_->setSingleStep(0.5);
  pauseBox_->setValue(static_cast<double>(kDefaultPause) / 1000);
  pauseBox_->setSuffix(QStringLiteral(" s"));
  pauseBox_->setFixedWidth(kBoxWidth);

  maxWordsBox_ = new QSpinBox(this);
  maxWordsBox_->setObjectName(QStringLiteral("sbMaxWords"));
  maxWordsBox_->setAccessibleName(QStringLiteral("Most words a block"));
  maxWordsBox_->setToolTip(
      QStringLiteral("A block also ends before the cue that would take it past this many words, "
                     "or at a sentence's end near them: blocks that fit a language model."));
  maxWordsBox_->setRange(0, kMostWords);
  maxWordsBox_->setSingleStep(500);
  // Qt shows this text in place of the number at the minimum, so the minimum has to stay 0, the
  // value that means no limit.
  maxWordsBox_->setSpecialValueText(QStringLiteral("No limit"));
  maxWordsBox_->setFixedWidth(kBoxWidth);

  removeRepeatsCheck_ = new QCheckBox(QStringLiteral("Remove repeats"), this);
  removeRepeatsCheck_->setObjectName(QStringLiteral("cbRemoveRepeats"));
  removeRepeatsCheck_->setToolTip(
      QStringLiteral("Drop the lines a cue repeats from the cue before, as rolling captions "
                     "do."));

  auto* layout = new QFormLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  // The "&" marks the Alt key shortcut; the layout makes the box the label's buddy, so the
  // shortcut focuses the box.
  layout->addRow(QStringLiteral("Paragraph &pause"), pauseBox_);
  layout->addRow(QStringLiteral("Most &words"), maxWordsBox_);
  layout->addRow(removeRepeatsCheck_);

  // Connected after the starting values are set, so building the panel emits no Changed(). The
  // boxes also report while the user types: entering 1500 can give 1, 15, 150 and 1500 in turn.
  connect(pauseBox_, &QDoubleSpinBox::valueChanged, this, &ReadingSettings::Changed);
  connect(maxWordsBox_, &QSpinBox::valueChanged, this, &ReadingSettings::Changed);
  connect(removeRepeatsCheck_, &QCheckBox::toggled, this, &ReadingSettings::Changed);
}

// Most tenths have no exact binary form, so the product is rounded; cutting it off could lose a
// millisecond.
Milliseconds ReadingSettings::Pause() const { return std::llround(pauseBox_->value() * 1000); }

bool ReadingSettings::RemoveRepeats() const { return removeRepeatsCheck_->isChecked(); }

std::int64_t ReadingSettings::MaxWords() const { return maxWordsBox_->value(); }

void ReadingSettings::FocusFirstWhenShown() {
  // A menu takes the keyboard itself as it opens: the control gets it after.
  QTimer::singleShot(0, pauseBox_, [this] {
    pauseBox_->setFocus(Qt::PopupFocusReason);
    pauseBox_->selectAll();
  });
}

}  // namespace kestrum
