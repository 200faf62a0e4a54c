/*
 * Builds the header as widgets nested one in another: the header holds a label, the label holds
 * the gold rectangle, and the rectangle holds the row of logo, title and logo. Stacked layouts
 * with a single page make each inner widget fill the one around it. Each widget is created with
 * its parent, so deleting the header frees them all. Logos and title have fixed sizes, and only
 * the stretches between them follow the window's width.
 */
#include "ui/header_bar.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPolygonF>
#include <QStackedLayout>

namespace kestrum {

namespace {

constexpr int kHeaderHeight = 48;
constexpr QSize kLogoSize(81, 48);
constexpr QSize kTitleSize(245, 25);
constexpr int kTitleFontPixels = 20;
constexpr qreal kBevel = 8;

// A gold rectangle whose corners are cut off at 45 degrees.
class BevelledRectangle : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    // As a QRectF, right() is left plus width, where a QRect's is one less. A widget 1000 by 48
    // thus gets an outline from (8, 0) to (992, 0), then (1000, 8), (1000, 40) and so on round.
    // Cutting the same 8 off both sides of a corner gives the 45 degrees, and the corner triangles
    // stay unpainted.
    const QRectF r = rect();
    const QPolygonF outline{{r.left() + kBevel, r.top()},     {r.right() - kBevel, r.top()},
                            {r.right(), r.top() + kBevel},    {r.right(), r.bottom() - kBevel},
                            {r.right() - kBevel, r.bottom()}, {r.left() + kBevel, r.bottom()},
                            {r.left(), r.bottom() - kBevel},  {r.left(), r.top() + kBevel}};
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);  // the stroke (dark goldenrod) has thickness 0
    painter.setBrush(QColor(0xFF, 0xD7, 0x00));
    painter.drawPolygon(outline);
  }
};

QLabel* CreateLogo(const QString& name, const QString& picture, QWidget* parent) {
  auto* logo = new QLabel(parent);
  logo->setObjectName(name);
  logo->setAccessibleName(QStringLiteral("Kestrum logo"));
  logo->setFixedSize(kLogoSize);
  logo->setAlignment(Qt::AlignCenter);
  // The icon may yield a picture smaller than asked for; the centred alignment then keeps it in
  // the middle of the fixed size.
  logo->setPixmap(QIcon(picture).pixmap(kLogoSize));
  return logo;
}

QLabel* CreateTitle(QWidget* parent) {
  auto* title = new QLabel(QStringLiteral("SRT Kestrum V1.0"), parent);
  title->setObjectName(QStringLiteral("laTitel"));
  title->setFixedSize(kTitleSize);
  title->setAlignment(Qt::AlignCenter);
  QFont font = title->font();
  // Set in pixels, not points, so the text keeps its proportion to the title's fixed height of 25.
  font.setPixelSize(kTitleFontPixels);
  title->setFont(font);
  return title;
}

}  // namespace

QWidget* CreateHeader(QWidget* parent) {
  auto* header = new QWidget(parent);
  header->setObjectName(QStringLiteral("Header"));
  header->setFixedHeight(kHeaderHeight);

  auto* headerLabel = new QLabel(header);
  headerLabel->setObjectName(QStringLiteral("HeaderLabel"));
  headerLabel->setAlignment(Qt::AlignCenter);
  QFont font = headerLabel->font();
  font.setPixelSize(kTitleFontPixels);
  headerLabel->setFont(font);
  auto* headerLayout = new QStackedLayout(header);
  headerLayout->addWidget(headerLabel);

  auto* rectangle = new BevelledRectangle(headerLabel);
  rectangle->setObjectName(QStringLiteral("Rectangle1"));
  auto* labelLayout = new QStackedLayout(headerLabel);
  labelLayout->addWidget(rectangle);

  auto* row = new QHBoxLayout(rectangle);
  // With no margins or spacing, the row needs 81 + 245 + 81 = 407 pixels, which becomes the
  // header's minimum width below.
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(
      CreateLogo(QStringLiteral("Image2"), QStringLiteral(":/pictures/logo_left.svg"), rectangle));
  // This stretch and the one after the title share the spare width equally. As both logos are
  // equally wide, the title stays centred: a row 1007 wide leaves 600, 300 on each side.
  row->addStretch();
  row->addWidget(CreateTitle(rectangle));
  row->addStretch();
  row->addWidget(
      CreateLogo(QStringLiteral("Image1"), QStringLiteral(":/pictures/logo_right.svg"), rectangle));
  // The stacked label does not pass the row's needs on: without this the
  // window could shrink until a logo covers the title.
  header->setMinimumWidth(row->minimumSize().width());
  return header;
}

}  // namespace kestrum
