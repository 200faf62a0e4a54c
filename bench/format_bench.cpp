// The output formats side by side: writing the same blocks as SRT, text,
// Markdown, chapters and ffmpeg chapters.
//
//   format_bench FILE.srt [benchmark options]
//
// WriteBlocks: the merged list of FILE laid out in each format, into memory
// (the writing alone). MergeAndWrite: FILE's lines merged straight into a
// file in each format, as the command line does.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "core/output/output_format.h"
#include "core/output/writer_factory.h"
#include "core/source/line_list.h"
#include "core/srt/srt_reader.h"

namespace {

using namespace kestrum;

// Counts the bytes it is given, and keeps none.
class NullOutput : public ByteOutput {
 public:
  void Write(std::string_view bytes) override { size += bytes.size(); }
  std::size_t size = 0;
};

void WriteBlocks(benchmark::State& state, const LineList* merged, OutputFormat format) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    NullOutput out;
    WriteCondensed(*merged, format, "film", out);
    bytes = out.size;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}

void MergeAndWrite(benchmark::State& state, const LineList* source, OutputFormat format,
                   const std::string& output) {
  for (auto _ : state) {
    BlockFileWriter writer(platform::ReplacingFile::WithTemporary(output), format, "film");
    benchmark::DoNotOptimize(CondenseLines(*source, writer, kDefaultThreshold));
    writer.Commit();
  }
  std::remove(output.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: format_bench FILE.srt [benchmark options]\n");
    return 2;
  }
  LineList source;
  source.LoadFromFile(argv[1]);
  LineList merged;
  CondenseLines(source, merged, kDefaultThreshold);
  const std::string output = std::string(argv[1]) + ".bench-out";
  for (const OutputFormatInfo& info : OutputFormats()) {
    const std::string name(info.name);
    benchmark::RegisterBenchmark(("WriteBlocks/" + name).c_str(), WriteBlocks, &merged, info.format)
        ->Unit(benchmark::kMillisecond);
  }
  for (const OutputFormatInfo& info : OutputFormats()) {
    const std::string name(info.name);
    benchmark::RegisterBenchmark(("MergeAndWrite/" + name).c_str(), MergeAndWrite, &source,
                                 info.format, output)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
