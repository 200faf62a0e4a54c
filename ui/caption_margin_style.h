// The style of a group box whose caption starts at the same margin as the
// controls inside it, whatever the platform's style would indent it by.
#pragma once

#include <QProxyStyle>

namespace kestrum {

class CaptionMarginStyle : public QProxyStyle {
 public:
  /// A style for `box` (which owns it), its caption `margin` pixels into
  /// its contents, where its layout's margin puts the controls.
  CaptionMarginStyle(int margin, QObject* box);

  /// The platform's rectangles, the caption's moved to the margin.
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override;

 private:
  int margin_;
};

}  // namespace kestrum
