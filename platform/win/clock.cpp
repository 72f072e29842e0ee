#include "platform/win/clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace win::clock {

namespace {

using Steady = std::chrono::steady_clock;

bool ManualFromEnvironment() {
    const char* mode = std::getenv("ZORV_CLOCK");
    return mode && std::strcmp(mode, "manual") == 0;
}

std::atomic<bool>& ManualFlag() {
    static std::atomic<bool> manual{ManualFromEnvironment()};
    return manual;
}

std::atomic<std::uint64_t> manualNow{0};

struct Subscriber {
    std::mutex* m;
    WakeSignal* signal;
};

// Never destroyed: queues that live until exit unsubscribe from static destructors.
std::mutex& SubscribersMutex() {
    static auto* m = new std::mutex;
    return *m;
}

std::vector<Subscriber>& Subscribers() {
    static auto* list = new std::vector<Subscriber>;
    return *list;
}

} // namespace

std::uint64_t RealNow() {
    return std::uint64_t(
        std::chrono::duration_cast<std::chrono::milliseconds>(Steady::now().time_since_epoch()).count());
}

bool IsManual() {
    return ManualFlag().load(std::memory_order_relaxed);
}

std::uint64_t Now() {
    return IsManual() ? manualNow.load() : RealNow();
}

void WaitUntil(WakeSignal& signal, std::unique_lock<std::mutex>& lock, std::uint64_t deadline) {
    if (deadline != kNever && Now() >= deadline)
        return;
    // The real clock is the steady clock in milliseconds since its epoch, as the signal takes it.
    signal.Wait(lock, IsManual() ? kNever : deadline);
}

void Subscribe(std::mutex& m, WakeSignal& signal) {
    std::lock_guard lock(SubscribersMutex());
    Subscribers().push_back({&m, &signal});
}

void Unsubscribe(std::mutex& m, WakeSignal& signal) {
    std::lock_guard lock(SubscribersMutex());
    auto& list = Subscribers();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Subscriber& s) { return s.m == &m && s.signal == &signal; }),
               list.end());
}

void MoveManualClock(std::uint64_t ms) {
    if (!IsManual())
        return;
    manualNow.fetch_add(ms);
    std::lock_guard lock(SubscribersMutex());
    for (const Subscriber& s : Subscribers()) {
        // Taking the waiter's mutex closes the gap between its deadline check and its wait.
        std::lock_guard waiter(*s.m);
        s.signal->NotifyAll();
    }
}

void UseManualClockForTesting(bool manual) {
    ManualFlag().store(manual);
}

} // namespace win::clock
