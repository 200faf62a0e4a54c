/*
 * Derives output names and film names from paths by cutting and joining text alone; no file is
 * touched. Both MakeOutputName forms end in MakeOutputNameOfStem, which joins the parts.
 */
#include "core/output/output_name.h"

#include "core/text/text_helpers.h"

namespace kestrum {

std::string MakeOutputName(std::string_view name) {
  return MakeOutputName(name, OutputFormat::kSrt);
}

std::string MakeOutputName(std::string_view name, OutputFormat format) {
  return MakeOutputNameOfStem(Utf16DropLast(name, 4), format);
}

std::string MakeOutputNameOfStem(std::string_view stem, OutputFormat format) {
  std::string output(stem);
  output += "_10min";
  output += InfoOf(format).extension;
  // Trimmed as a whole: blanks at the end of the stem stay, now inside the name.
  return std::string(TrimBlanks(output));
}

std::string_view FileNameOf(std::string_view path) {
  // Both separators: a name from Windows may reach any system.
  const std::size_t folder = path.find_last_of("/\\");
  return folder == std::string_view::npos ? path : path.substr(folder + 1);
}

std::string FilmName(std::string_view path) {
  std::string_view name = FileNameOf(path);
  const std::size_t dot = name.rfind('.');
  // A dot in front starts no extension: ".srt" stays whole.
  if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
  return std::string(name);
}

}  // namespace kestrum
