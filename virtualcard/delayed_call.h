// A thread that runs a function once, a fixed delay after the first of any number of requests, and
// sleeps without waking while nothing is requested. The thread starts with the first request. Requests
// made while it counts down wake nothing: a steady stream of them costs one wake-up per delay.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace virtualcard {

class DelayedCall {
public:
    DelayedCall(std::chrono::milliseconds delay, std::function<void()> call);
    ~DelayedCall(); // stops
    DelayedCall(const DelayedCall&) = delete;
    DelayedCall& operator=(const DelayedCall&) = delete;

    void Request();
    // Ends the thread, waiting for a call under way; a pending call is dropped (the owner finishes its
    // own work). Later requests are ignored.
    void Stop();

private:
    void Run();

    const std::chrono::milliseconds delay_;
    const std::function<void()> call_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool idle_ = false; // waiting for a request, not counting down
    bool stopping_ = false;
    std::thread thread_;
};

} // namespace virtualcard
