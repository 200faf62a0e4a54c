/*
 * Checks how the name of a result is made from the name of its source, how a film's name is taken
 * from a path, and how formats are looked up. A result's name is the source path less its last
 * four characters, then "_10min" and the extension of the format, SRT when none is given. The
 * cases are tables run by parameterized tests, and the last test walks the format table itself.
 */
#include "core/output/output_name.h"

#include <gtest/gtest.h>

#include "support/case_names.h"

namespace kestrum {
namespace {

struct NameCase {
  const char* name;
  const char* source;
  const char* output;
};

class OutputName : public ::testing::TestWithParam<NameCase> {};

TEST_P(OutputName, DropsTheLastFourCharacters) {
  EXPECT_EQ(MakeOutputName(GetParam().source), GetParam().output);
}

// Four UTF-16 units go, whether or not they are an extension: "movie" leaves "m", and a name of
// four or fewer leaves nothing. The emoji in the last case is two units, so dropping its second
// half and "bcd" leaves a lone high surrogate, written as ED A0 BD.
INSTANTIATE_TEST_SUITE_P(
    Names, OutputName,
    ::testing::Values(NameCase{"WindowsPath", "C:\\films\\movie.srt", "C:\\films\\movie_10min.srt"},
                      NameCase{"PosixPath", "/films/movie.srt", "/films/movie_10min.srt"},
                      NameCase{"TwoDots", "movie.en.srt", "movie.en_10min.srt"},
                      NameCase{"OtherExtension", "clip.vtt", "clip_10min.srt"},
                      NameCase{"NoExtension", "movie", "m_10min.srt"},
                      NameCase{"FourCharacters", "subs", "_10min.srt"},
                      NameCase{"Empty", "", "_10min.srt"},
                      NameCase{"LeadingBlanksTrimmed", "  movie.srt", "movie_10min.srt"},
                      NameCase{"AlreadyMerged", "movie_10min.srt", "movie_10min_10min.srt"},
                      NameCase{"CjkName", "\xE6\x98\xA0\xE7\x94\xBB.srt",
                               "\xE6\x98\xA0\xE7\x94\xBB_10min.srt"},
                      NameCase{"CutThroughASurrogatePair",
                               "a\xF0\x9F\x99\x82"
                               "bcd",
                               "a\xED\xA0\xBD_10min.srt"}),
    testing::CaseName());

}  // namespace
}  // namespace kestrum

namespace kestrum {
namespace {

struct FormatNameCase {
  const char* name;
  OutputFormat format;
  const char* output;
};

class OutputNameOfAFormat : public ::testing::TestWithParam<FormatNameCase> {};

TEST_P(OutputNameOfAFormat, ReplacesTheSrtExtension) {
  EXPECT_EQ(MakeOutputName("/films/movie.en.srt", GetParam().format), GetParam().output);
}

// Chapters are plain text too, so their longer extension keeps them from taking the name of the
// Txt result.
INSTANTIATE_TEST_SUITE_P(
    Formats, OutputNameOfAFormat,
    ::testing::Values(
        FormatNameCase{"Srt", OutputFormat::kSrt, "/films/movie.en_10min.srt"},
        FormatNameCase{"Txt", OutputFormat::kTxt, "/films/movie.en_10min.txt"},
        FormatNameCase{"Markdown", OutputFormat::kMarkdown, "/films/movie.en_10min.md"},
        FormatNameCase{"Chapters", OutputFormat::kChapters, "/films/movie.en_10min.chapters.txt"},
        FormatNameCase{"Ffmetadata", OutputFormat::kFfmetadata,
                       "/films/movie.en_10min.ffmetadata"}),
    testing::CaseName());

TEST(FilmName, IsTheFileNameWithoutItsLastExtension) {
  EXPECT_EQ(FilmName("/films/movie.en.srt"), "movie.en");
  EXPECT_EQ(FilmName("C:\\films\\movie.srt"), "movie");
  EXPECT_EQ(FilmName("movie"), "movie");
  // Only a dot after the last separator counts; the one in the folder's name is not an extension.
  EXPECT_EQ(FilmName("films.d/movie"), "movie");
  // A dot that starts the name does not begin an extension, or the film would have no name at all.
  EXPECT_EQ(FilmName(".hidden"), ".hidden");
}

TEST(OutputFormats, AreFoundByTheirNamesOnly) {
  for (const OutputFormatInfo& info : OutputFormats()) {
    ASSERT_NE(FindOutputFormat(info.name), nullptr) << info.name;
    EXPECT_EQ(FindOutputFormat(info.name)->format, info.format);
    // The addresses are compared: InfoOf must return the row of the table itself, not a copy of
    // it.
    EXPECT_EQ(&InfoOf(info.format), &info);
  }
  EXPECT_EQ(OutputFormats().front().format, OutputFormat::kSrt);
  // The lookup does not fold case, so a caller has to lower the name first. An unknown or empty
  // name gives null.
  EXPECT_EQ(FindOutputFormat("SRT"), nullptr);
  EXPECT_EQ(FindOutputFormat("markdown"), nullptr);
  EXPECT_EQ(FindOutputFormat(""), nullptr);
}

}  // namespace
}  // namespace kestrum
