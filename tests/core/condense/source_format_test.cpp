// The table of source formats: the reader each file is read by, from its
// content first and its name after, and the names the results are written
// under.
#include "core/condense/source_format.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "support/case_names.h"
#include "support/line_lists.h"

namespace kestrum {
namespace {

using testing::Loaded;

struct ChoiceCase {
  const char* name;
  std::string bytes;
  std::string fileName;
  std::string_view format;  // the name of the row chosen
};

class ReaderChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(ReaderChoice, GoesByContentThenByName) {
  const ChoiceCase& row = GetParam();
  EXPECT_EQ(ChooseSourceFormat(Loaded(row.bytes), row.fileName).name, row.format);
}

const std::string kSrt = "1\n00:00:01,000 --> 00:00:02,000\nHi\n";
const std::string kVtt = "WEBVTT\n\n00:01.000 --> 00:02.000\nHi\n";
const std::string kAss = "[Script Info]\n\n[Events]\n";
const std::string kSubViewer = "[INFORMATION]\n[END INFORMATION]\n00:00:01.00,00:00:02.00\nHi\n";
const std::string kSbv = "0:00:01.000,0:00:02.000\nHi\n";
const std::string kMicroDvd = "{1}{25}Hi\n";

INSTANTIATE_TEST_SUITE_P(
    Sources, ReaderChoice,
    ::testing::Values(ChoiceCase{"SrtByContent", kSrt, "film.ass", "SRT"},
                      ChoiceCase{"WebVttByContent", kVtt, "film.srt", "WebVTT"},
                      ChoiceCase{"AssByContent", kAss, "film.srt", "ASS/SSA"},
                      ChoiceCase{"SubViewerByContent", kSubViewer, "film.sbv", "SubViewer"},
                      ChoiceCase{"SubViewerByTimeLine", "00:00:01.00,00:00:02.00\nHi\n", "film.sub",
                                 "SubViewer"},
                      ChoiceCase{"SbvByContent", kSbv, "film.sub", "SBV"},
                      ChoiceCase{"MicroDvdByContent", kMicroDvd, "film.srt", "MicroDVD"},
                      ChoiceCase{"MicroDvdWithoutAName", kMicroDvd, "", "MicroDVD"},
                      ChoiceCase{"AssByName", "Hello\n", "C:\\films\\FILM.SSA", "ASS/SSA"},
                      ChoiceCase{"SbvByName", "Hello\n", "films/film.sbv", "SBV"},
                      ChoiceCase{"SubByName", "Hello\n", "film.sub", "SubViewer"},
                      // As it always was: a .vtt file is WebVTT by its content only, and
                      // SRT is what nothing else claims.
                      ChoiceCase{"VttNameAlone", "Hello\n", "film.vtt", "SRT"},
                      ChoiceCase{"SrtUnderAWebVttLine", "WEBVTT\n\n" + kSrt, "film.vtt", "SRT"},
                      ChoiceCase{"NothingKnown", "Hello\n", "film.txt", "SRT"},
                      ChoiceCase{"NoExtension", "Hello\n", "films.ass/film", "SRT"},
                      ChoiceCase{"Empty", "", "film.srt", "SRT"}),
    testing::CaseName());

TEST(SourceFormats, SrtComesFirstAndEveryRowIsComplete) {
  ASSERT_FALSE(SourceFormats().empty());
  EXPECT_EQ(SourceFormats().front().name, "SRT");
  EXPECT_EQ(SourceFormats().front().filterCaption, "SRT-file");
  for (const SourceFormatInfo& format : SourceFormats()) {
    EXPECT_FALSE(format.extensions.empty()) << format.name;
    EXPECT_FALSE(format.filterCaption.empty()) << format.name;
    EXPECT_FALSE(format.help.empty()) << format.name;
    EXPECT_NE(format.condense, nullptr) << format.name;
    for (std::string_view extension : format.extensions) {
      EXPECT_FALSE(extension.starts_with('.')) << format.name;
    }
  }
}

struct NameCase {
  const char* name;
  std::string source;
  OutputFormat format;
  std::string output;
};

class OutputNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(OutputNames, ReplaceTheExtensionOfTheNewFormatsWhole) {
  const NameCase& row = GetParam();
  EXPECT_EQ(SourceOutputName(row.source, row.format), row.output);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, OutputNames,
    ::testing::Values(
        NameCase{"Srt", "C:\\films\\movie.srt", OutputFormat::kSrt, "C:\\films\\movie_10min.srt"},
        NameCase{"SrtLastFourCharacters", "movie", OutputFormat::kSrt, "m_10min.srt"},
        NameCase{"Vtt", "talk.vtt", OutputFormat::kSrt, "talk_10min.srt"},
        NameCase{"LongUnknownExtension", "talk.webvtt", OutputFormat::kSrt, "talk.we_10min.srt"},
        NameCase{"Ass", "films/anime.ass", OutputFormat::kSrt, "films/anime_10min.srt"},
        NameCase{"SsaInCapitals", "ANIME.SSA", OutputFormat::kMarkdown, "ANIME_10min.md"},
        NameCase{"Sub", "old.en.sub", OutputFormat::kSrt, "old.en_10min.srt"},
        NameCase{"Sbv", "captions.sbv", OutputFormat::kChapters, "captions_10min.chapters.txt"},
        NameCase{"DotInTheFolder", "films.ass/film", OutputFormat::kSrt, "films.ass/_10min.srt"}),
    testing::CaseName());

}  // namespace
}  // namespace kestrum
