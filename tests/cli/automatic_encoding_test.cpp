// The command line's -e auto, which finds each file's encoding, and the
// other names encodings are known by.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/condense_command.h"
#include "command_run.h"
#include "core/source/encoding.h"
#include "support/case_names.h"
#include "support/temp_dir.h"

namespace kestrum {
namespace {

using testing::CommandRun;
using testing::Condense;
using testing::ReadBytes;
using testing::TempDir;

std::string Cue(std::string_view text) {
  return "1\r\n00:00:01,000 --> 00:00:02,000\r\n" + std::string(text) + "\r\n\r\n";
}

// In windows-1252 the bytes 92, 96, 93, 94 and 85 are curly quotes, a dash and an ellipsis; in
// ISO-8859-1 they are control characters. They are what tells the two apart, since E9 is the same
// letter in both.
const std::string kWestern = Cue("It\x92s late \x96 \x93go\x94\x85 caf\xE9");
const std::string kWesternRead =
    "\xEF\xBB\xBF" + Cue("It\xE2\x80\x99s late \xE2\x80\x93 \xE2\x80\x9Cgo\xE2\x80\x9D"
                         "\xE2\x80\xA6 caf\xC3\xA9");
// Each Cyrillic letter is one byte here and two in UTF-8: CF becomes D0 9F. Every byte used also
// has a meaning in windows-1252, which the test of a named encoding relies on.
const std::string kRussian = Cue("\xCF\xF0\xE8\xE2\xE5\xF2, \xEA\xE0\xEA \xE4\xE5\xEB\xE0?");
const std::string kRussianRead =
    "\xEF\xBB\xBF" +
    Cue("\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBA\xD0\xB0\xD0\xBA "
        "\xD0\xB4\xD0\xB5\xD0\xBB\xD0\xB0?");
const std::string kUtf8 = Cue("Caf\xC3\xA9");

TEST(AutomaticEncoding, ReadsEachFileInItsOwnAndSaysWhich) {
  TempDir dir;
  std::string western = dir.Write("western.srt", kWestern);
  std::string russian = dir.Write("russian.srt", kRussian);
  std::string utf8 = dir.Write("utf8.srt", kUtf8);
  // The UTF-8 file stands between the two others, so an encoding found for one file and carried
  // over to the next would show in the results.
  CommandRun run = Condense({"-e", "auto", western, utf8, russian});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "1 cue, 1 block: " + dir.File("western_10min.srt") +
                         " (read as windows-1252)\n"
                         "1 cue, 1 block: " +
                         dir.File("utf8_10min.srt") +
                         " (read as UTF-8)\n"
                         "1 cue, 1 block: " +
                         dir.File("russian_10min.srt") + " (read as windows-1251)\n");
  EXPECT_EQ(ReadBytes(dir.File("western_10min.srt")), kWesternRead);
  EXPECT_EQ(ReadBytes(dir.File("utf8_10min.srt")), "\xEF\xBB\xBF" + kUtf8);
  EXPECT_EQ(ReadBytes(dir.File("russian_10min.srt")), kRussianRead);
}

TEST(AutomaticEncoding, WritesWhatNamingTheEncodingWrites) {
  TempDir dir;
  std::string file = dir.Write("film.srt", kWestern);
  // Both runs read the same source, so each needs its own output name. They are asserted, as the
  // comparison below means nothing unless both files were written.
  ASSERT_EQ(Condense({"--encoding=auto", "-o", dir.File("auto.srt"), file}).status, 0);
  ASSERT_EQ(Condense({"-e", "windows-1252", "-o", dir.File("named.srt"), file}).status, 0);
  EXPECT_EQ(ReadBytes(dir.File("auto.srt")), ReadBytes(dir.File("named.srt")));
}

TEST(AutomaticEncoding, IsNamedInAnyCaseAndReadsStandardInputToo) {
  TempDir dir;
  std::istringstream in(kWestern);
  std::ostringstream out, err;
  // Standard input has no name to put an output beside, so -o gives one. With a file as output,
  // the report goes to standard output, as it does for named files.
  const int status =
      RunCondenseCommand({"-e", "Auto", "-o", dir.File("out.srt"), "-"}, {in, out, err, [] {}});
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out.str(), "1 cue, 1 block: " + dir.File("out.srt") + " (read as windows-1252)\n");
  EXPECT_EQ(ReadBytes(dir.File("out.srt")), kWesternRead);
}

