// Window timers: WM_TIMER through the message queue of the window's thread.
#pragma once

#include "platform/win/types.h"

namespace win {

using TIMERPROC = void (*)(HWND hwnd, UINT message, UINT_PTR id, DWORD time);

inline constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;
inline constexpr UINT USER_TIMER_MAXIMUM = 0x7FFFFFFF;

// With a window: (re)starts the window's timer id and returns id. Without a window: starts a thread
// timer and returns its new identifier. 0 on failure. WM_TIMER is generated when the queue has nothing
// else, once per expiry at most, as on the real system. On the real clock it may come up to a quarter
// of its period late, together with a multimedia timer the thread hosts, to spare the thread a wake-up.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

} // namespace win
