// The table of source formats: the reader each file is read by, from its
// content first and its name after, and the names the results are written
// under.
#include "core/condense/source_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/errors.h"
#include "support/case_names.h"
#include "support/line_lists.h"

namespace kestrum {
namespace {

using testing::Loaded;

// Checks how a source is matched to a reader and how its result file is named. Literal rows run
// through ChooseSourceFormat and SourceOutputName, while the SourceFormats tests walk the format
// table itself: one looks for files that two content tests both accept, the other for incomplete
// rows. The sample texts below serve both the choice rows and the overlap test, so changing one
// affects both. The corpus files are read from disk when the overlap test runs, so it depends on
// the fuzz folder set at build time.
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
// Its time line differs from the one in kSbv only in digits: two for the hour and two for the
// fraction here, one and three there. The row SubViewerByTimeLine repeats it without the header.
const std::string kSubViewer = "[INFORMATION]\n[END INFORMATION]\n00:00:01.00,00:00:02.00\nHi\n";
const std::string kSbv = "0:00:01.000,0:00:02.000\nHi\n";
const std::string kMicroDvd = "{1}{25}Hi\n";
const std::string kTtml =
    "<?xml version=\"1.0\"?>\n<tt><body><p begin=\"1s\" end=\"2s\">Hi</p></body></tt>\n";
const std::string kSami = "<SAMI><BODY>\n<SYNC Start=1000><P>Hi\n<SYNC Start=2000>\n";

// The ByContent rows carry a file name that belongs to another format, so a choice made by name
// would fail them: kSrt under "film.ass" must still give SRT. The ByName rows use "Hello", which
// has no marks of a format, so the extension has to decide. FILM.SSA also covers capitals and a
// path with backslashes, and "films.ass/film" shows that a dot in a folder name is not an
// extension.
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
                      ChoiceCase{"TtmlByContent", kTtml, "film.srt", "TTML/DFXP"},
                      ChoiceCase{"DfxpByName", "Hello\n", "film.dfxp", "TTML/DFXP"},
                      ChoiceCase{"SamiByContent", kSami, "film.srt", "SAMI"},
                      ChoiceCase{"SmiByName", "Hello\n", "film.SMI", "SAMI"},
                      ChoiceCase{"NothingKnown", "Hello\n", "film.txt", "SRT"},
                      ChoiceCase{"NoExtension", "Hello\n", "films.ass/film", "SRT"},
                      ChoiceCase{"Empty", "", "film.srt", "SRT"}),
    testing::CaseName());

// The fuzzers' corpus files, each without the first byte, which picks what
// the fuzzer does with the rest.
std::vector<std::pair<std::string, std::string>> CorpusFiles() {
  std::vector<std::pair<std::string, std::string>> files;
  for (const char* corpus : {"corpus", "corpus-markup"}) {
    // A missing folder makes directory_iterator throw, which fails the test instead of leaving it
    // with nothing to check.
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(KESTRUM_FUZZ_FOLDER) / corpus)) {
      // Binary mode keeps the bytes as stored; in text mode Windows would turn CR LF into LF and
      // change what the content tests see.
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string bytes{std::istreambuf_iterator<char>(in), {}};
      // substr(1) throws on an empty string, hence the check. A file of one byte passes it and is
      // kept with empty content.
      if (!bytes.empty()) files.emplace_back(entry.path().filename().string(), bytes.substr(1));
    }
  }
  return files;
}

