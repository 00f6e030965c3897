// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Speed of the score store's search for the lowest score on an ordinary file and on a header
// whose Count claims billions of entries.
#include "scores/clsWigganScore.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using wiggan::ScoreValue;

class QuietReporter : public wiggan::ScoreFailureReporter {
public:
    void ReportFailure(const std::string&) override { ++failures; }
    long failures = 0;
};

// A score file in a folder of its own that goes away with it.
class ScoreFolder {
public:
    ScoreFolder() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/wiggan-bench-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr)
            std::abort();
        path_ = pattern;
    }
    ~ScoreFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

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

// Failure messages per call.
benchmark::Counter Failures(const QuietReporter& reporter) {
    return benchmark::Counter(static_cast<double>(reporter.failures),
                              benchmark::Counter::kAvgIterations);
}

void BM_RetMinScore(benchmark::State& state) {
    ScoreFolder folder;
    QuietReporter reporter;
    wiggan::clsWigganScore store(folder.path(), reporter);
    Prepare(store, static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(store.RetMinScore());
    state.counters["failures"] = Failures(reporter);
}

void BM_AddNewRec(benchmark::State& state) {
    ScoreFolder folder;
    QuietReporter reporter;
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
