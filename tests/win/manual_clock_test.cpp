/*
 * Checks that multimedia timers, window timers, tick counts and Sleep follow a clock that moves
 * only when the program moves it. The clock is switched over during static initialisation, before
 * a test runs. Timer callbacks post messages to a window, so a test advances the clock, pumps the
 * queue and then counts what arrived.
 */
#include <gtest/gtest.h>

#include "platform/win/clock.h"
#include "platform/win/messages.h"
#include "platform/win/timers.h"
#include "platform/win/window_timers.h"
#include "tests/win/test_window.h"

using namespace win;

namespace {

// This whole test program runs on the manual clock.
const bool manual = (clock::UseManualClockForTesting(true), true);

// The timer's user value carries the window handle, and the timer id travels on as wParam. Posting
// means that nothing is counted until the window is pumped.
void PostTick(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    PostMessageA(HWND{std::uint32_t(user)}, WM_USER + 1, id, 0);
}

} // namespace

TEST(ManualClock, A40msTimerFires25TimesInOneSecond) {
    ASSERT_TRUE(manual && clock::IsManual());
    zorvtest::TestWindow window;
    UINT id = timeSetEvent(40, 40, PostTick, window.hwnd().value, TIME_PERIODIC);
    // 1000 / 40 = 25 periods fall due in a single step, and each must post its own message. The
    // next 39 ms reach 1039, just short of the 26th at 1040.
    AdvanceManualClock(1000);
    window.PumpUntilIdle();
    EXPECT_EQ(window.Count(WM_USER + 1), 25);
    AdvanceManualClock(39);
    window.PumpUntilIdle();
    EXPECT_EQ(window.Count(WM_USER + 1), 25);
    AdvanceManualClock(1);
    window.PumpUntilIdle();
    EXPECT_EQ(window.Count(WM_USER + 1), 26);
    timeKillEvent(id);
}

TEST(ManualClock, TimeStandsStillUntilAdvanced) {
    // Earlier tests in the same process may have moved the clock, so times are compared with this
    // starting value and not with fixed numbers.
    DWORD before = GetTickCount();
    zorvtest::TestWindow window;
    UINT id = timeSetEvent(10, 10, PostTick, window.hwnd().value, TIME_ONESHOT);
    window.PumpUntilIdle();
    EXPECT_EQ(window.Count(WM_USER + 1), 0);
    EXPECT_EQ(GetTickCount(), before);
    AdvanceManualClock(10);
    window.PumpUntilIdle();
    EXPECT_EQ(window.Count(WM_USER + 1), 1);
    EXPECT_EQ(timeGetTime(), before + 10);
    timeKillEvent(id);
}

TEST(ManualClock, WindowTimersFallDueWhenAdvanced) {
    zorvtest::TestWindow window;
    SetTimer(window.hwnd(), 1, 1000, nullptr);
    AdvanceManualClock(999);
    window.PumpUntilIdle();
    EXPECT_EQ(window.Count(WM_TIMER), 0);
    AdvanceManualClock(1);
    window.PumpUntilIdle();
    EXPECT_EQ(window.Count(WM_TIMER), 1);
}

TEST(ManualClock, SleepMovesTheClock) {
    DWORD before = GetTickCount();
    Sleep(5);
    EXPECT_EQ(GetTickCount(), before + 5);
}
