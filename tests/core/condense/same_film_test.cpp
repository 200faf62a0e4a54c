// One film written in each format merges, through CondenseSource, to the
// blocks of its SRT: times equal to the millisecond where the format holds
// them, and frames rounded to the nearest millisecond where it does not.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/condense/condense_source.h"
#include "core/text/srt_time.h"
#include "support/case_names.h"
#include "support/line_lists.h"

namespace kestrum {
namespace {

using testing::LinesOf;
using testing::Loaded;

// A cue of the film: its times and its lines.
struct FilmCue {
  Milliseconds start;
  Milliseconds end;
  std::vector<std::string> lines;
};

// Three hours of cues, each some seconds long with a pause after it, one,
// two or three lines of text; every time a multiple of `step` ms.
std::vector<FilmCue> Film(Milliseconds step) {
  const std::vector<std::string> words = {"Where", "were", "you,", "Ann?",   "Ça", "va",
                                          "très",  "bien", "東京", "Хорошо", "no", "wait…"};
  std::vector<FilmCue> film;
  constexpr Milliseconds kLength = Milliseconds{3} * 3600 * 1000;
  const auto word = [&words](Milliseconds n) {
    return words[static_cast<std::size_t>(n) % words.size()];
  };
  Milliseconds at = 1234;
  for (Milliseconds i = 0; at < kLength; ++i) {
    FilmCue cue{at / step * step, (at + 1500 + i % 7 * 331) / step * step, {}};
    for (int line = 0; line <= i % 3; ++line) {
      cue.lines.push_back(word(i + line) + " " + word(i * 7 + line));
    }
    film.push_back(cue);
    at += 2000 + i % 11 * 613;
  }
  return film;
}

std::string SrtTime(Milliseconds ms) {
  char text[kSrtTimeLength];
  FormatSrtTime(ms, text);
  return {text, kSrtTimeLength};
}

// "h:mm:ss" and the fraction in `digits` digits.
std::string ClockTime(Milliseconds ms, int digits) {
  std::string text = std::to_string(ms / 3600000) + SrtTime(ms).substr(2, 6);
  const std::string fraction = SrtTime(ms).substr(9, 3);
  return text + "." + fraction.substr(0, static_cast<std::size_t>(digits));
}

std::string Joined(const std::vector<std::string>& lines, const std::string& separator) {
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : separator) + line;
  return text;
}

std::string AsSrt(const std::vector<FilmCue>& film) {
  std::string text;
  int number = 0;
  for (const FilmCue& cue : film) {
    text += std::to_string(++number) + "\r\n" + SrtTime(cue.start) + " --> " + SrtTime(cue.end) +
            "\r\n" + Joined(cue.lines, "\r\n") + "\r\n\r\n";
  }
  return text;
}

std::string AsAss(const std::vector<FilmCue>& film) {
  std::string text =
      "[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\nFormat: Name, Fontname\n"
      "Style: Default,Arial\n\n[Events]\n"
      "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n";
  for (const FilmCue& cue : film) {
    text += "Dialogue: 0," + ClockTime(cue.start, 2) + "," + ClockTime(cue.end, 2) +
            ",Default,,0,0,0,,{\\i1}" + Joined(cue.lines, "\\N") + "\n";
  }
  return text;
}

std::string AsSubViewer(const std::vector<FilmCue>& film) {
  std::string text = "[INFORMATION]\n[TITLE]Film\n[END INFORMATION]\n[SUBTITLE]\n";
  for (const FilmCue& cue : film) {
    // Two digits of hours, as SubViewer writes them.
    text.append("0").append(ClockTime(cue.start, 2)).append(",0").append(ClockTime(cue.end, 2));
    text.append("\n").append(Joined(cue.lines, "[br]")).append("\n\n");
  }
  return text;
}

std::string AsSbv(const std::vector<FilmCue>& film) {
  std::string text;
  for (const FilmCue& cue : film) {
    text += ClockTime(cue.start, 3) + "," + ClockTime(cue.end, 3) + "\n" + Joined(cue.lines, "\n") +
            "\n\n";
  }
  return text;
}

// The film in frames at `frameRate`, named on the first line.
std::string AsMicroDvd(const std::vector<FilmCue>& film, double frameRate,
                       const std::string& rateLine) {
  std::string text = rateLine;
  const auto frame = [frameRate](Milliseconds ms) {
    return std::to_string(std::llround(static_cast<double>(ms) * frameRate / 1000.0));
  };
  for (const FilmCue& cue : film) {
    text.append("{").append(frame(cue.start)).append("}{").append(frame(cue.end));
    text.append("}{y:i}").append(Joined(cue.lines, "|")).append("\n");
  }
  return text;
}

// The film with its times moved to the frames of `frameRate`, as a reader
// of frames makes them: the nearest millisecond.
std::vector<FilmCue> OnFrames(std::vector<FilmCue> film, double frameRate) {
  const auto snap = [frameRate](Milliseconds ms) {
    const auto frame =
        static_cast<double>(std::llround(static_cast<double>(ms) * frameRate / 1000.0));
    return static_cast<Milliseconds>(std::nearbyint(frame * 1000.0 / frameRate));
  };
  for (FilmCue& cue : film) {
    cue.start = snap(cue.start);
    cue.end = snap(cue.end);
  }
  return film;
}

struct SameFilmCase {
  const char* name;
  std::function<std::string()> file;
  std::string fileName;
  std::function<std::vector<FilmCue>()> cues;  // the cues its SRT holds
};

class SameFilm : public ::testing::TestWithParam<SameFilmCase> {};

std::vector<std::string> Merged(const std::string& bytes, const std::string& name,
                                const MergeSettings& settings) {
  const LineList source = Loaded(bytes);
  LineList result;
  LineListSink sink(result, source);
  const SourceMerge merge = CondenseSource(source, sink, settings, {.name = name});
  EXPECT_TRUE(merge.skipped.empty()) << name;
  return LinesOf(result);
}

TEST_P(SameFilm, MergesToTheBlocksOfItsSrt) {
  const SameFilmCase& row = GetParam();
  const std::string file = row.file();
  const std::string srt = AsSrt(row.cues());
  for (const MergeSettings settings :
       {MergeSettings{.threshold = 10}, MergeSettings{.threshold = 1},
        MergeSettings{.threshold = 7, .skipSilences = true}}) {
    const std::vector<std::string> expected = Merged(srt, "film.srt", settings);
    ASSERT_GT(expected.size(), 4U);
    EXPECT_EQ(Merged(file, row.fileName, settings), expected)
        << row.name << " in blocks of " << settings.threshold;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, SameFilm,
    ::testing::Values(
        SameFilmCase{"Ass", [] { return AsAss(Film(10)); }, "film.ass", [] { return Film(10); }},
        SameFilmCase{"SubViewer", [] { return AsSubViewer(Film(10)); }, "film.sub",
                     [] { return Film(10); }},
        SameFilmCase{"Sbv", [] { return AsSbv(Film(1)); }, "film.sbv", [] { return Film(1); }},
        SameFilmCase{"MicroDvdAt25", [] { return AsMicroDvd(Film(40), 25, "{1}{1}25\n"); },
                     "film.sub", [] { return Film(40); }},
        SameFilmCase{"MicroDvdAt23976",
                     [] { return AsMicroDvd(Film(1), 23.976, "{1}{1}23.976\n"); }, "film.sub",
                     [] { return OnFrames(Film(1), 23.976); }}),
    testing::CaseName());

}  // namespace
}  // namespace kestrum
