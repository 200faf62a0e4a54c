// The output formats side by side: writing the same blocks in each format,
// and merging with repeats removed against merging without.
//
//   format_bench FILE.srt [benchmark options]
//
// WriteBlocks: the merged list of FILE laid out in each format, into memory
// (the writing alone). MergeAndWrite: FILE's lines merged straight into a
// file in each format, as the command line does; the txt, md and json ones
// split blocks into paragraphs at the default pause. NoRepeats: the same
// for SRT with repeated lines removed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "core/output/output_format.h"
#include "core/output/writer_factory.h"
#include "core/source/line_list.h"
#include "core/srt/srt_reader.h"

namespace {

using namespace kestrum;

constexpr WriterSettings kFilm{
    .filmName = "film", .sourceName = "film.srt", .pause = kDefaultPause};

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
    WriteCondensed(*merged, format, kFilm, out);
    bytes = out.size;
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}

void MergeAndWrite(benchmark::State& state, const LineList* source, OutputFormat format,
                   const std::string& output, bool removeRepeats) {
  const MergeSettings settings{.threshold = kDefaultThreshold,
                               .skipSilences = false,
                               .maxWords = 0,
                               .removeRepeats = removeRepeats};
  for (auto _ : state) {
    BlockFileWriter writer(platform::ReplacingFile::WithTemporary(output), format, kFilm);
    benchmark::DoNotOptimize(CondenseLines(*source, writer, settings));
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
                                 info.format, output, false)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("NoRepeats/srt", MergeAndWrite, &source, OutputFormat::kSrt, output,
                               true)
      ->Unit(benchmark::kMillisecond);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
