#include "platform/win/timers.h"

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

#include "platform/win/clock.h"
#include "platform/win/thread_queue.h"
#include "platform/win/timer_hosting.h"

namespace win {

namespace {

// How long the timer thread leaves a due callback to the thread hosting it before running it itself:
// enough that a host waiting for messages always comes first, so the timer thread sleeps. It wakes
// once per grace to see that the host kept up; a host busy elsewhere has its callbacks run this late.
constexpr std::uint64_t kHostGrace = 2000;

struct MmTimer {
    std::uint64_t due;
    UINT period; // 0 for a one-shot timer
    UINT slack;  // how late it may fire to share a wake-up with another timer; 0 under the manual clock
    std::uint64_t fireAt; // due, or the due time of the timer it fires together with
    LPTIMECALLBACK callback;
    DWORD_PTR user;
    DWORD host = 0;                               // the thread that runs it while waiting for messages
    std::weak_ptr<detail::ThreadQueue> hostQueue; // expired once that thread has ended

    bool Hosted() const { return host != 0 && !hostQueue.expired(); }
};

// When a thread should run a timer's callback: the timer thread leaves hosted timers to their host
// for a while; a host runs its own timers on time and no others.
std::uint64_t TimerThreadDeadline(const MmTimer& timer) {
    return timer.fireAt + (timer.Hosted() ? kHostGrace : 0);
}

auto HostDeadline(DWORD thread) {
    return [thread](const MmTimer& timer) { return timer.host == thread ? timer.fireAt : clock::kNever; };
}

// The timer thread and the timers it serves. Created on first use and kept for the life of the
// process (a static object, so the thread is joined at exit).
class TimerService {
    // Few (two for each meter window) and looked at on every tick: kept side by side, in starting order.
    using Timers = std::vector<std::pair<UINT, MmTimer>>;

public:
    TimerService() {
        clock::Subscribe(mutex_, wake_);
        // A host that ends leaves its timers to this thread, which may be sleeping out their grace.
        detail::SetQueueEndObserver([this] {
            std::lock_guard lock(mutex_);
            wake_.NotifyAll();
        });
        thread_ = std::thread([this] { Run(); });
    }

    ~TimerService() {
        detail::SetQueueEndObserver({});
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.NotifyAll();
        thread_.join();
        clock::Unsubscribe(mutex_, wake_);
    }

    UINT Start(UINT delay, UINT resolution, UINT period, LPTIMECALLBACK callback, DWORD_PTR user,
               std::shared_ptr<detail::ThreadQueue> host) {
        std::lock_guard lock(mutex_);
        UINT id = nextId_++;
        if ((id & 0xFFFF) == 0) // callers compare the low 16 bits; keep them non-zero
            id = nextId_++;
        // Under the manual clock the tests move time to exact due times; nothing is costly there.
        std::uint64_t now = clock::Now();
        bool manual = clock::IsManual();
        std::uint64_t due = manual ? now + delay : TimerFirstDue(now, delay, resolution);
        UINT slack = manual ? 0 : std::min(delay, resolution) / 4;
        timers_.emplace_back(
            id, MmTimer{due, period, slack, due, callback, user, host ? host->threadId : 0, host});
        Coalesce();
        wake_.NotifyAll();
        return id;
    }

    bool Kill(UINT id) {
        std::unique_lock lock(mutex_);
        if (std::erase_if(timers_, [id](const auto& entry) { return entry.first == id; }) == 0)
            return false;
        Coalesce();
        // A callback of this timer may be running right now: wait for it, unless it is the caller.
        if (std::this_thread::get_id() != runner_)
            done_.wait(lock, [&] { return running_ != id; });
        return true;
    }

    // Returns once the timer thread has run every callback due at or before now.
    void CatchUp(std::uint64_t now) {
        std::unique_lock lock(mutex_);
        wake_.NotifyAll();
        done_.wait(lock, [&] { return stopping_ || servedUpTo_ >= now; });
    }

    std::uint64_t HostedDue(DWORD thread) {
        std::lock_guard lock(mutex_);
        auto deadline = HostDeadline(thread);
        auto next = Earliest(deadline);
        return next == timers_.end() ? clock::kNever : deadline(next->second);
    }

    void ServeHosted(DWORD thread) {
        std::unique_lock lock(mutex_);
        if (runner_ == std::this_thread::get_id()) // called from one of the callbacks
            return;
        auto deadline = HostDeadline(thread);
        auto next = Earliest(deadline);
        if (next != timers_.end() && deadline(next->second) <= clock::Now())
            FireDue(lock, deadline);
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            servedUpTo_ = FireDue(lock, TimerThreadDeadline);
            done_.notify_all();
            auto next = Earliest(TimerThreadDeadline);
            clock::WaitUntil(wake_, lock,
                             next == timers_.end() ? clock::kNever : TimerThreadDeadline(next->second));
        }
    }

