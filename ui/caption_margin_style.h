// The style of a group box whose controls and caption both keep one margin
// from its edge, whatever the platform's style would indent them by: its
// contents reach its edges, so its layout's margin alone places the
// controls, and the caption starts at that margin.
#pragma once

#include <QProxyStyle>

namespace kestrum {

class CaptionMarginStyle : public QProxyStyle {
 public:
  /// A style for `box` (which owns it), its caption `margin` pixels in.
  CaptionMarginStyle(int margin, QObject* box);

  /// The platform's rectangles; the contents' as wide as the box, the
  /// caption's moved to the margin.
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override;

 private:
  int margin_;
};

}  // namespace kestrum
