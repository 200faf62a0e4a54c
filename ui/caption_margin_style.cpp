#include "ui/caption_margin_style.h"

#include <QStyleOptionGroupBox>

namespace kestrum {

// With no base style given, the proxy makes its own of the desktop's
// style, so the application's style stays as it is.
CaptionMarginStyle::CaptionMarginStyle(int margin, QObject* box) : margin_(margin) {
  setParent(box);
}

QRect CaptionMarginStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                         SubControl part, const QWidget* widget) const {
  QRect rect = QProxyStyle::subControlRect(control, option, part, widget);
  const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
  if (control != CC_GroupBox || box == nullptr) return rect;
  if (part == SC_GroupBoxContents) {
    // The layout's margin alone sets the controls apart from the frame.
    rect.setLeft(option->rect.left());
    rect.setRight(option->rect.right());
  } else if ((part == SC_GroupBoxLabel || part == SC_GroupBoxCheckBox) &&
             (box->textAlignment & Qt::AlignLeft) != 0) {
    const QRect label = QProxyStyle::subControlRect(control, option, SC_GroupBoxLabel, widget);
    rect.translate(option->rect.left() + margin_ - label.left(), 0);
  }
  return rect;
}

}  // namespace kestrum
