/*
 * Swaps a name's last four characters for a fixed ending: "film.srt" becomes "film_10min.srt".
 */
#include "core/output_name.h"

#include "core/text.h"

namespace kestrum {

std::string MakeOutputName(std::string_view name) {
  std::string output = Utf16DropLast(name, 4);
  output += "_10min.srt";
  return std::string(TrimBlanks(output));
}

}  // namespace kestrum
