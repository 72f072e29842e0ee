/*
 * Carries messages between threads and runs window timers. Senders add entries under the target
 * queue's mutex and then signal its wake; the owning thread takes them out through FetchMessage,
 * which handles sent messages first, then posted messages and tasks, then the quit flag, then due
 * timers. GetMessageA alternates that step with WaitForMessages, while PeekMessageA takes it once
 * without waiting. Window procedures, tasks and timer callbacks run with the queue's mutex
 * released, since they may post, send or set timers themselves.
 */
#include "platform/win/messages.h"

#include <algorithm>
#include <map>

#include "platform/win/clock.h"
#include "platform/win/errors.h"
#include "platform/win/timer_hosting.h"
#include "platform/win/window_table.h"
#include "platform/win/window_timers.h"
#include "platform/win/windows.h"

namespace win {

using detail::ThreadQueue;

namespace {

// Signals only after letting go of the mutex, so the woken thread can lock at once. A full queue
// refuses messages and tasks alike, with ERROR_NOT_ENOUGH_QUOTA.
bool Post(const std::shared_ptr<ThreadQueue>& queue, detail::PostedEntry entry) {
    {
        std::lock_guard lock(queue->mutex);
        if (queue->posted.size() >= detail::kPostedMessageLimit) {
            SetLastError(ERROR_NOT_ENOUGH_QUOTA);
            return false;
        }
        queue->posted.push_back(std::move(entry));
    }
    queue->wake.NotifyAll();
    return true;
}

MSG MakeMsg(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return MSG{hwnd, message, wParam, lParam, DWORD(clock::Now()), POINT{0, 0}};
}

// Whether a message passes GetMessage's window and range filters.
bool Matches(const MSG& msg, HWND filterWindow, UINT filterMin, UINT filterMax) {
    if (filterWindow && msg.hwnd != filterWindow)
        return false;
    // Both limits 0 means no range filter; any other pair is inclusive at both ends.
    if (filterMin == 0 && filterMax == 0)
        return true;
    return msg.message >= filterMin && msg.message <= filterMax;
}

LRESULT CallProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc = nullptr;
    std::shared_ptr<ThreadQueue> owner;
    if (!detail::WindowTarget(hwnd, &proc, &owner))
        return 0;
    auto self = detail::CurrentQueue();
    ++self->dispatchDepth;
    LRESULT result = proc(hwnd, message, wParam, lParam);
    --self->dispatchDepth;
    return result;
}

// Handles every message sent to this thread by other threads. Called with the lock held; returns
// with it held.
void ServeSentMessages(ThreadQueue& queue, std::unique_lock<std::mutex>& lock) {
    while (!queue.sent.empty()) {
        auto sent = queue.sent.front();
        // Leaves the queue before its procedure runs, so a loop nested in that procedure does not
        // serve it again.
        queue.sent.pop_front();
        lock.unlock();
        LRESULT result = CallProc(sent->hwnd, sent->message, sent->wParam, sent->lParam);
        {
            // SendMessageA tests done under the sender's mutex, so it is set under the same one;
            // otherwise the wake could fall between that test and the wait. This queue's lock is
            // released here, so two threads serving each other do not block on each other's mutex.
            std::lock_guard senderLock(sent->sender->mutex);
            sent->result = result;
            sent->done = true;
        }
        sent->sender->wake.NotifyAll();
        lock.lock();
    }
}

// The next due window timer matching the filters, rescheduled, as a WM_TIMER message.
bool TakeDueTimer(ThreadQueue& queue, HWND filterWindow, UINT filterMin, UINT filterMax, MSG* out) {
    std::uint64_t now = clock::Now();
    for (auto& timer : queue.timers) {
        MSG msg = MakeMsg(timer.hwnd, WM_TIMER, timer.id, timer.timerProc);
        if (timer.due > now || !Matches(msg, filterWindow, filterMin, filterMax))
            continue;
        // Counting from now drops missed ticks: with period 1000, a timer due at 5000 but taken at
        // 7300 gives one message and is next due at 8300.
        timer.due = now + timer.period;
        *out = msg;
        return true;
    }
    return false;
}

std::uint64_t NextTimerDue(const ThreadQueue& queue) {
    std::uint64_t next = clock::kNever;
    for (const auto& timer : queue.timers)
        next = std::min(next, timer.due);
    return next;
}

// When the thread must wake for its timers. A window timer is no exact clock (WM_TIMER comes when the
// queue is empty, and the next one is counted from then): one that falls due shortly before a hosted
// multimedia timer, within a quarter of its period, waits for it, so that both share a wake-up (the
// playback window's one-second refresh with the meters' 40 ms tick).
std::uint64_t NextWake(const ThreadQueue& queue, std::uint64_t hosted) {
    std::uint64_t wake = hosted;
    // With period 1000 and due 10000 the limit is 10250: a hosted timer at 10200 keeps the wake at
    // 10200, while one at 10300 moves it to 10000.
    for (const auto& timer : queue.timers)
        if (timer.due + timer.period / 4 < hosted)
            wake = std::min(wake, timer.due);
    return wake;
}

// Waits for something to arrive, or for the thread's window timers or the multimedia timers it hosts
// to fall due; those callbacks then run here.
void WaitForMessages(ThreadQueue& queue, std::unique_lock<std::mutex>& lock) {
    std::uint64_t hosted = detail::HostedTimersDue(queue.threadId);
    // Set only around the wait and changed under the lock, so ThreadIsIdle sees it together with
    // the queue's contents. A wake may bring nothing to fetch, so callers loop.
    queue.waiting = true;
    clock::WaitUntil(queue.wake, lock, NextWake(queue, hosted));
    queue.waiting = false;
    if (hosted <= clock::Now()) {
        lock.unlock();
        detail::ServeHostedTimers(queue.threadId);
        lock.lock();
    }
}

enum class Fetch { Message, Quit, Empty };

// One step of GetMessage/PeekMessage: serves sent messages and tasks; fills msg with the next posted
// message or due timer.
Fetch FetchMessage(ThreadQueue& queue, std::unique_lock<std::mutex>& lock, MSG* msg, HWND filterWindow,
                   UINT filterMin, UINT filterMax, bool remove) {
    for (;;) {
        ServeSentMessages(queue, lock);
        std::size_t i = 0;
        // Stops at the first task or matching message. Tasks ignore the filters, so a filtered
        // loop still runs them; skipped messages stay queued in order.
        while (i < queue.posted.size() && !queue.posted[i].task &&
               !Matches(queue.posted[i].msg, filterWindow, filterMin, filterMax))
            ++i;
        if (i < queue.posted.size()) {
            if (queue.posted[i].task) {
                // The task stands in for input (a click, an answer): the caller's loop gets WM_NULL
                // back so that it looks at its end condition again, as it would after real input.
                detail::PostedEntry entry = queue.posted.Take(i);
                *msg = entry.msg;
                // The entry is already out of the queue, whatever remove says, so a loop nested in
                // the task cannot run it again.
                lock.unlock();
                entry.task();
                lock.lock();
                return Fetch::Message;
            }
            *msg = queue.posted[i].msg;
            if (remove)
                queue.posted.Take(i);
            return Fetch::Message;
        }
        // Reached only when no posted entry qualifies, so matching messages are delivered before
        // the quit, even those posted after it. The filters do not apply to the quit.
        if (queue.quitPosted) {
            *msg = MakeMsg(nullptr, WM_QUIT, WPARAM(queue.quitCode), 0);
            if (remove)
                queue.quitPosted = false;
            return Fetch::Quit;
        }
        if (TakeDueTimer(queue, filterWindow, filterMin, filterMax, msg))
            return Fetch::Message;
        return Fetch::Empty;
    }
}

} // namespace

