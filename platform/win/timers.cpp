#include "platform/win/timers.h"

#include <algorithm>
#include <map>
#include <thread>

#include "platform/win/clock.h"

namespace win {

namespace {

struct MmTimer {
    std::uint64_t due;
    UINT period; // 0 for a one-shot timer
    LPTIMECALLBACK callback;
    DWORD_PTR user;
};

// The timer thread and the timers it serves. Created on first use and kept for the life of the
// process (a static object, so the thread is joined at exit).
class TimerService {
public:
    TimerService() {
        clock::Subscribe(mutex_, wake_);
        thread_ = std::thread([this] { Run(); });
    }

    ~TimerService() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        thread_.join();
        clock::Unsubscribe(mutex_, wake_);
    }

    UINT Start(UINT delay, UINT resolution, UINT period, LPTIMECALLBACK callback, DWORD_PTR user) {
        std::lock_guard lock(mutex_);
        UINT id = nextId_++;
        if ((id & 0xFFFF) == 0) // callers compare the low 16 bits; keep them non-zero
            id = nextId_++;
        // Under the manual clock the tests move time to exact due times; nothing is costly there.
        std::uint64_t now = clock::Now();
        std::uint64_t due = clock::IsManual() ? now + delay : TimerFirstDue(now, delay, resolution);
        timers_[id] = MmTimer{due, period, callback, user};
        wake_.notify_all();
        return id;
    }

    bool Kill(UINT id) {
        std::unique_lock lock(mutex_);
        if (timers_.erase(id) == 0)
            return false;
        // A callback of this timer may be running right now: wait for it, unless it is the caller.
        if (std::this_thread::get_id() != thread_.get_id())
            done_.wait(lock, [&] { return running_ != id; });
        return true;
    }

    // Returns once the timer thread has run every callback due at or before now.
    void CatchUp(std::uint64_t now) {
        std::unique_lock lock(mutex_);
        wake_.notify_all();
        done_.wait(lock, [&] { return stopping_ || servedUpTo_ >= now; });
    }

private:
    void Run() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            std::uint64_t now = clock::Now();
            auto next = NextDue();
            if (next != timers_.end() && next->second.due <= now) {
                Fire(lock, next);
                continue;
            }
            servedUpTo_ = now;
            done_.notify_all();
            clock::WaitUntil(wake_, lock, next == timers_.end() ? clock::kNever : next->second.due);
        }
    }

    std::map<UINT, MmTimer>::iterator NextDue() {
        auto best = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it)
            if (best == timers_.end() || it->second.due < best->second.due)
                best = it;
        return best;
    }

    void Fire(std::unique_lock<std::mutex>& lock, std::map<UINT, MmTimer>::iterator it) {
        UINT id = it->first;
        MmTimer timer = it->second;
        if (timer.period == 0)
            timers_.erase(it);
        else
            it->second.due += timer.period; // no drift: a 40 ms timer fires 25 times a second
        running_ = id;
        lock.unlock();
        timer.callback(id, 0, timer.user, 0, 0);
        lock.lock();
        running_ = 0;
        done_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::map<UINT, MmTimer> timers_;
    UINT nextId_ = 1;
    UINT running_ = 0;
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
    return Service().Start(delay, resolution, (flags & TIME_PERIODIC) ? delay : 0, callback, user);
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

void AdvanceManualClock(std::uint64_t ms) {
    if (!clock::IsManual())
        return;
    clock::MoveManualClock(ms);
    Service().CatchUp(clock::Now());
}

} // namespace win
