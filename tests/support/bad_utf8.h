// Malformed UTF-8 of every kind the validator tells apart, for the tests of
// the validator and of the loader that refuses it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/text/utf8.h"

namespace kestrum {

// Pairs byte strings that are not valid UTF-8 with the problem to be reported and the offset of
// the sequence at fault. The list is shared by including this header.
struct BadUtf8Case {
  const char* name;
  std::string bytes;
  Utf8Problem problem;
  std::size_t offset;  // where the bad sequence starts
};

// The offset is that of the sequence's first byte, not of the byte where it breaks: ten digits
// followed by E2 82 give 10. E9 in the Latin-1 row is a valid lead for three bytes, so the CR
// after it makes the sequence too short. The UTF-16 rows pass a length of 4 because they contain a
// NUL.
inline const std::vector<BadUtf8Case> kBadUtf8 = {
    BadUtf8Case{"Overlong2", "ab\xC0\x80", Utf8Problem::kOverlong, 2},
    BadUtf8Case{"Overlong3", "\xE0\x80\xAF", Utf8Problem::kOverlong, 0},
    BadUtf8Case{"Overlong4", "\xF0\x80\x80\xAF", Utf8Problem::kOverlong, 0},
    BadUtf8Case{"Surrogate", "x\xED\xA0\x80", Utf8Problem::kSurrogate, 1},
    BadUtf8Case{"TooLarge", "\xF4\x90\x80\x80", Utf8Problem::kTooLarge, 0},
    BadUtf8Case{"LeadF5", "\xF5\x80\x80\x80", Utf8Problem::kTooLarge, 0},
    BadUtf8Case{"LeadFF", "\xFF", Utf8Problem::kInvalidLead, 0},
    BadUtf8Case{"TruncatedAtEnd", "0123456789\xE2\x82", Utf8Problem::kTooShort, 10},
    BadUtf8Case{"CutByAscii", "\xE2\x82z", Utf8Problem::kTooShort, 0},
    BadUtf8Case{"FourByteCutByAscii", "\xF0\x9F\x99z", Utf8Problem::kTooShort, 0},
    BadUtf8Case{"StrayContinuation", "abcdefgh\x80", Utf8Problem::kStrayContinuation, 8},
    BadUtf8Case{"Latin1", "caf\xE9\r\n", Utf8Problem::kTooShort, 3},
    BadUtf8Case{"Utf16LeWithMark",
                std::string("\xFF\xFE"
                            "1\0",
                            4),
                Utf8Problem::kInvalidLead, 0},
    BadUtf8Case{"Utf16BeWithMark",
                std::string("\xFE\xFF\0"
                            "1",
                            4),
                Utf8Problem::kInvalidLead, 0}};

}  // namespace kestrum
