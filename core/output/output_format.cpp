#include "core/output/output_format.h"

#include <algorithm>
#include <array>

namespace kestrum {
namespace {

constexpr std::array kFormats = {
    OutputFormatInfo{OutputFormat::kSrt, "srt", ".srt"},
    OutputFormatInfo{OutputFormat::kTxt, "txt", ".txt"},
    OutputFormatInfo{OutputFormat::kMarkdown, "md", ".md"},
    OutputFormatInfo{OutputFormat::kChapters, "chapters", ".chapters.txt"},
    OutputFormatInfo{OutputFormat::kFfmetadata, "ffmetadata", ".ffmetadata"},
};

}  // namespace

std::span<const OutputFormatInfo> OutputFormats() { return kFormats; }

const OutputFormatInfo* FindOutputFormat(std::string_view name) {
  const auto* found = std::ranges::find(kFormats, name, &OutputFormatInfo::name);
  return found == kFormats.end() ? nullptr : found;
}

const OutputFormatInfo& InfoOf(OutputFormat format) {
  return *std::ranges::find(kFormats, format, &OutputFormatInfo::format);
}

}  // namespace kestrum
