// A "getstates" DriverConfig call: rundll.exe started as its own process, the entry run there, the flag
// polled here (goal: median at most 5 ms).
#include <benchmark/benchmark.h>

#include "driver/config_call.h"
#include "driver/config_records.h"
#include "tests/virtualcard/card_machine.h"

namespace {

void BM_GetStatesThroughRundll(benchmark::State& state) {
    zorvtest::CardMachine machine(1);
    driver::DriverStates states{};
    for (auto _ : state) {
        if (!driver::CallDriverConfig(1, driver::kGetStates, &states, sizeof states))
            state.SkipWithError("the call failed");
        benchmark::DoNotOptimize(states);
    }
}
BENCHMARK(BM_GetStatesThroughRundll)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
