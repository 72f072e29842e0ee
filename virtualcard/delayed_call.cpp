#include "virtualcard/delayed_call.h"

namespace virtualcard {

DelayedCall::DelayedCall(std::chrono::milliseconds delay, std::function<void()> call)
    : delay_(delay), call_(std::move(call)) {}

DelayedCall::~DelayedCall() {
    Stop();
}

void DelayedCall::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable())
        thread_.join();
}

void DelayedCall::Request() {
    std::lock_guard lock(mutex_);
    if (requested_ || stopping_)
        return;
    requested_ = true;
    if (!thread_.joinable())
        thread_ = std::thread([this] { Run(); });
    else if (idle_) // a thread counting down sees the request when its delay is over
        wake_.notify_one();
}

void DelayedCall::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        idle_ = true;
        wake_.wait(lock, [this] { return requested_ || stopping_; });
        idle_ = false;
        // While requests keep coming, one call per delay, the thread waking only to make it; it goes
        // back to sleeping without a deadline after a delay with no request.
        for (;;) {
            if (wake_.wait_for(lock, delay_, [this] { return stopping_; }))
                return;
            if (!requested_)
                break;
            requested_ = false; // a request from here on asks for another call
            lock.unlock();
            call_();
            lock.lock();
        }
    }
}

} // namespace virtualcard
