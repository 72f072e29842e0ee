// What a thread's queue and the timer thread wait on for news, as on a condition variable: the waiter
// holds a mutex, finds nothing to do and waits; whoever changes what it looks at (under that mutex)
// notifies. A wait is one futex call. std::condition_variable also reads the clock after every timed
// wait and hands the mutex back marked as contended, so that its next unlock is another system call;
// a thread that wakes 25 times a second to tick meters paid both every time.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

namespace win {

class WakeSignal {
public:
    // Wakes every waiter. Any thread; the news must have been made under the waiters' mutex.
    void NotifyAll();
    // Releases lock (held), waits until notified or until the steady clock reaches deadline
    // (milliseconds since its epoch; UINT64_MAX: no deadline), and takes lock again. It may also
    // return early, like a condition variable.
    void Wait(std::unique_lock<std::mutex>& lock, std::uint64_t deadline);

private:
    std::atomic<std::uint32_t> sequence_{0}; // the futex word: moves on with every notification
    std::atomic<std::uint32_t> waiters_{0};
};

} // namespace win
