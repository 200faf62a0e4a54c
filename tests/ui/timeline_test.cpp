// The Timeline tab and the timeline picture: what the tab shows before and
// after Condense, at any size, its tooltips and clicks, what clears and
// redraws it; and the SVG read back as XML.
#include <QCheckBox>
#include <QComboBox>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QToolTip>
#include <QXmlStreamReader>

#include "core/output/svg_block_writer.h"
#include "core/output/timeline_recorder.h"
#include "core/srt/srt_reader.h"
#include "core/timeline/timeline_colours.h"
#include "core/timeline/timeline_layout.h"
#include "support/line_lists.h"
#include "ui/memo.h"
#include "ui/timeline_view.h"
#include "window_fixture.h"

namespace {

// A cue every 20 seconds up to 9:00, a silence until 35:00, cues to 49:43:
// by 10 minutes, blocks 2 and 3 hold one cue each.
QByteArray FilmWithASilence() {
  // Both runs step by 20 seconds and each cue lasts 3. add(5, 540) starts its last cue at 525 s
  // (8:45), since 545 is past the limit; add(2100, 2980) ends with a cue from 2980 to 2983 s
  // (49:43). That makes 27 + 45 = 72 cues, and many numbers checked below follow from these, so a
  // change here moves them too.
  QByteArray srt;
  int number = 1;
  const auto add = [&](int from, int to) {
    for (int start = from; start <= to; start += 20) {
      // Takes whole seconds: 2983 gives 00:49:43,000.
      const auto stamp = [](int s) {
        return QStringLiteral("%1:%2:%3,000")
            .arg(s / 3600, 2, 10, QChar('0'))
            .arg(s / 60 % 60, 2, 10, QChar('0'))
            .arg(s % 60, 2, 10, QChar('0'));
      };
      // %1 stands twice, so the one arg() fills both the cue's number and its text. Each text has
      // five words, and from cue 10 on 19 characters, which the word and character counts in the
      // tooltips rely on.
      srt += QStringLiteral("%1\r\n%2 --> %3\r\nLine %1 of the film\r\n\r\n")
                 .arg(number++)
                 .arg(stamp(start), stamp(start + 3))
                 .toUtf8();
    }
  };
  add(5, 540);
  add(2100, 2980);
  return srt;
}

// With the threshold at 10 minutes the cues fall into blocks as 28, 1, 1, 13 and 29. Block 1
// crosses the silence and still takes the cue at 35:00, so block 2 starts at 35:20, block 3 at
// 35:40 and block 4 at 36:00.
constexpr int kBlocks = 5;

// The lists keep document order. A kind of element that is absent leaves its field empty, zero or,
// for shortOnTop, true, so shortOnTop says something only beside a check that short blocks were
// found.
struct SvgRead {
  int blocks = 0;
  QStringList shortBlocks;  // their titles
  QList<double> shortWidths;
  bool shortOnTop = true;  // no long block drawn after a short one
  QStringList silences;    // their titles
  int hatches = 0;         // their hatching, a path of lines each
  QStringList silenceLabels;
  QString legend;
  QList<double> tickXs;
  QStringList labels;
  QString title;
  QString error;
};

// Sorts the start elements by name and class, as "silence" is the class of both a rect and a text.
// atEnd() also turns true on malformed XML, so the loop stops there and the error text is kept
// with whatever was read before it.
SvgRead ReadSvg(const QByteArray& svg) {
  SvgRead read;
  QXmlStreamReader xml(svg);
  QString inside;
  while (!xml.atEnd()) {
    if (!xml.readNext()) break;
    if (!xml.isStartElement()) continue;
    const QString kind = xml.attributes().value(QStringLiteral("class")).toString();
    // The prefix takes in both "block" and "block short"; the exact class is compared further
    // down.
    if (xml.name() == QStringLiteral("rect") && kind.startsWith(QStringLiteral("block"))) {
      ++read.blocks;
      // Read before stepping on to the title: attributes() belongs to the element the reader
      // stands on.
      const double width = xml.attributes().value(QStringLiteral("width")).toDouble();
      xml.readNextStartElement();  // its title
      const QString title = xml.readElementText();
      if (kind == QStringLiteral("block short")) {
        read.shortBlocks.append(title);
        read.shortWidths.append(width);
      } else if (!read.shortBlocks.isEmpty()) {
        // SVG paints in document order, so a long block that follows a short one could cover it.
        read.shortOnTop = false;
      }
    } else if (xml.name() == QStringLiteral("rect") && kind == QStringLiteral("silence")) {
      xml.readNextStartElement();  // its title
      read.silences.append(xml.readElementText());
    } else if (xml.name() == QStringLiteral("text") && kind == QStringLiteral("silence")) {
      read.silenceLabels.append(xml.readElementText());
    } else if (xml.name() == QStringLiteral("text") && kind == QStringLiteral("legend")) {
      read.legend = xml.readElementText();
    } else if (xml.name() == QStringLiteral("path") && kind == QStringLiteral("hatch")) {
      // Adds 1 for a path with more than 20 line segments, so a hatch class on a nearly empty path
      // does not count.
      read.hatches += xml.attributes().value(QStringLiteral("d")).count(u'L') > 20;
    } else if (xml.name() == QStringLiteral("line") && kind == QStringLiteral("tick")) {
      read.tickXs.append(xml.attributes().value(QStringLiteral("x1")).toDouble());
    } else if (xml.name() == QStringLiteral("text") && kind == QStringLiteral("label")) {
      read.labels.append(xml.readElementText());
    } else if (xml.name() == QStringLiteral("text") && kind == QStringLiteral("title")) {
      read.title = xml.readElementText();
    }
  }
  if (xml.hasError()) read.error = xml.errorString();
  return read;
}

// Within a few steps of `colour` in each channel.
bool Near(const QColor& pixel, const QColor& colour) {
  // With a channel of 100, values from 84 to 116 pass. All three channels must be close, not just
  // their sum.
  return qAbs(pixel.red() - colour.red()) <= 16 && qAbs(pixel.green() - colour.green()) <= 16 &&
         qAbs(pixel.blue() - colour.blue()) <= 16;
}

// Condenses without a window: the recorder takes the place of an output writer, and 10 is the
// threshold in minutes. The SVG tests thus see the same five blocks as the tab does.
kestrum::Timeline Recorded(const QByteArray& srt) {
  kestrum::TimelineRecorder recorder;
  kestrum::CondenseLines(kestrum::testing::Loaded(srt.toStdString()), recorder, 10);
  return recorder.Recorded();
}

}  // namespace