BOOL PostMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!hwnd)
        return PostThreadMessageA(GetCurrentThreadId(), message, wParam, lParam);
    if (hwnd == HWND_BROADCAST) {
        for (HWND target : TopLevelWindows())
            PostMessageA(target, message, wParam, lParam);
        return TRUE;
    }
    WNDPROC proc = nullptr;
    std::shared_ptr<ThreadQueue> queue;
    if (!detail::WindowTarget(hwnd, &proc, &queue))
        return FALSE;
    return Post(queue, {MakeMsg(hwnd, message, wParam, lParam), {}}) ? TRUE : FALSE;
}

BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
    auto queue = threadId == GetCurrentThreadId() ? detail::CurrentQueue() : detail::QueueOfThread(threadId);
    if (!queue) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return Post(queue, {MakeMsg(nullptr, message, wParam, lParam), {}}) ? TRUE : FALSE;
}

bool PostThreadTask(DWORD threadId, std::function<void()> task) {
    auto queue = threadId == GetCurrentThreadId() ? detail::CurrentQueue() : detail::QueueOfThread(threadId);
    // An empty task is refused because FetchMessage tells tasks from plain messages by whether
    // task is set.
    if (!queue || !task)
        return false;
    return Post(queue, {MakeMsg(nullptr, WM_NULL, 0, 0), std::move(task)});
}