    // Lets a timer fire up to its slack late when a finer timer that wakes the same thread falls due
    // then: the 100 ms peak poll shares a wake-up with a 40 ms meter tick instead of waking the thread
    // once more. The timer's own schedule (due) stays, so it keeps its rate.
    void Coalesce() {
        for (auto& entry : timers_)
            Coalesce(entry.second);
    }

    void Coalesce(MmTimer& timer) {
        std::uint64_t shared = clock::kNever;
        for (const auto& other : timers_)
            if (other.second.host == timer.host && other.second.slack < timer.slack &&
                other.second.due > timer.due && other.second.due <= timer.due + timer.slack)
                shared = std::min(shared, other.second.due);
        timer.fireAt = shared == clock::kNever ? timer.due : shared;
    }

    // After a timer's due time moved: only it and the coarser timers of its host, which may have
    // shared its wake-up, can fire at another time now (a tick fires a hundred times a second).
    void CoalesceAfterMove(const MmTimer& moved) {
        for (auto& entry : timers_)
            if (&entry.second == &moved ||
                (entry.second.host == moved.host && entry.second.slack > moved.slack))
                Coalesce(entry.second);
    }

    template <typename Deadline> Timers::iterator Earliest(const Deadline& deadline) {
        auto best = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it)
            if (best == timers_.end() || deadline(it->second) < deadline(best->second))
                best = it;
        return best;
    }

    // Runs, one after the other, every callback whose deadline has come; one thread at a time, so
    // callbacks never overlap. Returns the time up to which everything was served.
    template <typename Deadline>
    std::uint64_t FireDue(std::unique_lock<std::mutex>& lock, const Deadline& deadline) {
        done_.wait(lock, [&] { return runner_ == std::thread::id(); });
        runner_ = std::this_thread::get_id();
        std::uint64_t now = clock::Now();
        for (auto next = Earliest(deadline); next != timers_.end() && deadline(next->second) <= now;
             next = Earliest(deadline), now = clock::Now())
            Fire(lock, next);
        runner_ = std::thread::id();
        done_.notify_all();
        return now;
    }

    void Fire(std::unique_lock<std::mutex>& lock, Timers::iterator it) {
        UINT id = it->first;
        MmTimer timer = it->second;
        if (timer.period == 0) {
            timers_.erase(it);
            Coalesce();
        } else {
            it->second.due += timer.period; // no drift: a 40 ms timer fires 25 times a second
            CoalesceAfterMove(it->second);
        }
        running_ = id;
        lock.unlock();
        timer.callback(id, 0, timer.user, 0, 0);
        lock.lock();
        running_ = 0;
        done_.notify_all();
    }

    std::mutex mutex_;
    WakeSignal wake_;
    std::condition_variable done_;
    Timers timers_;
    UINT nextId_ = 1;
    UINT running_ = 0;
    std::thread::id runner_; // the thread running callbacks now, if any
    std::uint64_t servedUpTo_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

TimerService& Service() {
    static TimerService service;
    return service;
}

} // namespace

std::uint64_t TimerFirstDue(std::uint64_t now, UINT delay, UINT resolution) {
    std::uint64_t granule = std::min(delay, resolution);
    std::uint64_t due = now + delay;
    return granule ? (due + granule - 1) / granule * granule : due;
}

MMRESULT timeSetEvent(UINT delay, UINT resolution, LPTIMECALLBACK callback, DWORD_PTR user, UINT flags) {
    if (!callback || delay < kTimerPeriodMin || delay > kTimerPeriodMax)
        return 0;
    // A thread with a message queue hosts its timers: it runs their callbacks itself while it waits for
    // messages, so a callback that posts to it costs no hand-off between threads. The manual clock
    // leaves every callback to the timer thread, which AdvanceManualClock waits for.
    std::shared_ptr<detail::ThreadQueue> host = clock::IsManual() ? nullptr : detail::QueueOfCurrentThread();
    return Service().Start(delay, resolution, (flags & TIME_PERIODIC) ? delay : 0, callback, user,
                           std::move(host));
}

MMRESULT timeKillEvent(UINT timerId) {
    return Service().Kill(timerId) ? TIMERR_NOERROR : MMSYSERR_INVALPARAM;
}

MMRESULT timeBeginPeriod(UINT period) {
    return (period < kTimerPeriodMin || period > kTimerPeriodMax) ? TIMERR_NOCANDO : TIMERR_NOERROR;
}

MMRESULT timeEndPeriod(UINT period) {
    return timeBeginPeriod(period);
}

DWORD timeGetTime() {
    return DWORD(clock::Now());
}
DWORD GetTickCount() {
    return DWORD(clock::Now());
}

void Sleep(DWORD ms) {
    if (clock::IsManual()) {
        AdvanceManualClock(ms);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

namespace detail {

std::uint64_t HostedTimersDue(DWORD thread) {
    return Service().HostedDue(thread);
}

void ServeHostedTimers(DWORD thread) {
    Service().ServeHosted(thread);
}

} // namespace detail

void AdvanceManualClock(std::uint64_t ms) {
    if (!clock::IsManual())
        return;
    clock::MoveManualClock(ms);
    Service().CatchUp(clock::Now());
}

} // namespace win