// QObject has to be the first base, as moc demands. WindowFixture is a private base, so its
// members are within reach of the slots but no part of the class's interface.
class TimelineTest : public QObject, WindowFixture {
  Q_OBJECT

 private slots:
  // QTest calls init() before and cleanup() after each test function by these names, so no slot
  // inherits a threshold, a tab or a condensed film from another.
  void init() { SetUpWindow(); }
  void cleanup() { TearDownWindow(); }

  void BeforeAnyCondenseTheTabSaysWhatItWillShow() {
    auto* view = probe_->Find<kestrum::TimelineView>("timelineView");
    QVERIFY(!view->Showing());
    QVERIFY(kestrum::TimelineView::PlaceholderText().contains(QStringLiteral("After Condense")));
    dialogs_->AnswerOpen({WriteFile(Dir(), "film.srt", FilmWithASilence())});
    probe_->Trigger("miOpen");
    // Opening alone must not fill the view; only Condense does.
    QVERIFY(!view->Showing());
  }

  void CondenseDrawsCuesSilenceAndBlocks() {
    auto* view = probe_->Find<kestrum::TimelineView>("timelineView");
    OpenAndCondense("film.srt");
    QVERIFY(view->Showing());
    QCOMPARE(view->Title(), QStringLiteral("film: 72 cues, 5 blocks of 10 minutes"));
    probe_->Find<QTabWidget>("tcData")->setCurrentWidget(probe_->Find<QWidget>("tiTimeline"));
    window_->resize(1138, 480);
    // Gives the event loop a turn, so that pending layout work is done before bands and columns
    // are measured.
    QTest::qWait(10);
    // The axis runs to 49:43; cues fill the columns up to 9:03 and from
    // 35:03 on, and none lies between.
    const std::vector<std::int32_t>& columns = view->Columns();
    QVERIFY(!columns.empty());
    // Maps a time to its column, with the film's end at 2983 s. Were there 1000 columns, 560 s
    // would fall in column 187 and 2100 s in column 703.
    const auto column = [&](double seconds) {
      return static_cast<std::size_t>(seconds / 2983.0 * static_cast<double>(columns.size()));
    };
    // The upper bound is left out of the loop because the cue at 35:00 is counted in that very
    // column.
    for (std::size_t c = column(560); c < column(2100); ++c) QCOMPARE(columns[c], 0);
    int drawn = 0;
    for (std::int32_t count : columns) drawn += count;
    // Each cue counts in one column only, so the sum is the number of cues whatever the width.
    QCOMPARE(drawn, 72);
    // The one-cue blocks are thin but never thinner than the pointer can
    // find, the others follow their times.
    for (int block = 1; block <= kBlocks; ++block) QVERIFY(!view->BandOf(block).isEmpty());
    QCOMPARE(view->BandOf(2).width(), kestrum::kMinimumBandWidth);
    QCOMPARE(view->BandOf(3).width(), kestrum::kMinimumBandWidth);
    // Block 1 runs from 0:05 to 35:03, some 70% of the axis.
    QVERIFY(view->BandOf(1).width() > 20 * view->BandOf(2).width());
    QVERIFY(view->BandOf(1).right() <= view->BandOf(2).left() + 0.5);
    QCOMPARE(view->BandOf(kBlocks).right(), view->width() - kestrum::kTimelineMargin);
  }

