#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/win/messages.h"
#include "platform/win/timers.h"
#include "platform/win/window_timers.h"
#include "platform/win/windows.h"
#include "tests/win/test_window.h"

using namespace win;

namespace {

// Posts the meter-tick message with the timer id, as the programs' timer callbacks do.
void PostTick(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    PostMessageA(HWND{std::uint32_t(user)}, WM_USER + 1, id, 0);
}

} // namespace

TEST(MultimediaTimers, CallbackRunsOnTheTimerThreadWithIdAndUserData) {
    static std::atomic<UINT> seenId{0};
    static std::atomic<DWORD_PTR> seenUser{0};
    static std::atomic<bool> otherThread{false};
    static DWORD mainThread;
    mainThread = GetCurrentThreadId();
    UINT id = timeSetEvent(
        5, 5,
        [](UINT timerId, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
            otherThread = GetCurrentThreadId() != mainThread;
            seenUser = user;
            seenId = timerId;
        },
        0xBEEF, TIME_ONESHOT);
    ASSERT_NE(id, 0u);
    while (seenId == 0)
        Sleep(1);
    EXPECT_EQ(seenId, id);
    EXPECT_EQ(seenUser, 0xBEEFu);
    EXPECT_TRUE(otherThread);
    EXPECT_EQ(timeKillEvent(id), MMSYSERR_INVALPARAM) << "a one-shot timer is gone once it fired";
}

TEST(MultimediaTimers, NoCallbackAfterKillReturns) {
    // Start and kill timers in a tight loop; a callback that runs after its kill returned flags it.
    struct Probe {
        std::atomic<bool> killed{false};
        std::atomic<int> lateCalls{0};
    };
    for (int round = 0; round < 300; ++round) {
        Probe probe;
        UINT id = timeSetEvent(
            1, 1,
            [](UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
                auto* p = reinterpret_cast<Probe*>(user);
                if (p->killed)
                    ++p->lateCalls;
                std::this_thread::yield();
            },
            reinterpret_cast<DWORD_PTR>(&probe), TIME_PERIODIC);
        ASSERT_NE(id, 0u);
        if (round % 3)
            std::this_thread::sleep_for(std::chrono::microseconds(round * 10));
        ASSERT_EQ(timeKillEvent(id), TIMERR_NOERROR);
        probe.killed = true;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        ASSERT_EQ(probe.lateCalls, 0) << "round " << round;
    }
}

TEST(MultimediaTimers, SlackLetsTimersFireTogether) {
    struct Case {
        std::uint64_t now;
        UINT delay, resolution;
        std::uint64_t due;
    };
    for (const Case& c : {
             Case{1037, 40, 40, 1080},   // on a multiple of its period, then every period
             Case{1037, 100, 100, 1200}, // so a 40 and a 100 ms timer fire together every 200 ms
             Case{1040, 40, 40, 1080},   // already on its granule: exactly delay later
             Case{1037, 40, 10, 1080},   // a finer resolution, a finer granule
             Case{1033, 40, 10, 1080}, Case{1037, 10, 40, 1050}, // never more than the delay as granule
             Case{1037, 40, 0, 1077},                            // resolution 0: exact
         })
        EXPECT_EQ(TimerFirstDue(c.now, c.delay, c.resolution), c.due)
            << c.now << " + " << c.delay << " with resolution " << c.resolution;
}

namespace {

// When each of two timers fired.
struct FiringLog {
    std::mutex mutex;
    std::vector<DWORD> fine, coarse;
};

template <std::vector<DWORD> FiringLog::*Times>
void LogFiring(UINT, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    auto* log = reinterpret_cast<FiringLog*>(user);
    std::lock_guard lock(log->mutex);
    (log->*Times).push_back(timeGetTime());
}

} // namespace