bool ThreadIsIdle(DWORD threadId) {
    auto queue = detail::QueueOfThread(threadId);
    if (!queue)
        return false;
    std::lock_guard lock(queue->mutex);
    // The waiting flag alone is not enough: after a post it stays true until the thread has woken
    // and locked the mutex again.
    return queue->waiting && queue->posted.empty() && queue->sent.empty() && !queue->quitPosted &&
           NextTimerDue(*queue) > clock::Now();
}

LRESULT SendMessageA(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (hwnd == HWND_BROADCAST) {
        BroadcastToTopLevelWindows(message, wParam, lParam);
        return 0;
    }
    WNDPROC proc = nullptr;
    std::shared_ptr<ThreadQueue> target;
    if (!detail::WindowTarget(hwnd, &proc, &target))
        return 0;
    auto self = detail::CurrentQueue();
    if (target == self)
        return CallProc(hwnd, message, wParam, lParam);

    // Shared ownership keeps the record alive for both threads; self tells the receiver whom to
    // wake.
    auto sent = std::make_shared<detail::SentMessage>();
    *sent = detail::SentMessage{hwnd, message, wParam, lParam, 0, false, self};
    {
        std::lock_guard lock(target->mutex);
        target->sent.push_back(sent);
    }
    target->wake.NotifyAll();
    // While waiting, serve what other threads send to this one, so two threads sending to each other
    // do not deadlock.
    std::unique_lock lock(self->mutex);
    while (!sent->done) {
        ServeSentMessages(*self, lock);
        // Serving may have dropped the lock, and the answer may have come meanwhile; waiting
        // without a second test would miss that wake and sleep with no time limit.
        if (!sent->done)
            self->wake.Wait(lock, clock::kNever);
    }
    return sent->result;
}

// Hosted timers run here only when a fetch comes up empty. Since -1 also counts as true, loops
// must test for a result above 0.
BOOL GetMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax) {
    if (!msg) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    if (hwnd && !IsWindow(hwnd))
        return -1;
    auto queue = detail::CurrentQueue();
    std::unique_lock lock(queue->mutex);
    for (;;) {
        switch (FetchMessage(*queue, lock, msg, hwnd, filterMin, filterMax, true)) {
        case Fetch::Message:
            return TRUE;
        case Fetch::Quit:
            return FALSE;
        case Fetch::Empty:
            WaitForMessages(*queue, lock);
            break;
        }
    }
}

BOOL PeekMessageA(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (!msg) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto queue = detail::CurrentQueue();
    // This call does not wait, so a thread that only polls would otherwise not run the timers it
    // hosts. It comes before the lock because the callbacks may post here.
    detail::ServeHostedTimers(queue->threadId);
    std::unique_lock lock(queue->mutex);
    return FetchMessage(*queue, lock, msg, hwnd, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0) !=
                   Fetch::Empty
               ? TRUE
               : FALSE;
}