  void TheTabFollowsTheWindowsSize() {
    auto* view = probe_->Find<kestrum::TimelineView>("timelineView");
    OpenAndCondense("film.srt");
    probe_->Find<QTabWidget>("tcData")->setCurrentWidget(probe_->Find<QWidget>("tiTimeline"));
    // The smallest size the window allows is among them, where the rows have the least room.
    for (const QSize size : {QSize(1138, 480), QSize(1600, 900), window_->minimumSize()}) {
      window_->resize(size);
      QTest::qWait(10);
      QCOMPARE(view->BandOf(kBlocks).right(), view->width() - kestrum::kTimelineMargin);
      // One column per pixel between the two margins, so the columns must be counted anew at each
      // width.
      QCOMPARE(static_cast<int>(view->Columns().size()),
               static_cast<int>(view->width() - 2 * kestrum::kTimelineMargin));
      QVERIFY(view->BandOf(1).bottom() < view->height());
    }
  }

  void HoveringABlockTellsItsTimesAndCounts() {
    auto* view = probe_->Find<kestrum::TimelineView>("timelineView");
    OpenAndCondense("film.srt");
    probe_->Find<QTabWidget>("tcData")->setCurrentWidget(probe_->Find<QWidget>("tiTimeline"));
    // Qt shows tooltips by default only in an active window, so the hover tests need it shown and
    // active first.
    QVERIFY(ShowActive());
    const QPoint onFourth = view->BandOf(4).center().toPoint();
    QCOMPARE(view->BlockAt(onFourth), 4);
    QTest::mouseMove(view, onFourth);
    // The tooltip comes through the event loop, hence a check that is retried instead of made
    // once.
    QTRY_VERIFY(QToolTip::isVisible());
    // Cues 31 to 43, from 36:00 to 40:00: 13 x 5 = 65 words, and 13 x 19 = 247 characters plus 12
    // for the joins between the cues, 259 in all.
    QCOMPARE(QToolTip::text(),
             QStringLiteral("Block 4: 00:36:00 - 00:40:03\n13 cues, 65 words, 259 characters"));
    // Blocks count from 1, so 0 means that no block lies under the point.
    QCOMPARE(view->BlockAt(QPoint(onFourth.x(), 2)), 0);  // above the picture
  }