TEST(MultimediaTimers, ACoarseTimerFiresWithAFinerOneAndKeepsItsRate) {
    // The meter windows' pair, a 40 ms tick and a 100 ms poll, here on the timer thread (started
    // from a thread without a message queue).
    FiringLog log;
    UINT tick = 0, poll = 0;
    std::thread([&] {
        auto user = reinterpret_cast<DWORD_PTR>(&log);
        tick = timeSetEvent(40, 40, LogFiring<&FiringLog::fine>, user, TIME_PERIODIC);
        poll = timeSetEvent(100, 100, LogFiring<&FiringLog::coarse>, user, TIME_PERIODIC);
    }).join();
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    timeKillEvent(poll);
    timeKillEvent(tick);
    std::lock_guard lock(log.mutex);
    ASSERT_GE(log.coarse.size(), 8u);
    for (DWORD p : log.coarse)
        EXPECT_TRUE(
            std::any_of(log.fine.begin(), log.fine.end(), [p](DWORD t) { return t <= p && p - t <= 2; }))
            << "the poll at " << p << " ms has no tick beside it";
    double interval = double(log.coarse.back() - log.coarse.front()) / double(log.coarse.size() - 1);
    EXPECT_NEAR(interval, 100.0, 10.0) << "every 100 ms on average";
}

TEST(MultimediaTimers, RejectBadPeriods) {
    auto noop = [](UINT, UINT, DWORD_PTR, DWORD_PTR, DWORD_PTR) {};
    EXPECT_EQ(timeSetEvent(0, 0, noop, 0, TIME_PERIODIC), 0u);
    EXPECT_EQ(timeSetEvent(kTimerPeriodMax + 1, 1, noop, 0, TIME_PERIODIC), 0u);
    EXPECT_EQ(timeSetEvent(10, 10, nullptr, 0, TIME_PERIODIC), 0u);
    EXPECT_EQ(timeKillEvent(0), MMSYSERR_INVALPARAM);
    EXPECT_EQ(timeKillEvent(0xFFFFFF), MMSYSERR_INVALPARAM);
}

TEST(MultimediaTimers, PeriodicCallbacksPostTicksToTheWindow) {
    zorvtest::TestWindow window;
    UINT id = timeSetEvent(10, 10, PostTick, window.hwnd().value, TIME_PERIODIC);
    while (window.Count(WM_USER + 1) < 3) {
        MSG msg;
        GetMessageA(&msg, nullptr, 0, 0);
        DispatchMessageA(&msg);
    }
    timeKillEvent(id);
    EXPECT_EQ(window.Received().back().wParam, id);
}

TEST(WindowTimers, ArriveAsWmTimerThroughTheQueue) {
    zorvtest::TestWindow window;
    ASSERT_EQ(SetTimer(window.hwnd(), 7, 10, nullptr), 7u);
    MSG msg;
    do {
        GetMessageA(&msg, nullptr, 0, 0);
        DispatchMessageA(&msg);
    } while (msg.message != WM_TIMER);
    EXPECT_EQ(msg.hwnd, window.hwnd());
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_TRUE(KillTimer(window.hwnd(), 7));
    EXPECT_FALSE(KillTimer(window.hwnd(), 7));
}

TEST(WindowTimers, WaitForAHostedTimerFallingDueSoonAfterToShareItsWakeUp) {
    zorvtest::TestWindow window; // the thread hosts the multimedia timers it starts
    FiringLog log;
    UINT tick =
        timeSetEvent(40, 40, LogFiring<&FiringLog::fine>, reinterpret_cast<DWORD_PTR>(&log), TIME_PERIODIC);
    // 210 ms: each due time lies elsewhere between two ticks.
    ASSERT_EQ(SetTimer(window.hwnd(), 7, 210, nullptr), 7u);
    std::vector<DWORD> arrivals;
    while (arrivals.size() < 5) {
        MSG msg;
        GetMessageA(&msg, nullptr, 0, 0);
        if (msg.message == WM_TIMER)
            arrivals.push_back(timeGetTime());
        DispatchMessageA(&msg);
    }
    KillTimer(window.hwnd(), 7);
    timeKillEvent(tick);
    std::lock_guard lock(log.mutex);
    for (DWORD t : arrivals)
        EXPECT_TRUE(
            std::any_of(log.fine.begin(), log.fine.end(), [t](DWORD f) { return f <= t && t - f <= 5; }))
            << "the WM_TIMER at " << t << " ms came on a wake-up of its own";
}

