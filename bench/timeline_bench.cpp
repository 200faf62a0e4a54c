// Times the timeline against the merge it draws, on a real file: the merge
// alone, the merge with the timeline recorded (what the window's Condense
// does), drawing the Timeline tab at the window's size (binning the cues
// into columns and painting), and writing the SVG, with its size.
//
//   QT_QPA_PLATFORM=offscreen timeline_bench FILE [THRESHOLD [RUNS]]
//
// Prints one line per step with the median seconds of RUNS runs (5).
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "core/condense/condense_source.h"
#include "core/output/svg_block_writer.h"
#include "core/output/timeline_recorder.h"
#include "core/source/line_list.h"
#include "core/srt/srt_reader.h"
#include "ui/timeline_view.h"

namespace {

// The window's Timeline tab at the window's starting size.
constexpr int kTabWidth = 925;
constexpr int kTabHeight = 330;

double MedianSeconds(int runs, const std::function<void()>& step) {
  std::vector<double> seconds;
  for (int run = 0; run < runs; ++run) {
    QElapsedTimer timer;
    timer.start();
    step();
    seconds.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e9);
  }
  std::ranges::sort(seconds);
  return seconds[seconds.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: timeline_bench FILE [THRESHOLD [RUNS]]\n");
    return 2;
  }
  const kestrum::MergeSettings settings{.threshold = argc > 2 ? std::atoi(argv[2]) : 10};
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
  kestrum::LineList source;
  source.LoadFromFile(argv[1]);

  kestrum::LineList merged;
  const double condense = MedianSeconds(runs, [&] {
    kestrum::LineListSink sink(merged, source);
    kestrum::CondenseSource(source, sink, settings);
  });
  kestrum::Timeline timeline;
  const double recorded = MedianSeconds(runs, [&] {
    kestrum::LineListSink sink(merged, source);
    kestrum::TimelineRecorder recorder(&sink, kestrum::BlockTexts::kLeft,
                                       static_cast<std::size_t>(source.Count() / 3));
    kestrum::CondenseSource(source, recorder, settings);
    timeline = std::move(recorder.Recorded());
    kestrum::CountBlockTexts(timeline, merged);
  });

  kestrum::TimelineView view;
  view.resize(kTabWidth, kTabHeight);
  QImage picture(view.size(), QImage::Format_ARGB32_Premultiplied);
  const double draw = MedianSeconds(runs, [&] {
    view.Show(&timeline, QStringLiteral("film"));  // bins the cues again
    view.render(&picture);
  });
  std::string svg;
  const double svgSeconds =
      MedianSeconds(runs, [&] { svg = kestrum::TimelineSvg(timeline, "film"); });

  std::printf("cues %zu blocks %zu\n", timeline.cueEnds.size(), timeline.blocks.size());
  std::printf("condense %.4f s\n", condense);
  std::printf("condense+timeline %.4f s (%.2fx)\n", recorded, recorded / condense);
  std::printf("draw %dx%d %.4f s (%.3fx condense)\n", kTabWidth, kTabHeight, draw, draw / condense);
  std::printf("svg %.4f s %zu bytes (%.3fx condense)\n", svgSeconds, svg.size(),
              svgSeconds / condense);
  return 0;
}
