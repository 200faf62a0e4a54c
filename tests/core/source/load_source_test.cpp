// Loading a source in the encoding chosen for it, from a file or from
// standard input's bytes: the one path of the window and the command line.
#include "core/source/load_source.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/errors.h"
#include "support/case_names.h"
#include "support/encode.h"
#include "support/expect_error.h"
#include "support/line_lists.h"
#include "support/temp_dir.h"

namespace kestrum {
namespace {

using testing::CaughtError;
using testing::LinesOf;
using testing::TempDir;

// Guesses windows-1252 and counts how often it is asked.
class CountingDetector : public CharsetDetector {
 public:
  // The bytes are ignored, so the answer is the same for any input. It is in upper case while the
  // tests expect "windows-1252", so the guess must be matched to an encoding without regard to
  // case.
  std::string Guess(std::string_view) override {
    ++asked;
    return "WINDOWS-1252";
  }
  // Each test makes its own detector, so the count covers the loads of that test alone.
  int asked = 0;
};

// Quotes and an ellipsis that windows-1252 alone of the Western code pages has.
constexpr std::string_view kText = "1\r\n00:00:01,000 --> 00:00:02,000\r\n“Très bien”… ça va.\r\n";
// The expected lines are UTF-8 whatever encoding the bytes were in. They carry no line ends, and
// the final CR LF adds no empty line.
const std::vector<std::string> kLines = {"1", "00:00:01,000 --> 00:00:02,000",
                                         "“Très bien”… ça va."};

// The name must be one FindEncoding knows, since the result is dereferenced at once. Text that
// cannot be encoded comes back as an empty string, which the tests of LoadCase rows refuse before
// loading.
std::string Encoded(std::string_view encoding) {
  return testing::EncodeUtf8As(kText, *FindEncoding(encoding)).value_or(std::string());
}

// Standard input's bytes, handed over in one piece.
LineList::ByteSource InputOf(const std::string& bytes) {
  // Holds the string by reference, so it must outlive the returned source. The progress callback
  // may be empty and is tested before it is called; it sees the bytes before they are returned.
  return [&bytes](const std::function<void(std::string_view)>& progress) {
    ByteBuffer buffer;
    buffer.Append(bytes);
    if (progress) progress(buffer.view());
    return buffer;
  };
}

struct LoadCase {
  const char* name;
  std::string bytes;
  const char* named;  // null: automatic
  bool fromInput;     // standard input's bytes rather than a file
  const char* readAs;
  // Whether the detector had to be consulted at all; how many times does not matter.
  bool detectorAsked;
};

class LoadedSource : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadedSource, ReadsTheLinesInTheEncodingChosen) {
  const LoadCase& row = GetParam();
  // An encoding step that failed gives empty bytes. Stopping here shows that as the cause, ahead
  // of a confusing mismatch of lines.
  ASSERT_FALSE(row.bytes.empty());
  CountingDetector detector;
  const EncodingChoice choice{.encoding = row.named == nullptr ? nullptr : FindEncoding(row.named),
                              .detector = &detector};
  TempDir dir;
  LineList lines;
  // A successful load must replace this line and not append to it.
  lines.Add("stale");
  // Both overloads return the encoding actually used, which for an automatic choice is the only
  // way to learn what was picked.
  const Encoding& readAs = row.fromInput
                               ? LoadSource(InputOf(row.bytes), choice, lines)
                               : LoadSource(dir.Write("in.srt", row.bytes), choice, lines);
  EXPECT_EQ(readAs.name, row.readAs);
  EXPECT_EQ(LinesOf(lines), kLines);
  EXPECT_EQ(detector.asked > 0, row.detectorAsked);
}

// With no encoding named, text that is valid UTF-8 is taken as such without asking the detector.
// The windows-1252 bytes cannot pass for UTF-8: the opening quote is 0x93, which cannot start a
// character, so the detector is asked. A named encoding settles the matter without it. The
// UTF-16LE input starts with its mark FF FE, which must not show up in the first line.
INSTANTIATE_TEST_SUITE_P(
    Choices, LoadedSource,
    ::testing::Values(
        LoadCase{"Utf8File", std::string(kText), "UTF-8", false, "UTF-8", false},
        LoadCase{"Utf8Input", std::string(kText), "UTF-8", true, "UTF-8", false},
        LoadCase{"NamedFile", Encoded("windows-1252"), "windows-1252", false, "windows-1252",
                 false},
        LoadCase{"NamedInput", "\xFF\xFE" + Encoded("UTF-16LE"), "UTF-16LE", true, "UTF-16LE",
                 false},
        LoadCase{"AutomaticFile", Encoded("windows-1252"), nullptr, false, "windows-1252", true},
        LoadCase{"AutomaticInput", Encoded("windows-1252"), nullptr, true, "windows-1252", true},
        LoadCase{"AutomaticUtf8Input", std::string(kText), nullptr, true, "UTF-8", false}),
    testing::CaseName());

struct NotUtf8SourceCase {
  const char* name;
  bool withDetector;
  // The encoding the error should suggest. It does not change the outcome, which is a refusal in
  // both cases.
  const char* looksLike;  // null: none named
};

class NotUtf8Source : public ::testing::TestWithParam<NotUtf8SourceCase> {};

// Read as UTF-8, a file in another encoding is refused, naming the encoding
// it looks like when a detector is at hand; the lines loaded before stay.
TEST_P(NotUtf8Source, IsRefusedKeepingTheOldLines) {
  CountingDetector detector;
  // UTF-8 is named outright, so the detector may not choose the encoding here. Its guess only
  // serves the error.
  const EncodingChoice choice{.encoding = &Utf8Encoding(),
                              .detector = GetParam().withDetector ? &detector : nullptr};
  const std::string bytes = Encoded("windows-1252");
  LineList lines;
  lines.Add("stale");
  auto error = CaughtError<EncodingError>([&] { LoadSource(InputOf(bytes), choice, lines); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->Line(), 3);
  if (GetParam().looksLike == nullptr) {
    EXPECT_EQ(error->LooksLike(), nullptr);
  } else {
    // Ends the test on null, because the next line dereferences the pointer.
    ASSERT_NE(error->LooksLike(), nullptr);
    EXPECT_EQ(error->LooksLike()->name, GetParam().looksLike);
  }
  EXPECT_EQ(LinesOf(lines), std::vector<std::string>{"stale"});
}

INSTANTIATE_TEST_SUITE_P(Detectors, NotUtf8Source,
                         ::testing::Values(NotUtf8SourceCase{"WithDetector", true, "windows-1252"},
                                           NotUtf8SourceCase{"WithoutDetector", false, nullptr}),
                         testing::CaseName());

// An XML document in Latin-1 saying so: "café" and "ñ" as single bytes.
constexpr std::string_view kLatinXml =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<tt>caf\xE9 \xF1</tt>\n";

// One document and the encoding it must be read in, where the name inside the document may differ
// from the one the user chose.
struct DeclaredCase {
  const char* name;
  std::string bytes;
  const char* named;  // null: automatic
  const char* readAs;
  std::vector<std::string> lines;
};

class XmlDeclaration : public ::testing::TestWithParam<DeclaredCase> {};

// A declaration the program knows wins over automatic choice and over a choice of UTF-8, but not
// over any other named encoding. A declared name it does not know is passed over, and the chosen
// encoding stands.
TEST_P(XmlDeclaration, NamesTheEncodingUnlessTheUserNamesAnother) {
  const DeclaredCase& row = GetParam();
  CountingDetector detector;
  const EncodingChoice choice{.encoding = row.named == nullptr ? nullptr : FindEncoding(row.named),
                              .detector = &detector};
  TempDir dir;
  LineList lines;
  EXPECT_EQ(LoadSource(dir.Write("in.ttml", row.bytes), choice, lines).name, row.readAs);
  EXPECT_EQ(LinesOf(lines), row.lines);
}

// Only the characters are converted. The declaration stays as written and still says ISO-8859-1,
// though the lines are now UTF-8.
const std::vector<std::string> kLatinLines = {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
                                              "<tt>café ñ</tt>"};

// The same bytes show which encoding was used: 0xE9 and 0xF1 are "é" and "ñ" in ISO-8859-1 but the
// Cyrillic "й" and "с" in windows-1251. The alias "latin1" must be reported under the name
// ISO-8859-1, and single quotes around it count like double ones.
INSTANTIATE_TEST_SUITE_P(
    Declarations, XmlDeclaration,
    ::testing::Values(DeclaredCase{"ReadAsUtf8ByDefault", std::string(kLatinXml), "UTF-8",
                                   "ISO-8859-1", kLatinLines},
                      DeclaredCase{"ReadAutomatically", std::string(kLatinXml), nullptr,
                                   "ISO-8859-1", kLatinLines},
                      DeclaredCase{
                          "AnotherNamedWins",
                          std::string(kLatinXml),
                          "windows-1251",
                          "windows-1251",
                          {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "<tt>cafй с</tt>"}},
                      DeclaredCase{"SingleQuotesAnyCase",
                                   "<?xml version='1.0' encoding='latin1'?>\n\xE9",
                                   "UTF-8",
                                   "ISO-8859-1",
                                   {"<?xml version='1.0' encoding='latin1'?>", "é"}},
                      DeclaredCase{"Utf8Declared",
                                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\xC3\xA9",
                                   "UTF-8",
                                   "UTF-8",
                                   {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "é"}},
                      DeclaredCase{"UnknownNameIsNoDeclaration",
                                   "<?xml version=\"1.0\" encoding=\"x-nothing\"?>\nA",
                                   "UTF-8",
                                   "UTF-8",
                                   {"<?xml version=\"1.0\" encoding=\"x-nothing\"?>", "A"}}),
    testing::CaseName());

TEST(LoadSource, ADeclaredEncodingThatDoesNotFitKeepsTheOldLines) {
  TempDir dir;
  LineList lines;
  lines.Add("stale");
  // As UTF-32 the bytes "<?xm" are no character, on every system.
  const std::string path = dir.Write("in.ttml", "<?xml encoding=\"UTF-32LE\"?>\n<tt>odd</tt>\n");
  EXPECT_TRUE(CaughtError<EncodingError>([&] { LoadSource(path, {}, lines); }));
  EXPECT_EQ(LinesOf(lines), std::vector<std::string>{"stale"});
}

TEST(LoadSource, ReportsAFileThatCannotBeOpened) {
  TempDir dir;
  LineList lines;
  // The error of the file overload must come through unchanged, with its own type and not as an
  // encoding error.
  EXPECT_TRUE(CaughtError<FileOpenError>([&] { LoadSource(dir.File("none.srt"), {}, lines); }));
}

}  // namespace
}  // namespace kestrum