  void HoveringAShortBlockTellsItsTimes() {
    auto* view = probe_->Find<kestrum::TimelineView>("timelineView");
    OpenAndCondense("film.srt");
    probe_->Find<QTabWidget>("tcData")->setCurrentWidget(probe_->Find<QWidget>("tiTimeline"));
    QVERIFY(ShowActive());
    const QRectF band = view->BandOf(2);
    QCOMPARE(band.width(), kestrum::kMinimumBandWidth);
    // The cast drops the fraction of the left edge, so adding 2 puts the pointer more than one and
    // at most two pixels inside the narrow band.
    QTest::mouseMove(view, QPoint(static_cast<int>(band.left()) + 2, band.center().toPoint().y()));
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(),
             QStringLiteral("Block 2: 00:35:20 - 00:35:23\n1 cue, 5 words, 19 characters"));
  }

  void ALongSilenceIsHatchedWithItsLength() {
    auto* view = probe_->Find<kestrum::TimelineView>("timelineView");
    OpenAndCondense("film.srt");
    probe_->Find<QTabWidget>("tcData")->setCurrentWidget(probe_->Find<QWidget>("tiTimeline"));
    QVERIFY(ShowActive());
    // From the end of the cue at 8:45 to the end of the one at 35:00.
    QCOMPARE(view->Silences().size(), std::size_t(1));
    // In milliseconds. The length is 1,575,000 ms or 26:15, which the tooltip gives as 26 min.
    QCOMPARE(view->Silences()[0].start, 528000);
    QCOMPARE(view->Silences()[0].end, 2103000);
    const QRectF gap = view->SilenceRect(0);
    QVERIFY(gap.left() > view->BandOf(1).left() && gap.right() < view->BandOf(kBlocks).right());
    // Hatched: lines of the text colour across the background, in the
    // gap's left quarter, clear of its label in the middle.
    const QImage picture = view->grab().toImage();
    const QColor lines(QString::fromLatin1(kestrum::kTimelineTextColour.data(), 7));
    const QColor background = view->palette().color(QPalette::Base);
    int onLines = 0;
    int onBackground = 0;
    int pixels = 0;
    for (int x = static_cast<int>(gap.left()) + 1; x < gap.left() + gap.width() / 4; ++x) {
      for (int y = static_cast<int>(gap.top()) + 1; y < gap.bottom() - 1; ++y) {
        const QColor pixel = picture.pixelColor(x, y);
        // Only exact matches count, so a pixel of a blended colour adds to neither sum, and the
        // two need not make up the total.
        onLines += pixel == lines;
        onBackground += pixel == background;
        ++pixels;
      }
    }
    // Of 1600 pixels, more than 100 must be lines and more than 533 background: a solid fill fails
    // the second test, an empty gap the first. The message gives the counts, as a bare failure
    // would not tell which one fell short.
    QVERIFY2(
        onLines > pixels / 16 && onBackground > pixels / 3,
        qPrintable(QStringLiteral("%1 and %2 of %3").arg(onLines).arg(onBackground).arg(pixels)));
    QTest::mouseMove(view, QPoint(static_cast<int>(gap.left()) + 10, gap.center().toPoint().y()));
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Silence: 00:08:48 - 00:35:03, 26 min"));
  }

  // A film without a long silence has no hatching.
  void NoLongSilenceNoHatching() {
    auto* view = probe_->Find<kestrum::TimelineView>("timelineView");
    // The same gap of 26 minutes now lies under the threshold of 30, so it is no longer listed as
    // a silence.
    probe_->Threshold()->SetValue(30);
    OpenAndCondense("film.srt");
    QVERIFY(view->Silences().empty());
  }

  void TheLegendSaysWhatTheCueBarsCount() {
    auto* view = probe_->Find<kestrum::TimelineView>("timelineView");
    OpenAndCondense("film.srt");
    probe_->Find<QTabWidget>("tcData")->setCurrentWidget(probe_->Find<QWidget>("tiTimeline"));
    QVERIFY(ShowActive());
    const std::vector<std::int32_t>& columns = view->Columns();
    // The tallest bar depends on the view's width, since narrower views put more cues in a column;
    // it is therefore taken from the columns and not written as a number.
    const std::int32_t most = *std::ranges::max_element(columns);
    QVERIFY(view->Legend().startsWith(QStringLiteral("Cue bars: cues per ")));
    QVERIFY(view->Legend().endsWith(QStringLiteral(", tallest ") + QString::number(most)));
    // Written in the cue colour (give or take its smoothed edges) at the
    // title line's right end.
    const QImage picture = view->grab().toImage();
    const QColor cue(QString::fromLatin1(kestrum::kCueColour.data(), 7));
    const QRectF cues = view->SilenceRect(0);  // across the cues' row
    const int right = view->width() - static_cast<int>(kestrum::kTimelineMargin);
    int inCueColour = 0;
    for (int x = right - 60; x < right; ++x) {
      // Stops at the top of the cues' row, so the bars, drawn in the same colour, cannot be
      // mistaken for the legend.
      for (int y = 0; y < static_cast<int>(cues.top()); ++y)
        inCueColour += Near(picture.pixelColor(x, y), cue);
    }
    QVERIFY(inCueColour > 10);
  }

  void ClickingABlockShowsItOnTheCondensedTab() {
    auto* view = probe_->Find<kestrum::TimelineView>("timelineView");
    // By one minute: 13 blocks, more lines than the tab shows at once.
    probe_->Threshold()->SetValue(1);
    OpenAndCondense("film.srt");
    auto* tabs = probe_->Find<QTabWidget>("tcData");
    tabs->setCurrentWidget(probe_->Find<QWidget>("tiTimeline"));
    QVERIFY(ShowActive());
    // Block 10's band is the narrowest a band gets, after the silence.
    QCOMPARE(view->BandOf(10).width(), kestrum::kMinimumBandWidth);
    QTest::mouseClick(view, Qt::LeftButton, {}, view->BandOf(10).center().toPoint());
    QCOMPARE(probe_->CurrentTab(), QStringLiteral("tiCondensed"));
    auto* memo = probe_->Find<kestrum::Memo>("meCondensed");
    QCOMPARE(memo->textCursor().blockNumber(), 36);
    QCOMPARE(memo->textCursor().block().text(), QStringLiteral("10"));
    // The block's first line must also be scrolled to the top, not merely hold the cursor.
    QCOMPARE(memo->TopLine(), 36);
    QVERIFY(memo->hasFocus());
  }

  void ReReadingClearsAndCondenseRedraws() {
    auto* view = probe_->Find<kestrum::TimelineView>("timelineView");
    OpenAndCondense("film.srt");
    probe_->Find<QComboBox>("cbEncoding")->setCurrentIndex(1);  // Automatic: read again
    QVERIFY(!view->Showing());
    probe_->Find<QCheckBox>("cbSkipSilences")->click();
    probe_->Trigger("miCondense");
    QVERIFY(view->Showing());
    QCOMPARE(view->Title(),
             QStringLiteral("film: 72 cues, 3 blocks of 10 minutes, silences skipped"));
    // Without the silence, block 2 is no longer a single cue pushed past the gap, so its band has
    // a real width.
    QVERIFY(view->BandOf(2).width() > 20);
    // The file is still in the folder from OpenAndCondense(), so its path alone is enough.
    dialogs_->AnswerOpen({FilePath(Dir(), "film.srt")});
    probe_->Trigger("miOpen");  // a new Open: nothing condensed yet
    QVERIFY(!view->Showing());
  }

  void ABatchShowsItsLastFile() {
    auto* view = probe_->Find<kestrum::TimelineView>("timelineView");
    // Two files in one answer make this a batch.
    dialogs_->AnswerOpen({WriteFile(Dir(), "first.srt", FilmWithASilence()),
                          WriteFile(Dir(), "second.srt", kThreeCues)});
    probe_->Trigger("miOpen");
    probe_->Trigger("miCondense");
    QVERIFY(dialogs_->errors.isEmpty());
    QVERIFY(view->Title().startsWith(QStringLiteral("second: 3 cues")));
    // Nothing to scroll to: the batch shows no result.
    QTest::mouseClick(view, Qt::LeftButton, {}, view->BandOf(1).center().toPoint());
    QCOMPARE(probe_->CurrentTab(), QStringLiteral("tiFiles"));
  }

  void TheSvgReadsBackWithABandPerBlockAndTicksOnTheGrid() {
    const kestrum::Timeline timeline = Recorded(FilmWithASilence());
    // The name holds &, < and >, which must be escaped in the XML; the reader turns them back, so
    // the title is compared as plain text.
    const QByteArray svg =
        QByteArray::fromStdString(kestrum::TimelineSvg(timeline, "Tom & Jerry <1>"));
    const SvgRead read = ReadSvg(svg);
    QCOMPARE(read.error, QString());
    QCOMPARE(read.blocks, kBlocks);
    QCOMPARE(read.shortBlocks.size(), 2);
    QVERIFY(read.shortBlocks[0].startsWith(
        QStringLiteral("Block 2: 00:35:20 - 00:35:23\n1 cue, 5 words, 19 characters")));
    QVERIFY(read.shortBlocks[1].startsWith(QStringLiteral("Block 3: 00:35:40")));
    QCOMPARE(read.title, QStringLiteral("Tom & Jerry <1>: 72 cues, 5 blocks of 10 minutes"));
    // The expected ticks come from the layout itself, with the picture's own size and end time, so
    // they follow a change of those constants.
    const kestrum::TimelineRows rows = kestrum::LayoutTimeline(
        kestrum::kSvgWidth, kestrum::kSvgHeight, kestrum::TimelineEnd(timeline));
    QCOMPARE(read.tickXs.size(), 5);  // 0, 10, 20, 30 and 40 minutes
    for (int k = 0; k < read.tickXs.size(); ++k) {
      // Leaves room for the rounding of x1 when it is written as text.
      QVERIFY(qAbs(read.tickXs[k] - rows.scale.XOf(k * 10 * kestrum::kMsPerMinute)) <= 0.05);
    }
    QCOMPARE(read.labels,
             QStringList({"00:00:00", "00:10:00", "00:20:00", "00:30:00", "00:40:00"}));
    QVERIFY(QSvgRenderer(svg).isValid());
  }

  // As the tab draws it: the one-cue blocks wide enough to see, on top of
  // their neighbours; the silence hatched with its length; the legend.
  void TheSvgShowsShortBlocksTheSilenceAndTheLegend() {
    const QByteArray svg =
        QByteArray::fromStdString(kestrum::TimelineSvg(Recorded(FilmWithASilence()), "film"));
    const SvgRead read = ReadSvg(svg);
    QCOMPARE(read.error, QString());
    QCOMPARE(read.shortWidths, QList<double>({6, 6}));
    QVERIFY(read.shortOnTop);
    QCOMPARE(read.silences, QStringList({"Silence: 00:08:48 - 00:35:03, 26 min"}));
    QCOMPARE(read.hatches, 1);
    QCOMPARE(read.silenceLabels, QStringList({"26 min"}));
    // 49:43 over the 936 columns of the axis; the fullest holds 1 cue.
    QCOMPARE(read.legend, QStringLiteral("Cue bars: cues per 3.2 s, tallest 1"));
    QVERIFY(QSvgRenderer(svg).isValid());
  }

  void TheSvgOfNothingIsStillAPicture() {
    // An empty timeline with an empty name must still give well-formed XML with the tick label at
    // zero.
    const QByteArray svg = QByteArray::fromStdString(kestrum::TimelineSvg({}, ""));
    const SvgRead read = ReadSvg(svg);
    QCOMPARE(read.error, QString());
    QCOMPARE(read.blocks, 0);
    QCOMPARE(read.labels, QStringList({"00:00:00"}));
    QVERIFY(QSvgRenderer(svg).isValid());
  }

 private:
  void OpenAndCondense(const QString& name) {
    // The answer is set before miOpen is triggered, because the action asks for its files while
    // trigger() runs.
    dialogs_->AnswerOpen({WriteFile(Dir(), name, FilmWithASilence())});
    probe_->Trigger("miOpen");
    probe_->Trigger("miCondense");
    // QVERIFY returns from this helper only: the test is marked as failed, but the calling slot
    // goes on.
    QVERIFY(dialogs_->errors.isEmpty());
  }
};

// The Q_OBJECT class is declared in this .cpp and not in a header, so moc's output for it has to
// be included here.
QTEST_MAIN(TimelineTest)
#include "timeline_test.moc"