namespace {

// What a hosted-timer test sees of its callbacks: how many ran, and on which threads.
struct CallbackLog {
    std::atomic<int> calls{0};
    std::atomic<DWORD> lastThread{0};
    std::atomic<UINT> killOwnId{0}; // a callback kills this timer, its own, from inside
    std::atomic<bool> ranAfterKill{false};
};

void LogCall(UINT id, UINT, DWORD_PTR user, DWORD_PTR, DWORD_PTR) {
    auto* log = reinterpret_cast<CallbackLog*>(user);
    if (log->killOwnId == UINT(-1))
        log->ranAfterKill = true;
    ++log->calls;
    log->lastThread = GetCurrentThreadId();
    if (log->killOwnId == id) {
        EXPECT_EQ(timeKillEvent(id), TIMERR_NOERROR);
        log->killOwnId = UINT(-1);
    }
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds bound) {
    for (auto end = std::chrono::steady_clock::now() + bound; std::chrono::steady_clock::now() < end;) {
        if (done())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

} // namespace

TEST(MultimediaTimers, AThreadWaitingForMessagesRunsTheTimersItStarted) {
    zorvtest::TestWindow window;
    CallbackLog log;
    UINT id = timeSetEvent(10, 10, PostTick, window.hwnd().value, TIME_PERIODIC);
    UINT own = timeSetEvent(5, 5, LogCall, reinterpret_cast<DWORD_PTR>(&log), TIME_PERIODIC);
    while (window.Count(WM_USER + 1) < 3) {
        MSG msg;
        GetMessageA(&msg, nullptr, 0, 0);
        DispatchMessageA(&msg);
    }
    EXPECT_EQ(log.lastThread, GetCurrentThreadId());
    EXPECT_GE(log.calls, 3);

    // A callback running on its host may kill its own timer; nothing of it runs afterwards.
    log.killOwnId = own;
    while (log.killOwnId != UINT(-1))
        WaitMessage();
    int ticks = window.Count(WM_USER + 1);
    while (window.Count(WM_USER + 1) < ticks + 3) {
        MSG msg;
        GetMessageA(&msg, nullptr, 0, 0);
        DispatchMessageA(&msg);
    }
    EXPECT_FALSE(log.ranAfterKill);
    timeKillEvent(id);
}

TEST(MultimediaTimers, TheTimerThreadStepsInWhenTheHostDoesNotWaitForMessages) {
    zorvtest::TestWindow window; // the test thread has a message queue, so it hosts its timers
    CallbackLog log;
    UINT id = timeSetEvent(5, 5, LogCall, reinterpret_cast<DWORD_PTR>(&log), TIME_PERIODIC);
    // Busy elsewhere: the callbacks still run, on the timer thread, within a few seconds.
    ASSERT_TRUE(WaitFor([&] { return log.calls >= 2; }, std::chrono::seconds(6)));
    EXPECT_NE(log.lastThread, GetCurrentThreadId());
    timeKillEvent(id);
}

TEST(MultimediaTimers, TimersOfAThreadThatEndedGoOnOnTheTimerThread) {
    CallbackLog log;
    UINT id = 0;
    DWORD host = 0;
    std::thread([&] {
        MSG msg;
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE); // gives the thread its queue
        host = GetCurrentThreadId();
        id = timeSetEvent(5, 5, LogCall, reinterpret_cast<DWORD_PTR>(&log), TIME_PERIODIC);
    }).join();
    ASSERT_NE(id, 0u);
    // Seconds would pass before the timer thread stepped in for a living host.
    EXPECT_TRUE(WaitFor([&] { return log.calls >= 5; }, std::chrono::milliseconds(300)))
        << "every 5 ms, without waiting for a host that is gone";
    EXPECT_NE(log.lastThread, host);
    timeKillEvent(id);
}