// What the choice of reader rests on: the order of the rows does not decide.
TEST(SourceFormats, NoTwoContentTestsAcceptTheSameFile) {
  std::vector<std::pair<std::string, std::string>> files = CorpusFiles();
  // Guards against a corpus that has shrunk or was not found, with which the loop below would pass
  // without proving much. The samples are added afterwards, so the 60 counts corpus files alone.
  ASSERT_GE(files.size(), 60U);
  // The first of each pair is only a label for the failure message. The samples make sure that
  // each of these eight formats is tried, whatever the corpus holds.
  for (const auto& [name, bytes] : {std::pair{"srt", kSrt},
                                    {"vtt", kVtt},
                                    {"ass", kAss},
                                    {"subviewer", kSubViewer},
                                    {"sbv", kSbv},
                                    {"microdvd", kMicroDvd},
                                    {"ttml", kTtml},
                                    {"sami", kSami}}) {
    files.emplace_back(name, bytes);
  }
  int placed = 0;
  for (const auto& [name, bytes] : files) {
    LineList source;
    try {
      source = Loaded(bytes);
    } catch (const Error&) {
      continue;  // not UTF-8: the programs read it only in an encoding named
    }
    // Gathers the names rather than a count, so that a failure shows which rows clash.
    std::vector<std::string_view> accepting;
    for (const SourceFormatInfo& format : SourceFormats()) {
      // A row may have no content test, so the pointer has to be checked before the call.
      if (format.recognises != nullptr && format.recognises(source)) {
        accepting.push_back(format.name);
      }
    }
    // No acceptance at all is fine, since such a file is placed by its name or falls back to SRT.
    // EXPECT lets the loop go on and report further clashes in the same run.
    EXPECT_LE(accepting.size(), 1U)
        << name << " is accepted by " << ::testing::PrintToString(accepting);
    placed += accepting.empty() ? 0 : 1;
  }
  // Files of every format among them, not only ones nothing places.
  EXPECT_GE(placed, 40);
}

TEST(SourceFormats, SrtComesFirstAndEveryRowIsComplete) {
  // Has to stop the test when the table is empty, because front() on an empty table is undefined.
  ASSERT_FALSE(SourceFormats().empty());
  EXPECT_EQ(SourceFormats().front().name, "SRT");
  EXPECT_EQ(SourceFormats().front().filterCaption, "SRT-file");
  for (const SourceFormatInfo& format : SourceFormats()) {
    EXPECT_FALSE(format.extensions.empty()) << format.name;
    EXPECT_FALSE(format.filterCaption.empty()) << format.name;
    EXPECT_FALSE(format.help.empty()) << format.name;
    EXPECT_NE(format.condense, nullptr) << format.name;
    for (std::string_view extension : format.extensions) {
      // Extensions are stored without the dot, as "srt" and not ".srt".
      EXPECT_FALSE(extension.starts_with('.')) << format.name;
    }
    // A desktop offers Kestrum only for files it reads.
    for (std::string_view extension : format.openWith.extensions) {
      // Only this direction is required: a row may read extensions that it does not offer to the
      // desktop, and an empty openWith list passes.
      EXPECT_NE(std::ranges::find(format.extensions, extension), format.extensions.end())
          << format.name << ": " << extension;
    }
    for (std::string_view type : format.openWith.mimeTypes) {
      EXPECT_NE(type.find('/'), std::string_view::npos) << format.name << ": " << type;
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

// The expected name is the source without its ending, then "_10min", then the suffix of the output
// format, which may have two parts, as in ".chapters.txt".
TEST_P(OutputNames, ReplaceTheExtensionOfTheNewFormatsWhole) {
  const NameCase& row = GetParam();
  EXPECT_EQ(SourceOutputName(row.source, row.format), row.output);
}

// Two rules show in these rows. A known longer extension goes whole: "film.ttml" becomes "film".
// Otherwise the last four characters go, whatever they are: "movie" leaves "m", "talk.webvtt"
// leaves "talk.we", and "films.ass/film" leaves "films.ass/", as the dot in the folder does not
// count. In "old.en.sub" only the last extension is removed, so the language part stays.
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
        NameCase{"Ttml", "film.ttml", OutputFormat::kSrt, "film_10min.srt"},
        NameCase{"Dfxp", "film.dfxp", OutputFormat::kSrt, "film_10min.srt"},
        NameCase{"Sami", "film.sami", OutputFormat::kSrt, "film_10min.srt"},
        NameCase{"Smi", "film.smi", OutputFormat::kTxt, "film_10min.txt"},
        NameCase{"DotInTheFolder", "films.ass/film", OutputFormat::kSrt, "films.ass/_10min.srt"}),
    testing::CaseName());

}  // namespace
}  // namespace kestrum
