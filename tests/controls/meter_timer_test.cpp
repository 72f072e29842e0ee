// The meter's own multimedia timer, on the manual clock.
#include <gtest/gtest.h>

#include "platform/win/clock.h"
#include "platform/win/messages.h"
#include "platform/win/timers.h"
#include "tests/controls/meter_fixture.h"

using controls::TLevelMeter;

namespace {

class MeterTimer : public ::testing::Test, protected controlstest::MeterFixture {
protected:
    // Runs once, before the suite's first test, so the manual clock is in force before a meter
    // starts its timer.
    static void SetUpTestSuite() { win::clock::UseManualClockForTesting(true); }

    // Lets the clock run for ms and handles the ticks it posted.
    void Advance(std::uint64_t ms) {
        win::AdvanceManualClock(ms);
        application.ProcessMessages();
    }
};

// The period is 40 ms: nothing falls at 39, one LED at 40, and two more by 120, which makes three
// in all.
TEST_F(MeterTimer, TicksEveryIntervalThroughTheMetersWindow) {
    TLevelMeter* meter = WindowsMeter();
    meter->SetLevel(16384);
    int top = meter->TopLit();
    meter->SetTimerEnable(true);
    Advance(39);
    EXPECT_EQ(meter->TopLit(), top);
    Advance(1);
    EXPECT_EQ(meter->TopLit(), top - 1);
    Advance(80);
    EXPECT_EQ(meter->TopLit(), top - 3);
}

TEST_F(MeterTimer, StopsWhenDisabledAndWhenFreed) {
    TLevelMeter* meter = WindowsMeter();
    meter->SetLevel(16384);
    int top = meter->TopLit();
    meter->SetTimerEnable(true);
    meter->SetTimerEnable(false);
    Advance(200);
    EXPECT_EQ(meter->TopLit(), top);
    meter->SetTimerEnable(true);
    // The timer is still running here, so the meter has to stop it while being destroyed. At 40 ms
    // a tick, the 200 ms that follow would hold five.
    delete meter;
    Advance(200); // nothing may reach the freed meter
}

TEST_F(MeterTimer, ATickOfTheWindowsTimerIsIgnoredWhileTheOwnTimerRuns) {
    TLevelMeter* meter = WindowsMeter();
    meter->SetLevel(16384);
    int top = meter->TopLit();
    meter->SetTimerEnable(true);
    // The id differs from the running timer's, so the handler must compare WParam before it lets
    // the level fall. The clock stands still, so no tick of the meter's own interferes.
    win::PostMessageA(meter->Handle(), controls::kMeterTick, meter->TimerId() + 16, 0);
    application.ProcessMessages();
    EXPECT_EQ(meter->TopLit(), top);
}

} // namespace
