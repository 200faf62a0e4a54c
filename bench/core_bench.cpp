// Benchmarks of the core's stages over generated SRT files.
//
//   core_bench DATA_DIR [benchmark options]
//
// DATA_DIR holds n-SIZE.srt files (threshold 10) and sq-SIZE.srt files (all
// cues within 100 minutes, threshold 100); bench/run_core_bench.sh makes them.
// Each result carries a per-cue time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "core/source/line_list.h"
#include "core/srt/srt_reader.h"

namespace {

using kestrum::CondenseLines;
using kestrum::LineList;

struct Input {
  std::string path;
  std::int64_t threshold;
};

// The rate flag divides cues times iterations by the measured time, and the invert flag turns that
// into time per cue: 1,000 cues over 10 iterations in 0.02 s are 500,000 cues a second, shown as 2
// microseconds.
void CountPerCue(benchmark::State& state, std::int64_t cues) {
  state.counters["per_cue"] =
      benchmark::Counter(static_cast<double>(cues) * state.iterations(),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Loads and merges once more just to learn the count, for a benchmark that does no merge itself;
// called after the timed loop, it adds nothing to the result.
std::int64_t CueCount(const Input& input) {
  LineList source, result;
  source.LoadFromFile(input.path);
  return CondenseLines(source, result, input.threshold).cues;
}

void DecodeAndSplit(benchmark::State& state, const Input& input) {
  for (auto _ : state) {
    // Made anew in each iteration, so the time includes building the list and destroying it.
    LineList source;
    source.LoadFromFile(input.path);
    benchmark::DoNotOptimize(source.Count());
  }
  CountPerCue(state, CueCount(input));
}

void Merge(benchmark::State& state, const Input& input) {
  LineList source, result;
  source.LoadFromFile(input.path);
  std::int64_t cues = 0;
  // Loading stays outside the loop, and the same two lists serve each iteration.
  for (auto _ : state) cues = CondenseLines(source, result, input.threshold).cues;
  CountPerCue(state, cues);
}

void Save(benchmark::State& state, const Input& input) {
  LineList source, result;
  source.LoadFromFile(input.path);
  std::int64_t cues = CondenseLines(source, result, input.threshold).cues;
  std::string output = input.path + ".bench-out";
  for (auto _ : state) result.SaveToFile(output);
  std::remove(output.c_str());
  CountPerCue(state, cues);
}

void LoadMergeSave(benchmark::State& state, const Input& input) {
  std::string output = input.path + ".bench-out";
  std::int64_t cues = 0;
  for (auto _ : state) {
    LineList source, result;
    source.LoadFromFile(input.path);
    cues = CondenseLines(source, result, input.threshold).cues;
    // The merged source is cleared before the save, and that too is part of the timed work.
    source.Clear();
    result.SaveToFile(output);
  }
  std::remove(output.c_str());
  CountPerCue(state, cues);
}

}  // namespace

int main(int argc, char** argv) {
  // Takes the benchmark options it knows out of argv, so that just the program name and DATA_DIR
  // should be left for the count below.
  benchmark::Initialize(&argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: core_bench DATA_DIR [benchmark options]\n");
    return 2;
  }
  for (const char* name : {"n-1k", "n-100k", "n-1M", "sq-1M"}) {
    std::filesystem::path file = std::filesystem::path(argv[1]) / (std::string(name) + ".srt");
    // A size that was not generated is passed over, so a folder with some of the files will do.
    if (!std::filesystem::exists(file)) continue;
    // The first letter picks the threshold: "sq-1M" gets 100, "n-1k" gets 10.
    Input input{file.string(), name[0] == 's' ? 100 : 10};
    auto unit = benchmark::kMillisecond;
    // Registering copies the input, which matters because the benchmarks run after this loop, when
    // the local one is gone.
    benchmark::RegisterBenchmark((std::string("DecodeAndSplit/") + name).c_str(), DecodeAndSplit,
                                 input)
        ->Unit(unit);
    benchmark::RegisterBenchmark((std::string("Merge/") + name).c_str(), Merge, input)->Unit(unit);
    benchmark::RegisterBenchmark((std::string("Save/") + name).c_str(), Save, input)->Unit(unit);
    benchmark::RegisterBenchmark((std::string("LoadMergeSave/") + name).c_str(), LoadMergeSave,
                                 input)
        ->Unit(unit);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
