#include "platform/win/wake_signal.h"

#include <climits>
#include <ctime>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace win {

void WakeSignal::NotifyAll() {
    sequence_.fetch_add(1);
    // A waiter counts itself before it lets go of the mutex, so one that may have missed the new
    // sequence number is seen here.
    if (waiters_.load() > 0)
        syscall(SYS_futex, &sequence_, FUTEX_WAKE_PRIVATE, INT_MAX, nullptr, nullptr, 0);
}

void WakeSignal::Wait(std::unique_lock<std::mutex>& lock, std::uint64_t deadline) {
    const std::uint32_t seen = sequence_.load();
    waiters_.fetch_add(1);
    lock.unlock();
    timespec until{time_t(deadline / 1000), long(deadline % 1000) * 1'000'000};
    // The kernel sleeps only while the word still holds `seen`: a notification between the unlock and
    // here makes the call return at once. The deadline is absolute, on CLOCK_MONOTONIC (the steady
    // clock's).
    syscall(SYS_futex, &sequence_, FUTEX_WAIT_BITSET_PRIVATE, seen, deadline == UINT64_MAX ? nullptr : &until,
            nullptr, FUTEX_BITSET_MATCH_ANY);
    waiters_.fetch_sub(1);
    lock.lock();
}

} // namespace win
