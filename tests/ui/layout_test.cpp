// The window's layout at whatever scale the screen has (run at 100, 150 and
// 200 %): no control overlaps another, every caption shows whole, the
// smallest window still holds the Settings column, and the "Settings"
// caption keeps the margin of the controls under it. With
// KESTRUM_LAYOUT_PICTURES naming a folder, a picture of the window at each
// size is kept there as kestrum-PERCENT.png (and -smallest).
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <memory>

#include "fake_dialogs.h"
#include "ui/main_window.h"

using kestrum::MainWindow;

namespace {

QString Describe(const QWidget* widget) {
  return QStringLiteral("%1 (%2) at %3,%4 %5x%6")
      .arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()))
      .arg(widget->x())
      .arg(widget->y())
      .arg(widget->width())
      .arg(widget->height());
}

// The widgets a layout places, as they are shown.
QList<const QWidget*> PlacedWidgets(const QLayout& layout) {
  QList<const QWidget*> widgets;
  for (int i = 0; i < layout.count(); ++i) {
    const QWidget* widget = layout.itemAt(i)->widget();
    if (widget != nullptr && widget->isVisible()) widgets.append(widget);
  }
  return widgets;
}

// Each pair of widgets one layout places side by side that share pixels.
QStringList Overlaps(const QWidget& window) {
  QStringList found;
  for (const QLayout* layout : window.findChildren<QLayout*>()) {
    const QList<const QWidget*> widgets = PlacedWidgets(*layout);
    for (qsizetype i = 0; i < widgets.size(); ++i) {
      for (qsizetype j = i + 1; j < widgets.size(); ++j) {
        if (widgets[i]->geometry().intersects(widgets[j]->geometry())) {
          found.append(Describe(widgets[i]) + QStringLiteral(" overlaps ") + Describe(widgets[j]));
        }
      }
    }
  }
  return found;
}

// Captions that would be cut: a label or button narrower than it asks to
// be, lower than a line of its text, or reaching out of its parent.
QStringList Clipped(const QWidget& window) {
  QStringList found;
  QList<QWidget*> captioned;
  for (QLabel* label : window.findChildren<QLabel*>()) {
    if (!label->text().isEmpty() && !label->wordWrap()) captioned.append(label);
  }
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) captioned.append(button);
  for (const QWidget* widget : captioned) {
    if (!widget->isVisible()) continue;
    const QSize needed(widget->sizeHint().width(), widget->fontMetrics().height());
    if (widget->width() < needed.width() || widget->height() < needed.height()) {
      found.append(Describe(widget) +
                   QStringLiteral(" needs %1x%2").arg(needed.width()).arg(needed.height()));
    }
    if (!widget->parentWidget()->rect().contains(widget->geometry())) {
      found.append(Describe(widget) + QStringLiteral(" reaches out of ") +
                   Describe(widget->parentWidget()));
    }
  }
  return found;
}

}  // namespace

class LayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    window_ = std::make_unique<MainWindow>(dialogs_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
  }
  void cleanup() { window_.reset(); }

  void NoControlOverlapsAnotherAndEveryCaptionShowsWhole_data() {
    QTest::addColumn<bool>("smallest");
    QTest::newRow("as it opens") << false;
    QTest::newRow("at its smallest") << true;
  }
  void NoControlOverlapsAnotherAndEveryCaptionShowsWhole() {
    QFETCH(bool, smallest);
    if (smallest) ResizeToSmallest();
    KeepPicture(smallest ? QStringLiteral("-smallest") : QString());
    const QStringList overlaps = Overlaps(*window_);
    QVERIFY2(overlaps.isEmpty(), qPrintable(overlaps.join(QLatin1Char('\n'))));
    const QStringList clipped = Clipped(*window_);
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QLatin1Char('\n'))));
  }

  void SmallestWindowHoldsTheSettingsColumn() {
    ResizeToSmallest();
    const auto* settings = window_->findChild<QGroupBox*>(QStringLiteral("gbSettings"));
    QVERIFY(settings != nullptr);
    QVERIFY2(window_->rect().contains(settings->geometry()), qPrintable(Describe(settings)));
    const QRect inside = settings->contentsRect();
    const QLayout& layout = *settings->layout();
    for (int i = 0; i < layout.count(); ++i) {
      const QWidget* control = layout.itemAt(i)->widget();
      if (control == nullptr || !control->isVisible()) continue;
      QVERIFY2(inside.contains(control->geometry()), qPrintable(Describe(control)));
      // Not squeezed below what the control needs.
      const QSize needed = layout.itemAt(i)->minimumSize();
      QVERIFY2(control->width() >= needed.width() && control->height() >= needed.height(),
               qPrintable(Describe(control)));
    }
  }

  void SettingsCaptionHasTheMarginOfTheControlsUnderIt() {
    const auto* settings = window_->findChild<QGroupBox*>(QStringLiteral("gbSettings"));
    QVERIFY(settings != nullptr);
    QStyleOptionGroupBox option;
    option.initFrom(settings);
    option.text = settings->title();
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    const QRect caption = settings->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                            QStyle::SC_GroupBoxLabel, settings);
    const int controls = settings->layout()->itemAt(0)->widget()->x();
    QCOMPARE(caption.left(), controls);
  }

 private:
  void ResizeToSmallest() {
    window_->resize(window_->minimumSizeHint());
    QTest::qWait(50);  // let the layout place the controls
  }

  // Keeps a picture of the window, named by the screen's scale.
  void KeepPicture(const QString& suffix) const {
    const QString folder = qEnvironmentVariable("KESTRUM_LAYOUT_PICTURES");
    if (folder.isEmpty()) return;
    const int percent = qRound(window_->devicePixelRatioF() * 100);
    const QString name = QStringLiteral("%1/kestrum-%2%3.png").arg(folder).arg(percent).arg(suffix);
    QVERIFY2(window_->grab().save(name), qPrintable(name));
  }

  FakeDialogs dialogs_;
  std::unique_ptr<MainWindow> window_;
};

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
