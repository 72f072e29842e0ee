// `advance` on a process that runs on the manual clock (its own test program: the clock is chosen
// for the whole process before anything is timed).
#include <atomic>

#include "platform/win/clock.h"
#include "platform/win/messages.h"
#include "platform/win/timers.h"
#include "platform/win/window_timers.h"
#include "tests/desktop/screen_fixture.h"
#include "tests/win/test_window.h"

using nlohmann::json;

namespace {

class AdvanceTest : public zorvtest::ScreenFixture {
protected:
    static void SetUpTestSuite() { win::clock::UseManualClockForTesting(true); }
    zorvtest::TestWindow window;
};

// The timer callback is a plain function and can't capture the test's window, hence the global. It
// is atomic because the callback may run on another thread.
std::atomic<win::HWND> meterWindow;

void PostTick(win::UINT, win::UINT, win::DWORD_PTR, win::DWORD_PTR, win::DWORD_PTR) {
    win::PostMessageA(meterWindow, win::WM_USER + 1, 0, 0);
}

TEST_F(AdvanceTest, TimersThatFallDueAreHandledBeforeTheAnswer) {
    std::atomic<int> timers{0}, ticks{0};
    window.OnMessage(win::WM_TIMER, [&](win::WPARAM, win::LPARAM) -> win::LRESULT { return ++timers, 0; });
    window.OnMessage(win::WM_USER + 1, [&](win::WPARAM, win::LPARAM) -> win::LRESULT { return ++ticks, 0; });
    meterWindow = window.hwnd();
    win::SetTimer(window.hwnd(), 1, 100, nullptr);
    win::UINT meter = win::timeSetEvent(40, 40, PostTick, 0, win::TIME_PERIODIC);
    struct Step {
        long long ms;
        // Running totals. The window timer is due each 100 ms, the other each 40 ms. At 100 ms
        // there has been one timer message and ticks at 40 and 80. The last step runs to 300 ms:
        // five more ticks, but the timer messages due at 200 and 300 merge into one.
        int timers, ticks;
    } steps[] = {{39, 0, 0}, {1, 0, 1}, {60, 1, 2}, {0, 1, 2}, {200, 2, 7}}; // a late window timer fires once
    std::vector<std::pair<int, int>> seen;
    WithClient([&] {
        for (const auto& step : steps) {
            EXPECT_EQ(Ask({{"cmd", "advance"}, {"ms", step.ms}})["ok"], true);
            // Read straight after the answer, so a message handled only later would show up as a
            // missing count.
            seen.emplace_back(timers, ticks);
        }
        EXPECT_EQ(Ask({{"cmd", "advance"}, {"ms", -5}})["ok"], false);
    });
    // Both timers stop before the counters go out of scope, because the window's handlers hold
    // references to them.
    win::timeKillEvent(meter);
    win::KillTimer(window.hwnd(), 1);
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].first, steps[i].timers) << "step " << i;
        EXPECT_EQ(seen[i].second, steps[i].ticks) << "step " << i;
    }
}

} // namespace
