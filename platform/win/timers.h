// Multimedia timers, the tick count and Sleep, all on the process clock (clock.h).
//
// Multimedia-timer callbacks run on one timer thread per process, as on the real system, never two
// at once; a callback should do no more than post a message. On the real clock a thread with a message
// queue runs the callbacks of the timers it started itself while it waits for messages, so the timer
// thread need not wake to post to it (timer_hosting.h). Once timeKillEvent has returned, no callback
// of that timer runs any more, not even one that was about to start.
#pragma once

#include <cstdint>

#include "platform/win/types.h"

namespace win {

using LPTIMECALLBACK = void (*)(UINT timerId, UINT msg, DWORD_PTR user, DWORD_PTR dw1, DWORD_PTR dw2);

inline constexpr UINT TIME_ONESHOT = 0x0000;
inline constexpr UINT TIME_PERIODIC = 0x0001;
inline constexpr UINT TIME_CALLBACK_FUNCTION = 0x0000;
inline constexpr UINT TIME_KILL_SYNCHRONOUS = 0x0100;

inline constexpr MMRESULT TIMERR_NOERROR = 0;
inline constexpr MMRESULT TIMERR_NOCANDO = 97;
inline constexpr MMRESULT MMSYSERR_INVALPARAM = 11;

// Periods the timer service accepts, in milliseconds.
inline constexpr UINT kTimerPeriodMin = 1;
inline constexpr UINT kTimerPeriodMax = 1000000;

// Starts a timer; the result is its identifier, or 0 when delay is outside the accepted periods or the
// callback is missing. Identifiers are never reused within a run. On the real clock the resolution is
// used as the slack it grants: see TimerFirstDue. A timer may also fire up to a quarter of
// its granule late, to share a wake-up with a finer timer of the same thread that falls due then (a
// 100 ms timer beside a 40 ms one fires at 0, 120, 200, 320 ... ms); it keeps its rate.
MMRESULT timeSetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags);

// When a timer started at `now` first fires on the real clock: `delay` later, rounded up to a multiple
// of its granule (the smaller of delay and resolution), so that timers granting slack fire together
// (a periodic timer stays on its granule) and the timer thread, and the threads it posts to, wake a
// few times a second instead of once for each timer. Resolution 0 asks for exact timing.
std::uint64_t TimerFirstDue(std::uint64_t now, UINT delay, UINT resolution);
MMRESULT timeKillEvent(UINT timerId);
MMRESULT timeBeginPeriod(UINT period);
MMRESULT timeEndPeriod(UINT period);

DWORD timeGetTime();
DWORD GetTickCount();

// With the real clock: waits ms milliseconds. With the manual clock the sleeping thread moves the clock
// itself (it is the one waiting for time to pass) and yields for that long, so that other processes it
// waits for can run.
void Sleep(DWORD ms);

// Manual clock only: moves the clock forward and returns once every multimedia-timer callback that fell
// due has run. Window timers fall due in their threads' message loops.
void AdvanceManualClock(std::uint64_t ms);

} // namespace win
