// SPDX-FileCopyrightText: 2026 The Wiggan developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Speed of the score store's search for the lowest score on an ordinary file, on a header whose
// Count claims billions of entries, on a sparse file of 2 GiB and on a dense file of 64 MiB.
#include "scores/clsWigganScore.h"
#include "support/RecordingReporter.h"
#include "support/ScoreFiles.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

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

// A seeded file with Count set to the last slot that fits in 32-bit positions, made 2 GiB long by
// a hole behind the seed: 44,739,241 slots of which all but four read as zeros from the hole.
void PrepareSparse(wiggan::clsWigganScore& store) {
    constexpr std::int32_t Count = 44'739'240;
    Prepare(store, Count);
    if (::truncate(store.FilePath().c_str(), std::int64_t{2} << 30) != 0)
        std::abort();
}

// A header with Count and then every slot filled with a random score, 64 MiB in all.
void PrepareDense(wiggan::clsWigganScore& store) {
    constexpr std::size_t Size = std::size_t{64} << 20;
    constexpr std::size_t Slots = (Size - 10) / 48;
    std::vector<unsigned char> bytes(Size, ' ');
    const auto count = static_cast<std::uint32_t>(Slots - 1);
    const unsigned char header[10] = {'S',
                                      'c',
                                      'o',
                                      'r',
                                      'e',
                                      's',
                                      static_cast<unsigned char>(count),
                                      static_cast<unsigned char>(count >> 8),
                                      static_cast<unsigned char>(count >> 16),
                                      static_cast<unsigned char>(count >> 24)};
    std::copy(std::begin(header), std::end(header), bytes.begin());
    std::mt19937_64 random(20'260'101);
    std::uniform_int_distribution<std::int64_t> score(0, 1'000'000'000'000'000);
    for (std::size_t slot = 0; slot < Slots; ++slot) {
        const auto raw = static_cast<std::uint64_t>(score(random));
        for (int i = 0; i < 8; ++i)
            bytes[10 + 48 * slot + 40 + static_cast<std::size_t>(i)] =
                static_cast<unsigned char>(raw >> (8 * i));
    }
    std::ofstream out(store.FilePath(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

template <void (*PrepareFile)(wiggan::clsWigganScore&)>
void BM_RetMinScoreOn(benchmark::State& state) {
    TempFolder folder;
    RecordingReporter reporter(0);
    wiggan::clsWigganScore store(folder.path(), reporter);
    PrepareFile(store);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.RetMinScore());
    state.counters["failures"] = Failures(reporter);
}

// Each new entry replaces the lowest slot, so every round searches a file of the same kind.
template <void (*PrepareFile)(wiggan::clsWigganScore&)>
void BM_AddNewRecOn(benchmark::State& state) {
    TempFolder folder;
    RecordingReporter reporter(0);
    wiggan::clsWigganScore store(folder.path(), reporter);
    PrepareFile(store);
    std::int64_t score = 2000;
    for (auto _ : state)
        benchmark::DoNotOptimize(store.AddNewRec("Ann", "Lee", ScoreValue::fromWhole(++score)));
    state.counters["failures"] = Failures(reporter);
}

// 3 is the seeded file; 2,147,483,647 makes the search's position overflow.
BENCHMARK(BM_RetMinScore)->Arg(3)->Arg(40'000'000)->Arg(2'147'483'647);
BENCHMARK(BM_AddNewRec)->Arg(3)->Arg(40'000'000)->Arg(2'147'483'647);
BENCHMARK(BM_RetMinScoreOn<PrepareSparse>)
    ->Name("BM_RetMinScore/sparse2GiB")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddNewRecOn<PrepareSparse>)
    ->Name("BM_AddNewRec/sparse2GiB")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RetMinScoreOn<PrepareDense>)
    ->Name("BM_RetMinScore/dense64MiB")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddNewRecOn<PrepareDense>)
    ->Name("BM_AddNewRec/dense64MiB")
    ->Unit(benchmark::kMillisecond);

} // namespace
