// The window with sources in the formats besides SRT and WebVTT: shown as
// they are, merged as their cues' SRT, written under names without their
// extension, the "Frame rate" choice, and the readers' warnings and faults.
#include <QComboBox>
#include <QTest>

#include "window_fixture.h"

namespace {

// kThreeCues as ASS, out of order and with override blocks.
const QByteArray kThreeCuesAss =
    "[Script Info]\r\nScriptType: v4.00+\r\n\r\n[Events]\r\n"
    "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"
    "Dialogue: 0,0:05:00.00,0:09:00.00,Default,,0,0,0,,{\\i1}B{\\i0}\r\n"
    "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,A\r\n"
    "Comment: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,not said\r\n"
    "Dialogue: 0,0:10:00.00,0:10:00.01,Default,,0,0,0,,C\r\n";
// ASS times count hundredths of a second, so the last cue's 0:10:00.01 ends at 10 ms, not at the 1
// ms of kThreeCues.
const QString kThreeCuesAssMerged = "1\n00:00:01,000 --> 00:10:00,010\nA B C\n";

// kThreeCues in MicroDVD frames at 25 a second, with no rate named.
const QByteArray kThreeCuesMicroDvd = "{25}{50}A\n{7500}{13500}B\n{15000}{15001}C\n";

// Qt Test calls init before and cleanup after each test function, and each data row, so choices
// made in one test's window do not reach the next.
class ReadingFormatsTest : public QObject, WindowFixture {
  Q_OBJECT

 private slots:
  void init() { SetUpWindow(); }
  void cleanup() { TearDownWindow(); }

  void AssIsShownAsItIsAndMergedAsItsCues() {
    const QString source = WriteFile(Dir(), "anime.ass", kThreeCuesAss);
    OpenAndCondense({source});
    QVERIFY(dialogs_->errors.isEmpty());
    // The shown text keeps the file's order and its override blocks; just the carriage returns and
    // the outer white space differ from the source.
    QCOMPARE(probe_->Memo("meOriginal"), QString::fromUtf8(kThreeCuesAss).remove('\r').trimmed());
    QCOMPARE(probe_->Memo("meCondensed"), kThreeCuesAssMerged);
    // Four events are in the file, but the Comment line is no cue. The notice about order comes
    // from B at 5:00 standing before A at 0:01.
    QCOMPARE(probe_->Label("Label3"),
             QStringLiteral("3 cues, 1 block; events out of order: all events were sorted by "
                            "their start times"));
    probe_->Trigger("miSave");  // cancelled: the proposal drops ".ass" whole
    QCOMPARE(dialogs_->saveShown.back().fileName, QStringLiteral("anime_10min.srt"));
  }

  void TheFrameRateChoiceTimesMicroDvd() {
    // The source names no rate, so with "From the file" selected the reader has to fall back on
    // one and say so in the label.
    const QString source = WriteFile(Dir(), "old.sub", kThreeCuesMicroDvd);
    auto* frameRate = probe_->Find<QComboBox>("cbFrameRate");
    QCOMPARE(frameRate->currentText(), QStringLiteral("From the file"));
    OpenAndCondense({source});
    // At 23.976 a frame lasts a little longer than 41.7 ms.
    QCOMPARE(probe_->Memo("meCondensed"),
             QStringLiteral("1\n00:00:01,043 --> 00:10:25,667\nA B C\n"));
    QCOMPARE(probe_->Label("Label3"),
             QStringLiteral("3 cues, 1 block; the file names no frame rate (a first cue such as "
                            "{1}{1}25 would): read at 23.976 frames a second"));
    frameRate->setCurrentText(QStringLiteral("25"));
    // The file is not opened again: condensing alone must apply the new rate. Frame 25 is now
    // 1.000 s and frame 15001 is 600.040 s, and the notice about the missing rate goes away.
    probe_->Trigger("miCondense");
    QCOMPARE(probe_->Memo("meCondensed"),
             QStringLiteral("1\n00:00:01,000 --> 00:10:00,040\nA B C\n"));
    QCOMPARE(probe_->Label("Label3"), QStringLiteral("3 cues, 1 block"));
  }

