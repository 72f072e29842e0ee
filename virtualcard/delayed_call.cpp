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
    wake_.notify_one();
}

void DelayedCall::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return requested_ || stopping_; });
        if (wake_.wait_for(lock, delay_, [this] { return stopping_; }))
            return;
        requested_ = false; // a request from here on asks for another call
        lock.unlock();
        call_();
        lock.lock();
    }
}

} // namespace virtualcard
