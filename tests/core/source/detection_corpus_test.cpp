// Reading with the encoding found for each file, measured on dialogue in
// many languages, each saved in the encoding its subtitles commonly were,
// as a short file and as a whole film.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "core/source/encoding.h"
#include "core/source/line_list.h"
#include "detector/detector.h"
#include "dialogue.h"
#include "support/encode.h"
#include "support/line_lists.h"
#include "support/temp_dir.h"

namespace kestrum {
namespace {

using testing::Dialogue;
using testing::LinesOf;
using testing::TempDir;

struct CorpusCase {
  Dialogue dialogue;
  bool mark = false;  // the file starts with its encoding's byte-order mark
};

// The text takes 12 characters and its ending zero, which fit in 16 while the hours have two
// digits. The longest film here ends at 00:45:00,500.
std::string Time(int ms) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d,%03d", ms / 3600000, ms / 60000 % 60,
                ms / 1000 % 60, ms % 1000);
  return text;
}

// `cues` cues of the dialogue's lines in turn, every third cue with two.
std::string Subtitles(const Dialogue& dialogue, int cues) {
  std::string srt;
  const auto& lines = dialogue.lines;
  for (int i = 0; i < cues; ++i) {
    int start = 1000 + i * 2700;
    srt += std::to_string(i + 1) + "\r\n" + Time(start) + " --> " + Time(start + 2200) + "\r\n";
    srt += lines[static_cast<std::size_t>(i) % lines.size()];
    if (i % 3 == 0)
      srt += "\r\n" + std::string(lines[static_cast<std::size_t>(i + 3) % lines.size()]);
    srt += "\r\n\r\n";
  }
  return srt;
}

class DetectionCorpus : public ::testing::TestWithParam<std::tuple<CorpusCase, int>> {};

// The dialogue becomes an SRT in UTF-8, is encoded as the row says and saved, and is then read
// back with nothing but its bytes to go by.
TEST_P(DetectionCorpus, ReadsEveryFileInItsOwnEncoding) {
  const auto& [row, cues] = GetParam();
  // The result is used without a check, so a row may name only encodings that FindEncoding knows.
  const Encoding& encoding = *FindEncoding(row.dialogue.encoding);
  // Converters depend on the system, so an encoding it cannot read or write skips the case and
  // does not fail it.
  if (!CanRead(encoding)) GTEST_SKIP() << encoding.name << " has no converter on this system";
  std::string text = Subtitles(row.dialogue, cues);
  auto bytes = testing::EncodeUtf8As(text, encoding);
  if (!bytes) GTEST_SKIP() << "the system cannot write " << encoding.name;
  // The mark goes in front of the encoded bytes, as it is already in the encoding's own form.
  if (row.mark) bytes->insert(0, encoding.byteOrderMark);
  TempDir dir;
  std::string file = dir.Write("film.srt", *bytes);
  LineList list;
  const Encoding& found = list.LoadFromFileDetecting(file, *MakeCharsetDetector());
  // Recorded in the test report, so the encoding found can be seen for each case, passed or not.
  RecordProperty("read_as", std::string(found.name));
  EXPECT_EQ(found.name, encoding.name);
  // The lines are compared as well as the name, with the UTF-8 text loaded directly as the
  // reference.
  EXPECT_EQ(LinesOf(list), LinesOf(testing::Loaded(text)));
}

// Takes the lines before the encoding, the other way round from the fields of Dialogue, so the two
// must not be swapped when this is changed.
CorpusCase Row(const char* name, std::span<const std::string_view> lines, const char* encoding,
               bool mark = false) {
  return {Dialogue{name, encoding, lines}, mark};
}

// The same language may appear in several encodings, as Russian does, because the encoding is part
// of the test's name. Language and encoding together must stay unique.
const CorpusCase kCorpus[] = {
    Row("English", testing::kEnglish, "windows-1252"),
    Row("French", testing::kFrench, "windows-1252"),
    Row("German", testing::kGerman, "windows-1252"),
    Row("Spanish", testing::kSpanish, "windows-1252"),
    Row("Swedish", testing::kSwedish, "windows-1252"),
    Row("Czech", testing::kCzech, "windows-1250"),
    Row("Polish", testing::kPolish, "windows-1250"),
    Row("Hungarian", testing::kHungarian, "windows-1250"),
    Row("Russian", testing::kRussian, "windows-1251"),
    Row("Bulgarian", testing::kBulgarian, "windows-1251"),
    Row("Russian", testing::kRussianPlain, "KOI8-R"),
    Row("Ukrainian", testing::kUkrainianPlain, "KOI8-U"),
    Row("Russian", testing::kRussianPlain, "IBM866"),
    Row("Greek", testing::kGreek, "windows-1253"),
    Row("Turkish", testing::kTurkish, "windows-1254"),
    Row("Hebrew", testing::kHebrew, "windows-1255"),
    Row("Arabic", testing::kArabic, "windows-1256"),
    Row("Lithuanian", testing::kLithuanian, "windows-1257"),
    Row("Latvian", testing::kLatvian, "windows-1257"),
    Row("Vietnamese", testing::kVietnamese, "windows-1258"),
    Row("Thai", testing::kThai, "windows-874"),
    Row("Chinese", testing::kChineseSimplified, "GB18030"),
    Row("Chinese", testing::kChineseTraditional, "Big5"),
    Row("Japanese", testing::kJapanese, "Shift_JIS"),
    Row("Korean", testing::kKorean, "EUC-KR"),
    Row("Russian", testing::kRussian, "UTF-16LE"),
    Row("Chinese", testing::kChineseSimplified, "UTF-16BE"),
    Row("JapaneseMarked", testing::kJapanese, "UTF-16LE", true),
    Row("FrenchMarked", testing::kFrench, "UTF-16BE", true),
};

// "Czech_windows_1250_20Cues".
std::string CaseName(const ::testing::TestParamInfo<DetectionCorpus::ParamType>& info) {
  const CorpusCase& row = std::get<0>(info.param);
  std::string name = std::string(row.dialogue.name) + "_";
  // Test names may not hold a hyphen, so windows-1250 becomes windows_1250. The cast is needed
  // because isalnum is undefined for negative values.
  for (char c : std::string(row.dialogue.encoding)) {
    name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  return name + "_" + std::to_string(std::get<1>(info.param)) + "Cues";
}

// Each row runs twice. With 20 cues the film lasts under a minute and gives the detector little to
// go on; with 1000 it lasts 45 minutes.
INSTANTIATE_TEST_SUITE_P(Languages, DetectionCorpus,
                         ::testing::Combine(::testing::ValuesIn(kCorpus),
                                            ::testing::Values(20, 1000)),
                         CaseName);

}  // namespace
}  // namespace kestrum
