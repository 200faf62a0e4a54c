// Every row of the format table, walked: a format added as a row is checked
// here without a test written for it.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/output/output_format.h"
#include "core/output/output_name.h"
#include "core/output/writer_factory.h"
#include "core/text/text_marks.h"
#include "support/case_names.h"

namespace kestrum {
namespace {

class Collected : public ByteOutput {
 public:
  void Write(std::string_view bytes) override { text.append(bytes); }
  std::string text;
};

// Two blocks of two texts, with a tag and an entity, written by the writer
// that `make` makes into an output.
template <typename Make>
std::string Written(Make make) {
  Collected out;
  const std::unique_ptr<BlockWriter> writer = make(out);
  const std::vector<std::string_view> first = {"<i>Hello</i>", "there"};
  const std::vector<std::string_view> second = {"Tom &amp; Jerry", "run"};
  writer->AddBlock(1, "00:00:01,500", "00:10:00,999", first);
  writer->AddBlock(2, "00:10:02,000", "00:20:03,100", second);
  writer->Finish();
  return out.text;
}

// What is left of `text` once every `lineEnd` is taken out.
std::string WithoutLineEnds(std::string text, std::string_view lineEnd) {
  for (std::size_t at = text.find(lineEnd); at != std::string::npos; at = text.find(lineEnd, at)) {
    text.erase(at, lineEnd.size());
  }
  return text;
}

class FormatRow : public ::testing::TestWithParam<OutputFormatInfo> {};

TEST_P(FormatRow, IsFoundByItsNameAndByItsFormat) {
  const OutputFormatInfo& row = GetParam();
  ASSERT_FALSE(row.name.empty());
  // The command line lowers what -f is given before looking it up.
  for (char c : row.name) EXPECT_FALSE(c >= 'A' && c <= 'Z') << row.name;
  const OutputFormatInfo* found = FindOutputFormat(row.name);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->format, row.format);
  EXPECT_EQ(InfoOf(row.format).name, row.name);
}

TEST_P(FormatRow, WritesItsByteOrderMarkAndOnlyItsLineEnd) {
  const OutputFormatInfo& row = GetParam();
  ASSERT_NE(row.makeWriter, nullptr);
  const std::string bytes =
      Written([&row](ByteOutput& out) { return row.makeWriter(out, ForFilm("film")); });
  ASSERT_TRUE(bytes.starts_with(row.byteOrderMark)) << bytes;
  if (row.byteOrderMark.empty()) {
    EXPECT_FALSE(bytes.starts_with(kByteOrderMark)) << bytes;
  }
  const std::string body = bytes.substr(row.byteOrderMark.size());
  ASSERT_FALSE(row.lineEnd.empty());
  EXPECT_TRUE(body.ends_with(row.lineEnd)) << body;
  EXPECT_EQ(WithoutLineEnds(body, row.lineEnd).find_first_of("\r\n"), std::string::npos) << body;
}

TEST_P(FormatRow, IsTheWriterThatMakeBlockWriterMakes) {
  const OutputFormatInfo& row = GetParam();
  EXPECT_EQ(Written([&row](ByteOutput& out) {
              return MakeBlockWriter(row.format, out, ForFilm("film"));
            }),
            Written([&row](ByteOutput& out) { return row.makeWriter(out, ForFilm("film")); }));
}

TEST_P(FormatRow, NamesItsOutputWithItsExtension) {
  const OutputFormatInfo& row = GetParam();
  // A dot and something after the last one: the save dialog's pattern.
  ASSERT_TRUE(row.extension.starts_with('.')) << row.extension;
  EXPECT_FALSE(row.extension.ends_with('.')) << row.extension;
  EXPECT_EQ(MakeOutputName("/films/movie.en.srt", row.format),
            "/films/movie.en_10min" + std::string(row.extension));
}

TEST_P(FormatRow, HasItsCaptionsAndHelp) {
  const OutputFormatInfo& row = GetParam();
  EXPECT_FALSE(row.filterCaption.empty());
  EXPECT_FALSE(row.caption.empty());
  EXPECT_FALSE(row.help.empty());
}

INSTANTIATE_TEST_SUITE_P(Table, FormatRow, ::testing::ValuesIn(OutputFormats()),
                         testing::CaseName());

// Each choice must tell the formats apart, in the window and on the command line.
TEST(FormatTable, TellsItsRowsApart) {
  std::set<OutputFormat> formats;
  std::set<std::string_view> names;
  std::set<std::string_view> extensions;
  std::set<std::string_view> filterCaptions;
  std::set<std::string_view> captions;
  for (const OutputFormatInfo& row : OutputFormats()) {
    EXPECT_TRUE(formats.insert(row.format).second) << row.name;
    EXPECT_TRUE(names.insert(row.name).second) << row.name;
    EXPECT_TRUE(extensions.insert(row.extension).second) << row.extension;
    EXPECT_TRUE(filterCaptions.insert(row.filterCaption).second) << row.filterCaption;
    EXPECT_TRUE(captions.insert(row.caption).second) << row.caption;
  }
}

}  // namespace
}  // namespace kestrum
