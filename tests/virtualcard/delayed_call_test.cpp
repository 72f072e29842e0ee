#include "virtualcard/delayed_call.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <thread>

namespace {

using namespace std::chrono_literals;
using virtualcard::DelayedCall;

bool WaitFor(const std::function<bool()>& done) {
    for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
        if (done())
            return true;
        std::this_thread::sleep_for(5ms);
    }
    return done();
}

// A stream of requests is served while it lasts and up to its last request; a request after the
// thread has gone back to sleep wakes it again.
TEST(DelayedCall, EveryRequestIsFollowedByACall) {
    std::atomic<int> made{0};
    std::atomic<int> served{0}; // requests made before the latest call began
    std::atomic<int> calls{0};
    DelayedCall call(20ms, [&] {
        served = made.load();
        ++calls;
    });
    for (int i = 0; i < 30; ++i) {
        ++made;
        call.Request();
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_GE(calls, 2) << "served while the stream lasts, not only after it";
    EXPECT_TRUE(WaitFor([&] { return served == 30; }));

    std::this_thread::sleep_for(100ms); // long past a delay without requests: asleep
    int before = calls;
    ++made;
    call.Request();
    EXPECT_TRUE(WaitFor([&] { return served == 31; }));
    EXPECT_EQ(calls, before + 1);
}

} // namespace
