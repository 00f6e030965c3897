// Speed of the score store's search for the lowest score on an ordinary file and on a header
// whose Count claims billions of entries.
#include "scores/clsWigganScore.h"
#include "support/RecordingReporter.h"
#include "support/scoreFiles.h"

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <fstream>

namespace {

using wiggan::ScoreValue;
using wiggan::test::RecordingReporter;
using wiggan::test::TempFolder;

// A seeded file whose Count is then set to `count`.
void Prepare(wiggan::clsWigganScore& store, std::int32_t count) {
    store.OpenDatabase();
    std::fstream file(store.FilePath(), std::ios::binary | std::ios::in | std::ios::out);
    file.seekp(6);
    const std::array<char, 4> bytes = {static_cast<char>(count), static_cast<char>(count >> 8),
                                       static_cast<char>(count >> 16),
                                       static_cast<char>(count >> 24)};
    file.write(bytes.data(), bytes.size());
}

// Failure messages per call. The reporters keep no texts, since a run reports millions of them.
benchmark::Counter Failures(const RecordingReporter& reporter) {
    return benchmark::Counter(static_cast<double>(reporter.count),
                              benchmark::Counter::kAvgIterations);
}

void BM_RetMinScore(benchmark::State& state) {
    TempFolder folder;
    RecordingReporter reporter(0);
    wiggan::clsWigganScore store(folder.path(), reporter);
    Prepare(store, static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(store.RetMinScore());
    state.counters["failures"] = Failures(reporter);
}

void BM_AddNewRec(benchmark::State& state) {
    TempFolder folder;
    RecordingReporter reporter(0);
    wiggan::clsWigganScore store(folder.path(), reporter);
    const auto count = static_cast<std::int32_t>(state.range(0));
    Prepare(store, count);
    std::int64_t score = 2000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.AddNewRec("Ann", "Lee", ScoreValue::fromWhole(++score)));
        // Behind a huge Count every entry lands behind the end and the file grows; start again
        // from the seeded file so that each round measures the same file.
        if (count != 3) {
            state.PauseTiming();
            std::filesystem::remove(store.FilePath());
            Prepare(store, count);
            state.ResumeTiming();
        }
    }
    state.counters["failures"] = Failures(reporter);
}

// 3 is the seeded file; 2,147,483,647 makes the search's position overflow.
BENCHMARK(BM_RetMinScore)->Arg(3)->Arg(40'000'000)->Arg(2'147'483'647);
BENCHMARK(BM_AddNewRec)->Arg(3)->Arg(40'000'000)->Arg(2'147'483'647);

} // namespace
