// The lists the build writes outside the code from the table of source
// formats: each name once, in the table's order, and nothing the table
// leaves out of "Open with".
#include "cli/format_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/condense/source_format.h"

namespace kestrum {
namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

std::size_t CountOf(const std::vector<std::string>& items, const std::string& item) {
  return static_cast<std::size_t>(std::count(items.begin(), items.end(), item));
}

TEST(FormatLists, NameEveryMimeTypeOnceEachEndedBySemicolon) {
  const std::string types = DesktopMimeTypes();
  ASSERT_FALSE(types.empty());
  EXPECT_EQ(types.back(), ';');
  const std::vector<std::string> listed = Split(types, ';');
  for (const SourceFormatInfo& format : SourceFormats()) {
    for (std::string_view type : format.openWith.mimeTypes) {
      EXPECT_EQ(CountOf(listed, std::string(type)), 1U) << type;
    }
  }
}

TEST(FormatLists, OfferEveryOpenWithExtensionOnceAndNoOther) {
  // Two formats share ".sub"; the TTML row reads ".xml" but keeps it out.
  const std::vector<std::string> offered = Split(OpenWithExtensions(), ' ');
  const std::vector<std::string> read = Split(ReadExtensions(), ' ');
  EXPECT_EQ(CountOf(offered, ".sub"), 1U);
  EXPECT_EQ(CountOf(read, ".sub"), 1U);
  EXPECT_EQ(CountOf(offered, ".xml"), 0U);
  EXPECT_EQ(CountOf(read, ".xml"), 1U);
  std::set<std::string_view> openWith;
  for (const SourceFormatInfo& format : SourceFormats()) {
    for (std::string_view extension : format.openWith.extensions) {
      EXPECT_EQ(CountOf(offered, std::string(".").append(extension)), 1U) << extension;
      openWith.insert(extension);
    }
  }
  EXPECT_EQ(offered.size(), openWith.size());
}

TEST(FormatLists, KeywordsSplitNamesAtTheirSlash) {
  const std::vector<std::string> keywords = Split(DesktopFormatKeywords(), ';');
  for (const char* name : {"SRT", "WebVTT", "ASS", "SSA", "TTML", "DFXP", "SAMI"}) {
    EXPECT_EQ(CountOf(keywords, name), 1U) << name;
  }
  EXPECT_EQ(CountOf(keywords, "ASS/SSA"), 0U);
}

TEST(FormatLists, PrintOneLinePerListThenOnePerFormat) {
  std::ostringstream out;
  WriteFormatLists(out);
  const std::vector<std::string> lines = Split(out.str(), '\n');
  ASSERT_EQ(lines.size(), 4 + SourceFormats().size());
  EXPECT_EQ(lines[0], "mime-types=" + DesktopMimeTypes());
  EXPECT_EQ(lines[2], "open-with=" + OpenWithExtensions());
  // One per format in the table's order: its filter caption, then its
  // extensions.
  EXPECT_EQ(lines[4], "format=SRT-file|.srt");
  EXPECT_EQ(lines[4 + 7], "format=SAMI|.smi .sami");
}

}  // namespace
}  // namespace kestrum
