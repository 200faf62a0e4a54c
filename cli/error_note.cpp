/*
 * Turns an error into the hint printed under it, trying the most specific advice first. An error
 * that repair can get past is answered with --repair. Any other error that is not an encoding
 * error gets its explanation alone. An encoding error adds either the detected Unicode encoding or
 * general advice chosen by its remedy.
 */
#include "cli/error_note.h"

#include <string_view>

#include "core/source/encoding.h"
#include "core/srt/cue_errors.h"

namespace kestrum {
namespace {

std::string_view Advice(EncodingRemedy remedy) {
  switch (remedy) {
    case EncodingRemedy::kNameItsEncoding:
      return "Save it as UTF-8 in a text editor (or, on the command line, name its encoding "
             "with --encoding).";
    case EncodingRemedy::kNameALikelyOne:
      return "Name its encoding (on the command line with --encoding), or save it as UTF-8 in "
             "a text editor.";
    case EncodingRemedy::kNameAnother:
      return "Name the encoding it is saved in, or save it as UTF-8 in a text editor.";
    case EncodingRemedy::kNone:
      break;
  }
  // Reached by kNone through its break, and by a value outside the enumerators, so the function
  // returns advice on every path.
  return "Save it as UTF-8 in a text editor.";
}

}  // namespace

std::string ErrorNote(const Error& error) {
  if (RepairReads(error)) {
    return error.Explanation() + " Repair reads this file: run again with --repair.";
  }
  const auto* encodingError = dynamic_cast<const EncodingError*>(&error);
  if (encodingError == nullptr) return error.Explanation();
  // A mark or zero bytes tell a Unicode file for certain.
  if (const Encoding* looksLike = encodingError->LooksLike();
      looksLike != nullptr && looksLike->unitSize > 1) {
    // With a name of UTF-16LE, say, the note ends "run again with -e auto (or -e UTF-16LE)."
    const std::string name(looksLike->name);
    return error.Explanation() + " It is saved as " + name + ": run again with -e auto (or -e " +
           name + ").";
  }
  return error.Explanation() + " " + std::string(Advice(encodingError->Remedy()));
}

}  // namespace kestrum
