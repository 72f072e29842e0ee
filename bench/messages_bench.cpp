// Round trip of a posted message through the queue, and the latency from a multimedia-timer callback
// to the dispatch of the message it posts. A posted message allocates nothing once the queue has had
// room for it.
#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include <atomic>
#include <chrono>

#include "platform/win/messages.h"
#include "platform/win/timers.h"
#include "platform/win/windows.h"

using namespace win;

namespace {

std::atomic<std::int64_t> postedAtNs{0};
std::int64_t latencySumNs = 0;
int latencyCount = 0;

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

LRESULT BenchProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_USER + 1) {
        latencySumNs += NowNs() - postedAtNs.load();
        ++latencyCount;
        return 0;
    }
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

HWND BenchWindow() {
    static HWND hwnd = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = BenchProc;
        wc.lpszClassName = "BenchWindow";
        RegisterClassA(&wc);
        return CreateWindowExA(0, "BenchWindow", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    }();
    return hwnd;
}

void TimerPost(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    postedAtNs = NowNs();
    PostMessageA(HWND{std::uint32_t(user)}, WM_USER + 1, id, 0);
}

} // namespace

static void BM_PostedMessageRoundTrip(benchmark::State& state) {
    HWND hwnd = BenchWindow();
    MSG msg;
    PostMessageA(hwnd, WM_USER + 2, 1, 2); // the queue makes its room
    GetMessageA(&msg, nullptr, 0, 0);
    long start = zorvbench::Allocations();
    for (auto _ : state) {
        PostMessageA(hwnd, WM_USER + 2, 1, 2);
        GetMessageA(&msg, nullptr, 0, 0);
        DispatchMessageA(&msg);
    }
    state.counters["allocations_per_message"] =
        double(zorvbench::Allocations() - start) / double(state.iterations());
}
BENCHMARK(BM_PostedMessageRoundTrip);

// Each iteration waits for one tick of a 1 ms periodic timer; the counter is the mean time from the
// callback's post to the window procedure.
static void BM_TimerCallbackToDispatch(benchmark::State& state) {
    HWND hwnd = BenchWindow();
    latencySumNs = 0;
    latencyCount = 0;
    UINT id = timeSetEvent(1, 1, TimerPost, hwnd.value, TIME_PERIODIC);
    MSG msg;
    for (auto _ : state) {
        int before = latencyCount;
        while (latencyCount == before && GetMessageA(&msg, nullptr, 0, 0) > 0)
            DispatchMessageA(&msg);
    }
    timeKillEvent(id);
    state.counters["latency_us"] = latencyCount ? double(latencySumNs) / latencyCount / 1000.0 : 0.0;
}
BENCHMARK(BM_TimerCallbackToDispatch)->Iterations(500);
