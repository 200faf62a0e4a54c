#include "core/output/svg_block_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>

#include "core/timeline/block_bands.h"
#include "core/timeline/cue_density.h"
#include "core/timeline/cue_legend.h"
#include "core/timeline/silences.h"
#include "core/timeline/timeline_axis.h"
#include "core/timeline/timeline_colours.h"
#include "core/timeline/timeline_layout.h"

namespace kestrum {
namespace {

constexpr double kMinTickGap = 4;
constexpr double kLabelWidth = 64;
constexpr double kDigitWidth = 8;
// About the widest a character of the 12-pixel font gets.
constexpr double kCharacterWidth = 7;
// The hatching's lines lie this far apart.
constexpr double kHatchGap = 6;

// A coordinate with one decimal at most, whatever the locale: a comma
// would break the document.
std::string Number(double value) {
  char text[32];
  const double rounded = std::round(value * 10) / 10;
  const auto [end, error] =
      std::to_chars(std::begin(text), std::end(text), rounded, std::chars_format::fixed,
                    rounded == std::floor(rounded) ? 0 : 1);
  return error == std::errc() ? std::string(text, end) : std::string("0");
}

std::string Escaped(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\n':
        escaped += "&#10;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// Appends `parts` to `out`, one after the other.
void Put(std::string& out, std::initializer_list<std::string_view> parts) {
  for (std::string_view part : parts) out.append(part);
}

// The cues as one path, a bar per column of `counts` that holds any.
std::string DensityPath(const std::vector<std::int32_t>& counts, std::int32_t most,
                        const TimelineRows& rows) {
  const int columns = static_cast<int>(counts.size());
  const double room = rows.cuesBottom - rows.cuesTop;
  const std::string bottom = Number(rows.cuesBottom);
  std::string d;
  for (int column = 0; column < columns; ++column) {
    const double height = DensityHeight(counts[static_cast<std::size_t>(column)], most) * room;
    if (height <= 0) continue;
    Put(d, {"M", Number(rows.scale.left + column), " ", bottom, "h1v-", Number(height), "h-1z"});
  }
  return d;
}

void PutBand(std::string& svg, const BlockBand& band, const TimelineBlock& block,
             const TimelineRows& rows) {
  const std::string_view colour = band.isShort ? kShortBandColour : kBandColours[band.shade];
  Put(svg, {"<rect class='", band.isShort ? "block short" : "block", "' x='", Number(band.x0),
            "' y='", Number(rows.bandsTop), "' width='", Number(band.x1 - band.x0), "' height='",
            Number(rows.bandsBottom - rows.bandsTop), "' fill='", colour, "'><title>",
            Escaped(BlockSummary(block)), "</title></rect>\n"});
  const std::string number = std::to_string(block.number);
  if (band.x1 - band.x0 < kDigitWidth * static_cast<double>(number.size()) + 4) return;
  Put(svg, {"<text x='", Number((band.x0 + band.x1) / 2), "' y='",
            Number((rows.bandsTop + rows.bandsBottom) / 2 + 4),
            "' text-anchor='middle' font-weight='bold' fill='", kBandNumberColour, "'>", number,
            "</text>\n"});
}

// Lines rising at 45 degrees across the rect from (x0, y0) to (x1, y1),
// `kHatchGap` apart on a grid of their own, so that neighbouring gaps match:
// drawn as lines rather than a pattern, which not every reader of SVG fills.
std::string HatchPath(double x0, double y0, double x1, double y1) {
  std::string d;
  // Each line holds x + y = c.
  for (double c = std::ceil((x0 + y0) / kHatchGap) * kHatchGap; c <= x1 + y1; c += kHatchGap) {
    const double fromX = std::max(x0, c - y1);
    const double toX = std::min(x1, c - y0);
    if (toX <= fromX) continue;
    Put(d, {"M", Number(fromX), " ", Number(c - fromX), "L", Number(toX), " ", Number(c - toX)});
  }
  return d;
}

// A long silence as a hatched gap across the cues' row, tinted so that a
// pointer finds it for its title, its length written in it where that fits.
void PutSilence(std::string& svg, const Silence& silence, const TimelineRows& rows) {
  const double x0 = rows.scale.XOf(silence.start);
  const double x1 = rows.scale.XOf(silence.end);
  const std::string label = SilenceLabel(silence);
  Put(svg, {"<rect class='silence' x='", Number(x0), "' y='", Number(rows.cuesTop), "' width='",
            Number(x1 - x0), "' height='", Number(rows.cuesBottom - rows.cuesTop), "' fill='",
            kTimelineTextColour, "' fill-opacity='0.08'><title>", SilenceSummary(silence),
            "</title></rect>\n", "<path class='hatch' d='",
            HatchPath(x0, rows.cuesTop, x1, rows.cuesBottom), "' stroke='", kTimelineTextColour,
            "' stroke-width='0.75'/>\n"});
  // On a tag of its own, white on the text colour: clear of the hatching on
  // a light and on a dark page.
  const double tagWidth = kCharacterWidth * static_cast<double>(label.size()) + 8;
  if (x1 - x0 < tagWidth + 4) return;
  const double middle = (rows.cuesTop + rows.cuesBottom) / 2;
  Put(svg, {"<rect class='silence-tag' x='", Number((x0 + x1 - tagWidth) / 2), "' y='",
            Number(middle - 9), "' width='", Number(tagWidth), "' height='18' rx='3' fill='",
            kTimelineTextColour, "'/>\n", "<text class='silence' x='", Number((x0 + x1) / 2),
            "' y='", Number(middle + 4), "' text-anchor='middle' fill='", kBandNumberColour, "'>",
            label, "</text>\n"});
}

void PutTick(std::string& svg, const AxisTick& tick, const TimelineRows& rows) {
  Put(svg, {"<line class='tick' x1='", Number(tick.x), "' y1='", Number(rows.bandsBottom), "' x2='",
            Number(tick.x), "' y2='", Number(rows.tickBottom), "' stroke='", kTimelineTextColour,
            "'/>\n"});
  if (!tick.labelled) return;
  Put(svg,
      {"<text class='label' x='", Number(tick.x), "' y='", Number(rows.labelBaseline),
       "' text-anchor='middle' fill='", kTimelineTextColour, "'>", ClockOf(tick.at), "</text>\n"});
}

}  // namespace

std::string TimelineSvg(const Timeline& timeline, std::string_view filmName) {
  const TimelineRows rows = LayoutTimeline(kSvgWidth, kSvgHeight, TimelineEnd(timeline));
  const std::string width = Number(kSvgWidth);
  const std::string height = Number(kSvgHeight);
  const std::string title = Escaped(TimelineTitle(filmName, timeline));
  std::string svg;
  Put(svg, {"<?xml version='1.0' encoding='UTF-8'?>\n",
            "<svg xmlns='http://www.w3.org/2000/svg' width='",
            width,
            "' height='",
            height,
            "' viewBox='0 0 ",
            width,
            " ",
            height,
            "' font-family='sans-serif' font-size='12'>\n",
            "<title>",
            title,
            "</title>\n",
            "<text class='title' x='",
            Number(rows.scale.left),
            "' y='",
            Number(rows.titleBaseline),
            "' font-weight='bold' fill='",
            kTimelineTextColour,
            "'>",
            title,
            "</text>\n"});

  const int columns = static_cast<int>(rows.scale.width);
  const std::vector<std::int32_t> counts = CueDensity(timeline.cueEnds, rows.scale.end, columns);
  const std::int32_t most = counts.empty() ? 0 : *std::ranges::max_element(counts);
  Put(svg, {"<text class='legend' x='", Number(rows.scale.left + rows.scale.width), "' y='",
            Number(rows.titleBaseline), "' text-anchor='end' fill='", kCueColour, "'>",
            CueLegend(rows.scale.end, columns, most), "</text>\n"});

  const std::vector<AxisTick> ticks =
      AxisTicks(rows.scale, timeline.thresholdMinutes, kMinTickGap, kLabelWidth);
  std::string grid;
  for (const AxisTick& tick : ticks) {
    Put(grid, {"M", Number(tick.x), " ", Number(rows.cuesTop), "V", Number(rows.bandsBottom)});
  }
  Put(svg, {"<path class='grid' d='", grid, "' stroke='", kTimelineTextColour,
            "' stroke-opacity='0.3' stroke-width='0.5'/>\n", "<path class='cues' d='",
            DensityPath(counts, most, rows), "' fill='", kCueColour, "'/>\n"});
  for (const Silence& silence : LongSilences(timeline)) PutSilence(svg, silence, rows);

  // The short bands go on top, so that a neighbour never hides one.
  const std::vector<BlockBand> bands =
      BlockBands(timeline.blocks, rows.scale, timeline.thresholdMinutes);
  for (const bool onTop : {false, true}) {
    for (const BlockBand& band : bands) {
      if (band.isShort == onTop) PutBand(svg, band, timeline.blocks[band.block], rows);
    }
  }
  for (const AxisTick& tick : ticks) PutTick(svg, tick, rows);
  svg += "</svg>\n";
  return svg;
}

}  // namespace kestrum