TEST(AutomaticEncoding, AFileNothingReadsIsReportedWithTheLikeliest) {
  TempDir dir;
  std::string file = dir.Write("film.srt", Cue("x\x81\x8D\x8F\x90\x9D\xFF\xFE\x81\x8Dq"));
  CommandRun run = Condense({"-e", "auto", file});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  // The report is checked from both ends only: the name of the likeliest encoding stands between
  // the two parts and is left open, so that tuning the guess does not break the test.
  EXPECT_TRUE(run.err.starts_with(
      "kestrum-condense: " + file +
      ":3: No mapping for the Unicode character exists in the target multi-byte code page\n"
      "kestrum-condense: " +
      file +
      ":3: note: Byte 81 at column 2 is not UTF-8 (a continuation byte where a character should "
      "start), and no other encoding reads it as plausible text; it looks most like "))
      << run.err;
  EXPECT_TRUE(
      run.err.ends_with(". Name its encoding (on the command line with --encoding), or "
                        "save it as UTF-8 in a text editor.\n"))
      << run.err;
}

TEST(NamedEncoding, StaysOneEncodingForEveryFile) {
  TempDir dir;
  std::string western = dir.Write("western.srt", kWestern);
  std::string russian = dir.Write("russian.srt", kRussian);
  // Western and Russian bytes alike are valid windows-1252, so both files succeed. The reports
  // below carry no "(read as ...)", which belongs to auto.
  CommandRun run = Condense({"-e", "cp1252", western, russian});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "1 cue, 1 block: " + dir.File("western_10min.srt") +
                         "\n"
                         "1 cue, 1 block: " +
                         dir.File("russian_10min.srt") + "\n");
  // The Russian text comes out as accented Latin letters: the name given wins over what the bytes
  // suggest.
  EXPECT_NE(ReadBytes(dir.File("russian_10min.srt")), kRussianRead);
}

struct AliasCase {
  const char* name;
  const char* alias;
  const char* encoding;
};

// Changes ASCII letters only, whatever the locale; digits, hyphens and underscores stay as they
// are.
std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

class AliasName : public ::testing::TestWithParam<AliasCase> {};

TEST_P(AliasName, NamesItsEncodingInAnyCase) {
  const AliasCase& row = GetParam();
  // A row already in capitals, such as ISO8859-1, is simply looked up twice.
  for (const std::string& alias : {std::string(row.alias), Upper(row.alias)}) {
    const Encoding* encoding = FindEncoding(alias);
    // Asserted, because the next line follows the pointer.
    ASSERT_NE(encoding, nullptr) << alias;
    EXPECT_EQ(encoding->name, row.encoding) << alias;
  }
}

// An alias may lead to an encoding of another name that covers it, as gbk does to GB18030.
INSTANTIATE_TEST_SUITE_P(
    Names, AliasName,
    ::testing::Values(
        AliasCase{"Cp1252", "cp1252", "windows-1252"}, AliasCase{"Latin1", "latin1", "ISO-8859-1"},
        AliasCase{"Utf8", "utf8", "UTF-8"}, AliasCase{"Utf_8", "utf-8", "UTF-8"},
        AliasCase{"Iso8859_1", "ISO8859-1", "ISO-8859-1"},
        AliasCase{"Iso_8859_1", "iso_8859-1", "ISO-8859-1"}, AliasCase{"Sjis", "sjis", "Shift_JIS"},
        AliasCase{"ShiftHyphenJis", "shift-jis", "Shift_JIS"}, AliasCase{"Gbk", "gbk", "GB18030"},
        AliasCase{"Big5", "big5", "Big5"}, AliasCase{"Euckr", "euckr", "EUC-KR"},
        AliasCase{"Cp949", "cp949", "EUC-KR"}, AliasCase{"Cp874", "cp874", "windows-874"},
        AliasCase{"Koi8u", "koi8-u", "KOI8-U"}, AliasCase{"Cp866", "cp866", "IBM866"}),
    testing::CaseName());

TEST(EncodingAliases, EachNamesAnEncodingAndTheHelpSaysWhich) {
  CommandRun help = Condense({"--help"});
  for (const EncodingAlias& alias : EncodingAliases()) {
    const Encoding* encoding = FindEncoding(alias.name);
    ASSERT_NE(encoding, nullptr) << alias.alias;
    // The blank after the name keeps ISO-8859-1 from matching the line of ISO-8859-15.
    std::string line = "\n  " + std::string(encoding->name) + " ";
    std::size_t at = help.out.find(line);
    ASSERT_NE(at, std::string::npos) << encoding->name;
    // Cuts out the line without its line ends: with the match at 100 and the next line end at 130,
    // it takes 29 characters from 101.
    std::string helpLine = help.out.substr(at + 1, help.out.find('\n', at + 1) - at - 1);
    EXPECT_NE(helpLine.find(std::string(alias.alias)), std::string::npos) << helpLine;
  }
}

TEST(EncodingAliases, AreReadByTheCommandLine) {
  TempDir dir;
  std::string file = dir.Write("film.srt", kWestern);
  // The bytes 92 to 96 are control characters in ISO-8859-1, yet still valid, so the run succeeds;
  // its text is not compared here.
  CommandRun run = Condense({"-e", "LATIN1", file});
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

}  // namespace
}  // namespace kestrum