  void ABatchWritesEachFormatUnderItsNameWithoutExtension() {
    const QString ass = WriteFile(Dir(), "anime.ass", kThreeCuesAss);
    const QString sbv = WriteFile(Dir(), "talk.sbv",
                                  "0:00:01.000,0:00:02.000\nA\n\n0:05:00.000,0:09:00.000\nB\n\n"
                                  "0:10:00.000,0:10:00.010\nC\n");
    // With two sources, condensing writes the files itself; no save dialog is answered here.
    OpenAndCondense({ass, sbv});
    QVERIFY(dialogs_->errors.isEmpty());
    // The row holds the number, cues, source, blocks, created file, encoding and outcome. The
    // created name drops ".ass" before "_10min.srt" is added.
    QCOMPARE(probe_->Row(0),
             QStringList({"1", "3", "anime.ass", "1", "anime_10min.srt", "UTF-8", "written"}));
    QCOMPARE(probe_->Row(1),
             QStringList({"2", "3", "talk.sbv", "1", "talk_10min.srt", "UTF-8", "written"}));
    // One expected text serves both files, because both sources hold A, B and C from 1 s to
    // 10:00.010. The byte order mark and CRLF line ends are written even though the SBV source has
    // neither.
    const QByteArray written =
        "\xEF\xBB\xBF"
        "1\r\n00:00:01,000 --> 00:10:00,010\r\nA B C\r\n\r\n";
    QCOMPARE(ReadFile(FilePath(Dir(), "anime_10min.srt")), written);
    QCOMPARE(ReadFile(FilePath(Dir(), "talk_10min.srt")), written);
  }

  void TtmlAndSamiAreMergedAndNamedWithoutTheirExtension() {
    // The times mix units on purpose: 1s, 5m and 600010ms, the last being 10:00.010.
    const QString ttml = WriteFile(Dir(), "talk.ttml",
                                   "<tt xmlns=\"http://www.w3.org/ns/ttml\"><body><div>\n"
                                   "<p begin=\"1s\" end=\"2s\">A</p>\n"
                                   "<p begin=\"5m\" end=\"9m\">B</p>\n"
                                   "<p begin=\"10m\" end=\"600010ms\">C</p>\n"
                                   "</div></body></tt>\n");
    // In SAMI a text lasts until the next SYNC. The SYNCs at 2000 and 540000 have no text and the
    // last has just a space, so they end cues without starting any: six SYNCs give three cues.
    const QString sami = WriteFile(Dir(), "lecture.smi",
                                   "<SAMI><BODY>\n<SYNC Start=1000><P>A\n<SYNC Start=2000>\n"
                                   "<SYNC Start=300000><P>B\n<SYNC Start=540000>\n"
                                   "<SYNC Start=600000><P>C\n<SYNC Start=600010>&nbsp;\n");
    OpenAndCondense({ttml, sami});
    QVERIFY(dialogs_->errors.isEmpty());
    QCOMPARE(probe_->Row(0),
             QStringList({"1", "3", "talk.ttml", "1", "talk_10min.srt", "UTF-8", "written"}));
    QCOMPARE(probe_->Row(1),
             QStringList({"2", "3", "lecture.smi", "1", "lecture_10min.srt", "UTF-8", "written"}));
  }

  void AReaderFaultShowsWhereItLies() {
    // The file has a script header but no events, so nothing can be read from it. Condense is
    // still triggered after the failed open, and the compare of the whole error list shows that
    // this adds no second error.
    OpenAndCondense({WriteFile(Dir(), "broken.ass", "[Script Info]\nTitle: x\n")});
    QCOMPARE(dialogs_->errors, QStringList({QStringLiteral("Missing [Events] section.")}));
    // The details start with the bare file name and the line, then a blank line; what follows is
    // left open. Save must stay disabled, as there is no result to write.
    QVERIFY(dialogs_->errorDetails.back().startsWith(QStringLiteral("broken.ass, line 1\n\n")));
    QVERIFY(!probe_->Enabled("miSave"));
  }

 private:
  void OpenAndCondense(const QStringList& files) {
    // The answer has to be in place before miOpen is triggered, since that is when the window asks
    // for files.
    dialogs_->AnswerOpen(files);
    probe_->Trigger("miOpen");
    probe_->Trigger("miCondense");
  }
};

}  // namespace

QTEST_MAIN(ReadingFormatsTest)
#include "reading_formats_test.moc"
