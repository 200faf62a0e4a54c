// Character references in subtitle text ("&amp;", "&#233;", "&starf;"), and
// the one rule by which text stays text in the SRT written: every reader
// that decodes references or meets '<' as text, and every writer that reads
// SRT text back, goes through here.
//
// SRT text is read as markup: '<' opens a tag ("<i>"), '&' a reference. So a
// character that is text, not markup, goes into SRT text as a reference
// ("&lt;", "&gt;", "&amp;") where it could be read as markup, and the
// writers of plain text read those references back (ReadSrtReference), each
// once: "&lt;i&gt;" in a cue is the text "<i>" in every output, never a tag.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace kestrum {

/// A character reference read at the start of a text.
struct CharacterReference {
  /// The bytes it takes, from '&' to ';'; 0 when the text starts with none.
  std::size_t length = 0;
  /// The character it stands for, a line end (CR, LF) as a blank.
  char32_t code = 0;
  /// A second character, for the few names that stand for two (a letter
  /// and a combining mark, as "&nvlt;"); 0 for none.
  char32_t second = 0;
};

/// The reference at the start of `text`, as HTML reads it: '&', then one of
/// the 2,125 names of HTML's table (html_references.inc, case counts) or '#'
/// with decimal digits or 'x'/'X' with hexadecimal ones (at most ten
/// characters), then ';'. HTML's 106 legacy names read without ';' are
/// references here only with it ("&copy 2020" and "&notice" stay text). A
/// number that names NUL, a surrogate or nothing (past U+10FFFF) stands for
/// U+FFFD, as browsers read it. Anything else, such as "&amp", "&#;" or
/// "&nosuchname;", is no reference.
CharacterReference ReadCharacterReference(std::string_view text);

/// The reference at the start of SRT text, as the writers of plain text
/// read it: as ReadCharacterReference, but of the names only those SRT files
/// carry in practice (amp, lt, gt, quot, apos, nbsp, lrm, rlm, hellip, mdash,
/// ndash, shy), so that an SRT file is read as it always was.
CharacterReference ReadSrtReference(std::string_view text);

/// Appends what `reference` stands for to the SRT text `out`, in UTF-8: a
/// '&', '<' or '>' as "&amp;", "&lt;", "&gt;", so that what a cue wrote as
/// a reference is never read as markup.
void AppendReferenceAsSrt(const CharacterReference& reference, std::string& out);

/// Appends `text`, character data whose references an XML parser decoded,
/// to the SRT text `out`: every '&', '<' and '>' in it is text (written as
/// a reference, or in a CDATA section) and goes in as a reference.
void AppendDecodedTextAsSrt(std::string_view text, std::string& out);

/// Appends `text`, written in a format that has neither tags nor references
/// (ASS), to the SRT text `out`: '<' as "&lt;", and '&' as "&amp;" where
/// ReadSrtReference would read a reference from it. '>' stays: no tag is
/// open for it to close.
void AppendPlainTextAsSrt(std::string_view text, std::string& out);

/// Whether `text` holds a '&', '<' or '>', which the two above may write
/// otherwise; text without them goes into SRT text as it is.
bool HoldsMarkupCharacters(std::string_view text);

}  // namespace kestrum
