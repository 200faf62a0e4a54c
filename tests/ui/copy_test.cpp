// Copy and the text options: the result in the Write as format goes to the
// clipboard as Save would write it, made with the options of its Condense.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QTest>

#include "core/output/output_format.h"
#include "window_fixture.h"

namespace {

// Rolling captions, then a pause of 4 s.
const QByteArray kRolling =
    "1\r\n00:00:01,000 --> 00:00:02,000\r\nWe went down\r\n\r\n"
    "2\r\n00:00:02,000 --> 00:00:03,000\r\nWe went down\r\nto the <i>river</i>.\r\n\r\n"
    "3\r\n00:00:07,000 --> 00:00:08,000\r\nLater.\r\n\r\n";

// Three bytes long, and the save comparison relies on that length when it strips the mark.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

// QObject has to stay the first base, since moc requires it.
class CopyTest : public QObject, WindowFixture {
  Q_OBJECT

 private slots:
  // Qt Test runs this before each test function and each data row. The clipboard outlives the
  // window, so without the clear, text from an earlier row could pass for a fresh copy.
  void init() {
    SetUpWindow();
    QApplication::clipboard()->clear();
  }
  void cleanup() { TearDownWindow(); }

  void CopyIsEnabledWhenSaveIs() {
    QAction* copy = probe_->Action("miCopy");
    QVERIFY(!copy->isEnabled());
    dialogs_->AnswerOpen({WriteFile(Dir(), "film.srt", kRolling)});
    probe_->Trigger("miOpen");
    QVERIFY(!copy->isEnabled());
    probe_->Trigger("miCondense");
    QVERIFY(copy->isEnabled());
    // Two files this time: even after Condense, Copy must stay disabled.
    dialogs_->AnswerOpen(
        {WriteFile(Dir(), "a.srt", kRolling), WriteFile(Dir(), "b.srt", kRolling)});
    probe_->Trigger("miOpen");
    probe_->Trigger("miCondense");
    QVERIFY(!copy->isEnabled());
    QCOMPARE(copy->isEnabled(), probe_->Action("miSave")->isEnabled());
  }

  void CopyHoldsWhatSaveWrites_data() {
    QTest::addColumn<int>("format");
    // One row per output format. The row's index serves both as the combo box index and as the
    // format answered in the save dialog, so those orders must agree.
    for (std::size_t index = 0; index < kestrum::OutputFormats().size(); ++index) {
      const std::string_view name = kestrum::OutputFormats()[index].name;
      QTest::newRow(std::string(name).c_str()) << static_cast<int>(index);
    }
  }
  void CopyHoldsWhatSaveWrites() {
    QFETCH(int, format);
    dialogs_->AnswerOpen({WriteFile(Dir(), "film.srt", kRolling)});
    probe_->Trigger("miOpen");
    probe_->Find<QComboBox>("cbWriteAs")->setCurrentIndex(format);
    probe_->Trigger("miCondense");
    probe_->Trigger("miCopy");
    const QString target = FilePath(Dir(), "saved");
    dialogs_->AnswerSave(target, format);
    probe_->Trigger("miSave");
    // Stops at a reported save error before the file is read and compared.
    QVERIFY(dialogs_->errors.isEmpty());
    QByteArray saved = ReadFile(target);
    // A clipboard holds text: the byte-order mark stays with the file.
    if (saved.startsWith(QByteArray::fromRawData(kByteOrderMark.data(), 3))) saved.remove(0, 3);
    QCOMPARE(QApplication::clipboard()->text().toUtf8(), saved);
  }

  // What was condensed is copied, whatever the options say since.
  void TheOptionsOfTheCondenseShapeTheCopy() {
    dialogs_->AnswerOpen({WriteFile(Dir(), "film.srt", kRolling)});
    probe_->Trigger("miOpen");
    probe_->Find<QComboBox>("cbWriteAs")->setCurrentIndex(2);  // Markdown
    probe_->Find<QCheckBox>("cbRemoveRepeats")->setChecked(true);
    probe_->Trigger("miCondense");
    QVERIFY(probe_->Label("Label3").contains(QStringLiteral("1 repeated line removed")));
    // Both options change with no second Condense, so Copy must still use the earlier values.
    probe_->Find<QDoubleSpinBox>("sbPause")->setValue(0);
    probe_->Find<QCheckBox>("cbRemoveRepeats")->setChecked(false);
    probe_->Trigger("miCopy");
    // Cue 2 repeats "We went down" from cue 1, so it appears once. The gap from 00:00:03 to
    // 00:00:07 starts a new paragraph, the heading runs from the first start to the last end, and
    // the italic tags are gone.
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("# film\n\n## 00:00:01 \u2013 00:00:08\n\n"
                            "[00:00:01] We went down to the river.\n\n[00:00:07] Later.\n\n"));
  }
};

QTEST_MAIN(CopyTest)
#include "copy_test.moc"
