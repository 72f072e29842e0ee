// The one clock of a process. Everything timed (multimedia timers, window timers, Sleep, the tick
// count) reads it and waits on it. It is the real monotonic clock, or, with ZORV_CLOCK=manual, a
// clock that only moves when advanced, so timer-driven behaviour can be tested without sleeping.
#pragma once

#include <cstdint>
#include <mutex>

#include "platform/win/wake_signal.h"

namespace win::clock {

inline constexpr std::uint64_t kNever = UINT64_MAX;

// Milliseconds on the clock. The real clock counts from an arbitrary start; the manual one from 0.
std::uint64_t Now();

bool IsManual();

// The real monotonic clock in milliseconds, whatever the mode: for a bound on waiting for another
// process, which runs in real time and which the manual clock cannot hurry.
std::uint64_t RealNow();

// Waits on signal (lock held by the caller, released while waiting) until it is notified or the clock
// reaches deadline (kNever: only a notification ends the wait). Spurious returns are possible.
void WaitUntil(WakeSignal& signal, std::unique_lock<std::mutex>& lock, std::uint64_t deadline);

// Waiters on the manual clock must be woken when it moves: a (mutex, signal) pair that a thread waits
// on with WaitUntil registers here for its lifetime.
void Subscribe(std::mutex& m, WakeSignal& signal);
void Unsubscribe(std::mutex& m, WakeSignal& signal);

// Moves the manual clock forward and wakes every subscriber. No effect on the real clock.
void MoveManualClock(std::uint64_t ms);

// Tests switch a process to the manual clock before anything is timed (ZORV_CLOCK does it at start).
void UseManualClockForTesting(bool manual);

} // namespace win::clock
