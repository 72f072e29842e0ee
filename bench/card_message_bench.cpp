// A private message on a control handle, answered by the virtual card in this process: winmm, the
// driver, the shared state and the trace line (goal: at most 2 µs, no heap allocation).
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "platform/win/winmm.h"
#include "platform/win/winmm_driver.h"
#include "platform/win/wow16.h"
#include "tests/support/card_machine.h"
#include "tests/support/control_format.h"

using namespace win;

namespace {

constexpr UINT kGetPeak = DRV_USER + 0x09;
constexpr UINT kStartMeter = DRV_USER + 0x07;

void BM_PeakRequest(benchmark::State& state) {
    zorvtest::CardMachine machine(1);
    zorvtest::FormatWithExtra format;
    HWAVEOUT handle;
    if (waveOutOpen(&handle, 0, &format.format, 0, 0, 0) != MMSYSERR_NOERROR) {
        state.SkipWithError("no control handle");
        return;
    }
    DWORD block = WOWGlobalAllocLock16(GMEM_ZEROINIT, 8, nullptr);
    waveOutMessage(handle, kStartMeter, 0, 0);
    waveOutMessage(handle, kGetPeak, block, 0); // the trace's line buffer reaches its size
    long start = zorvbench::Allocations();
    for (auto _ : state)
        benchmark::DoNotOptimize(waveOutMessage(handle, kGetPeak, block, 0));
    state.counters["allocations_per_request"] =
        double(zorvbench::Allocations() - start) / double(state.iterations());
    WOWGlobalUnlockFree16(block);
    waveOutClose(handle);
}
BENCHMARK(BM_PeakRequest);

} // namespace
