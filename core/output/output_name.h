// The name a merged file is written under.
#pragma once

#include <string>
#include <string_view>

#include "core/output/output_format.h"

namespace kestrum {

/// The name of a merged file: `name` less its last four characters (normally
/// ".srt", but they are not looked at), plus "_10min.srt" whatever the
/// threshold, trimmed. Works on bare names and full paths alike.
std::string MakeOutputName(std::string_view name);

/// The name of a merged file in `format`: the SRT name with its ".srt"
/// replaced by the format's extension ("movie_10min.chapters.txt").
std::string MakeOutputName(std::string_view name, OutputFormat format);

/// The name of a merged file in `format` for a source named `stem` and an
/// extension: `stem` plus "_10min" and the format's extension, trimmed.
std::string MakeOutputNameOfStem(std::string_view stem, OutputFormat format);

/// The file name in `path`, without its folder ("films/movie.en.srt" gives
/// "movie.en.srt"); either separator ends a folder.
std::string_view FileNameOf(std::string_view path);

/// The film's name in `path`: its file name without the last extension
/// ("films/movie.en.srt" gives "movie.en").
std::string FilmName(std::string_view path);

}  // namespace kestrum
