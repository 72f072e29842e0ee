/*
 * Checks that TTimer raises OnTimer once its interval has passed, and no more after it is
 * disabled. Time moves only through MoveManualClock, and the tick arrives when ProcessMessages
 * runs after that, so each step needs both calls in this order.
 */
#include <gtest/gtest.h>

#include "platform/vcl/application.h"
#include "platform/vcl/timer.h"
#include "platform/win/clock.h"
#include "tests/vcl/control_fixture.h"

using namespace vcl;

namespace {

// This test program runs on the manual clock.
const bool manual = (win::clock::UseManualClockForTesting(true), true);

} // namespace

TEST(Timer, OnTimerFiresInTheMessageLoopWhileEnabled) {
    ASSERT_TRUE(manual);
    TApplication application;
    auto* timer = new TTimer(&application);
    timer->SetInterval(100);
    vcltest::EventCounter ticks;
    timer->SetOnTimer(ticks.Handler());
    EXPECT_TRUE(timer->Running());

    win::clock::MoveManualClock(99);
    application.ProcessMessages();
    EXPECT_EQ(ticks.count, 0);
    // 99 + 1 reaches the interval of 100 exactly.
    win::clock::MoveManualClock(1);
    application.ProcessMessages();
    EXPECT_EQ(ticks.count, 1);

    timer->SetEnabled(false);
    // Long enough for five ticks if the timer were still running.
    win::clock::MoveManualClock(500);
    application.ProcessMessages();
    EXPECT_EQ(ticks.count, 1);
    EXPECT_FALSE(timer->Running());
}
