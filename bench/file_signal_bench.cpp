// A device playing the repository's test music: decoding the file into its peak table (once per process
// and file), and one peak answer from the table (goal: no heap allocation, no file access: a lookup).
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "virtualcard/peak_table.h"
#include "virtualcard/signal.h"

namespace {

using virtualcard::Device;

void BM_DecodeTestMusic(benchmark::State& state) {
    for (auto _ : state) {
        std::string error;
        auto table = virtualcard::DecodePeakTable(ZORV_TEST_MUSIC, error);
        if (!table) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(table->blocks.data());
    }
}
BENCHMARK(BM_DecodeTestMusic)->Unit(benchmark::kMillisecond);

void BM_FilePeakPair(benchmark::State& state) {
    auto signal = virtualcard::Signal::File(ZORV_TEST_MUSIC, 0);
    std::uint64_t now = 0;
    if (virtualcard::PeakPair(signal, 0, Device::AnalogIn, now) ==
        std::pair<std::uint16_t, std::uint16_t>{}) {
        state.SkipWithError("the test music does not play");
        return;
    }
    long start = zorvbench::Allocations();
    for (auto _ : state) {
        now += virtualcard::kPeakPollMs;
        benchmark::DoNotOptimize(virtualcard::PeakPair(signal, 0, Device::AnalogIn, now));
    }
    state.counters["allocations_per_poll"] =
        double(zorvbench::Allocations() - start) / double(state.iterations());
}
BENCHMARK(BM_FilePeakPair);

} // namespace
