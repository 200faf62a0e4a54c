// The settings that shape the text a reader or a language model takes: the
// pause that starts a paragraph, repeats dropped, the most words a block
// holds. Not remembered: each start meets the defaults.
#pragma once

#include <QWidget>
#include <cstdint>

#include "core/text/srt_time.h"

class QCheckBox;
class QDoubleSpinBox;
class QSpinBox;

namespace kestrum {

class ReadingSettings : public QWidget {
  Q_OBJECT

 public:
  /// A panel `width` wide.
  ReadingSettings(int width, QWidget* parent);

  /// The pause that starts a paragraph in the formats for reading; 0: none.
  Milliseconds Pause() const;
  bool RemoveRepeats() const;
  /// The most words a block holds; 0: no limit.
  std::int64_t MaxWords() const;

  /// Puts the keyboard in the first control, once the panel shows.
  void FocusFirstWhenShown();

 signals:
  /// A setting that changes what Condense makes was changed.
  void Changed();

 private:
  QDoubleSpinBox* pauseBox_;
  QCheckBox* removeRepeatsCheck_;
  QSpinBox* maxWordsBox_;
};

}  // namespace kestrum