BOOL WaitMessage() {
    auto queue = detail::CurrentQueue();
    std::unique_lock lock(queue->mutex);
    // Ends on what is pending without taking it; the next GetMessageA or PeekMessageA does that.
    while (queue->posted.empty() && queue->sent.empty() && !queue->quitPosted) {
        std::uint64_t next = NextTimerDue(*queue);
        if (next != clock::kNever && next <= clock::Now())
            break;
        WaitForMessages(*queue, lock);
    }
    return TRUE;
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg || !msg->hwnd) {
        if (msg && msg->message == WM_TIMER && msg->lParam)
            reinterpret_cast<TIMERPROC>(msg->lParam)(nullptr, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    // For a timer, lParam carries the callback given to SetTimer, which is called instead of the
    // window procedure. The window may have been destroyed since the fetch, hence the test.
    if (msg->message == WM_TIMER && msg->lParam) {
        if (IsWindow(msg->hwnd))
            reinterpret_cast<TIMERPROC>(msg->lParam)(msg->hwnd, WM_TIMER, msg->wParam, msg->time);
        return 0;
    }
    return CallProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL TranslateMessage(const MSG* msg) {
    return msg && msg->message == WM_KEYDOWN ? TRUE : FALSE;
}

// Quit is a flag, not a queue entry: the posted-message limit does not apply, and a second call
// before it is fetched just replaces the exit code.
void PostQuitMessage(int exitCode) {
    auto queue = detail::CurrentQueue();
    {
        std::lock_guard lock(queue->mutex);
        queue->quitPosted = true;
        queue->quitCode = exitCode;
    }
    queue->wake.NotifyAll();
}

std::vector<std::pair<HWND, LRESULT>> BroadcastToTopLevelWindows(UINT message, WPARAM wParam, LPARAM lParam) {
    std::vector<std::pair<HWND, LRESULT>> answers;
    // Handlers may destroy windows later in the list, so each is tested just before its turn.
    for (HWND hwnd : TopLevelWindows())
        if (IsWindow(hwnd))
            answers.emplace_back(hwnd, SendMessageA(hwnd, message, wParam, lParam));
    return answers;
}

// The timer lives in the queue of the window's thread, whichever thread calls this. Setting an
// existing window and id pair again overwrites the entry and restarts its period.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
    std::shared_ptr<ThreadQueue> queue;
    if (hwnd) {
        WNDPROC wndProc = nullptr;
        if (!detail::WindowTarget(hwnd, &wndProc, &queue))
            return 0;
    } else {
        queue = detail::CurrentQueue();
    }
    elapse = std::clamp(elapse, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM);
    std::lock_guard lock(queue->mutex);
    if (!hwnd) {
        static std::atomic<UINT_PTR> nextThreadTimer{0x7FFF};
        // Thread timers ignore the caller's id: the first gets 0x8000, and later ones count up.
        // KillTimer needs the returned value.
        id = ++nextThreadTimer;
    }
    auto& timers = queue->timers;
    auto it =
        std::find_if(timers.begin(), timers.end(), [&](auto& t) { return t.hwnd == hwnd && t.id == id; });
    detail::WindowTimer timer{hwnd, id, elapse, clock::Now() + elapse, reinterpret_cast<LPARAM>(proc)};
    if (it != timers.end())
        *it = timer;
    else
        timers.push_back(timer);
    // The owner may be asleep until a later time and must work out its wake-up again.
    queue->wake.NotifyAll();
    return id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
    std::shared_ptr<ThreadQueue> queue;
    if (hwnd) {
        WNDPROC wndProc = nullptr;
        if (!detail::WindowTarget(hwnd, &wndProc, &queue))
            return FALSE;
    } else {
        queue = detail::CurrentQueue();
    }
    std::lock_guard lock(queue->mutex);
    auto& timers = queue->timers;
    auto it =
        std::find_if(timers.begin(), timers.end(), [&](auto& t) { return t.hwnd == hwnd && t.id == id; });
    if (it == timers.end())
        return FALSE;
    // Ticks are made only when fetched, so none of this timer's stay behind in the queue. No wake
    // is needed: at worst the thread wakes early once and waits again.
    timers.erase(it);
    return TRUE;
}

namespace detail {

// Looks only in the calling thread's queue, so it must run on the window's own thread, where
// SetTimer put the timers.
void RemoveThreadTimersOf(HWND hwnd) {
    auto queue = CurrentQueue();
    std::lock_guard lock(queue->mutex);
    std::erase_if(queue->timers, [&](const WindowTimer& t) { return t.hwnd == hwnd; });
}

} // namespace detail

} // namespace win
