// Internal: the message queue of one GUI thread. Shared by the window and message code.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/win/posted_queue.h"
#include "platform/win/types.h"
#include "platform/win/wake_signal.h"

namespace win::detail {

struct SentMessage {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    LRESULT result = 0;
    bool done = false;
    std::shared_ptr<struct ThreadQueue> sender; // woken when done
};

struct WindowTimer {
    HWND hwnd;
    UINT_PTR id;
    UINT period;
    std::uint64_t due;
    LPARAM timerProc;
};

struct ThreadQueue {
    explicit ThreadQueue(DWORD id);
    ~ThreadQueue();

    const DWORD threadId;
    std::mutex mutex;
    WakeSignal wake;
    PostedQueue posted;
    std::deque<std::shared_ptr<SentMessage>> sent;
    std::vector<WindowTimer> timers;
    bool quitPosted = false;
    int quitCode = 0;
    int dispatchDepth = 0; // > 0 while the thread is inside a message handler
    bool waiting = false;  // blocked in WaitMessage or GetMessageA
};

// Windows' limit on the posted messages waiting in one queue.
inline constexpr size_t kPostedMessageLimit = 10000;

// The calling thread's queue, created on first use.
std::shared_ptr<ThreadQueue> CurrentQueue();
// The queue of a thread that has one, or null.
std::shared_ptr<ThreadQueue> QueueOfThread(DWORD threadId);
// The calling thread's queue if it has one, or null (none is created).
std::shared_ptr<ThreadQueue> QueueOfCurrentThread();
// Told (on the ending thread) when a thread's queue is gone, so that the timers it hosted are taken
// over at once rather than when their host would have been late.
void SetQueueEndObserver(std::function<void()> observer);

} // namespace win::detail
