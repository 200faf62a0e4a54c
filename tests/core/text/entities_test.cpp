// Character references: the one decoder that both the SRT text cleaner and
// the WebVTT reader use.
#include "core/text/entities.h"

#include <gtest/gtest.h>

#include <string>

#include "support/case_names.h"

namespace kestrum {
namespace {

struct ReferenceCase {
  const char* name;
  std::string text;
  std::size_t length;  // 0: no reference
  char32_t code;
};

class CharacterReferences : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(CharacterReferences, AreReadOnceFromTheStart) {
  const CharacterReference reference = ReadCharacterReference(GetParam().text);
  EXPECT_EQ(reference.length, GetParam().length);
  if (GetParam().length > 0) {
    EXPECT_EQ(reference.code, GetParam().code);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CharacterReferences,
    ::testing::Values(
        ReferenceCase{"Amp", "&amp;amp;", 5, U'&'}, ReferenceCase{"Lt", "&lt;i&gt;", 4, U'<'},
        ReferenceCase{"Gt", "&gt;", 4, U'>'}, ReferenceCase{"Quot", "&quot;x", 6, U'"'},
        ReferenceCase{"Apos", "&apos;", 6, U'\''}, ReferenceCase{"Nbsp", "&nbsp;", 6, 0xA0},
        ReferenceCase{"Lrm", "&lrm;", 5, 0x200E}, ReferenceCase{"Rlm", "&rlm;", 5, 0x200F},
        ReferenceCase{"Hellip", "&hellip;", 8, 0x2026},
        ReferenceCase{"Mdash", "&mdash;", 7, 0x2014}, ReferenceCase{"Ndash", "&ndash;", 7, 0x2013},
        ReferenceCase{"Shy", "&shy;", 5, 0xAD}, ReferenceCase{"Decimal", "&#233;", 6, 0xE9},
        ReferenceCase{"Hex", "&#x1F600;", 9, 0x1F600},
        ReferenceCase{"HexCapitalX", "&#X41;", 6, U'A'},
        ReferenceCase{"LeadingZeros", "&#00000065;", 11, U'A'},
        ReferenceCase{"LongestHex", "&#x0010FFFF;", 12, 0x10FFFF},
        ReferenceCase{"LineFeedIsABlank", "&#10;", 5, U' '},
        ReferenceCase{"CarriageReturnIsABlank", "&#xD;", 5, U' '},
        ReferenceCase{"NulIsReplaced", "&#0;", 4, 0xFFFD},
        ReferenceCase{"SurrogateIsReplaced", "&#xD800;", 8, 0xFFFD},
        ReferenceCase{"PastTheLastCodePointIsReplaced", "&#x110000;", 10, 0xFFFD},
        ReferenceCase{"HugeNumberIsReplaced", "&#999999999;", 12, 0xFFFD},
        ReferenceCase{"UnknownName", "&copy;", 0, 0},
        ReferenceCase{"NameInCapitals", "&AMP;", 0, 0},
        ReferenceCase{"NoSemicolon", "&amp and", 0, 0}, ReferenceCase{"NoDigits", "&#;", 0, 0},
        ReferenceCase{"NoHexDigits", "&#x;", 0, 0}, ReferenceCase{"BadDigit", "&#xZZ;", 0, 0},
        ReferenceCase{"Empty", "&;", 0, 0}, ReferenceCase{"AmpersandAlone", "&", 0, 0},
        ReferenceCase{"TooLong", "&#000000000065;", 0, 0},
        ReferenceCase{"NotAtTheStart", "x&amp;", 0, 0}),
    testing::CaseName());

}  // namespace
}  // namespace kestrum
