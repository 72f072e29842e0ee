// A "getstates" DriverConfig call: rundll.exe started as its own process, the entry run there, the flag
// polled here (goal: median at most 5 ms).
#include <benchmark/benchmark.h>

#include "driverlink/config_call.h"
#include "driverlink/config_records.h"
#include "tests/support/card_machine.h"

namespace {

void BM_GetStatesThroughRundll(benchmark::State& state) {
    zorvtest::CardMachine machine(1);
    driverlink::DriverStates states{};
    for (auto _ : state) {
        if (!driverlink::CallDriverConfig(1, driverlink::kGetStates, &states, sizeof states))
            state.SkipWithError("the call failed");
        benchmark::DoNotOptimize(states);
    }
}
BENCHMARK(BM_GetStatesThroughRundll)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
