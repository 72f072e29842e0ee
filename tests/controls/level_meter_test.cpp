/*
 * Tests the column of LEDs, its colours, the mapping from input to LED, and the fall of the bar
 * under a held peak. Most tests create a meter through the fixture, set a level and then deliver
 * ticks by hand, so no test waits for a real timer. A rising level lights LEDs at once, whereas
 * only ticks darken them. LEDs are numbered from 0 at the bottom.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "controls/bar_graph.h"
#include "controls/level_meter.h"
#include "controls/led.h"
#include "platform/vcl/observers.h"
#include "tests/controls/meter_fixture.h"
#include "tests/controls/recording_canvas.h"

using namespace vcl;
using namespace controls;
using controlstest::MeterFixture;

namespace {

// TColor keeps red in the lowest byte, so 0x0000FF is red and 0x0080FF is full red with half
// green.
constexpr TColor kRed = TColor(0x0000FF);
constexpr TColor kOrange = TColor(0x0080FF);
constexpr TColor kGreen = TColor(0x00FF00);

class LevelMeter : public ::testing::Test, protected MeterFixture {
protected:
    // The smallest input that brings a fresh meter with the windows' values up to LED led.
    int InputReaching(int led) {
        // Halves the range of inputs until one is left, which needs TopLit never to fall as the
        // input grows. For LED 1 it ends at 56, as 55 still gives 0. An LED out of reach would
        // give 32767, which the checks in MeterAt then expose.
        int low = 0, high = 32767;
        while (low < high) {
            int middle = (low + high) / 2;
            // Each trial needs a fresh meter: a lower level does not bring the bar down, so a used
            // one would still show the highest trial.
            TLevelMeter* probe = WindowsMeter();
            probe->SetLevel(middle);
            bool reaches = probe->TopLit() >= led;
            delete probe;
            (reaches ? high : low) = reaches ? middle : middle + 1;
        }
        return low;
    }

    // A windows meter whose bar and peak stand at LED led.
    TLevelMeter* MeterAt(int led) {
        int input = InputReaching(led);
        TLevelMeter* meter = WindowsMeter();
        meter->SetLevel(input);
        EXPECT_EQ(meter->TopLit(), led);
        EXPECT_EQ(meter->PeakIndex(), led);
        return meter;
    }
};

enum class Column { BarGraphDefaults, MeterDefaults, WindowsValues };

// The expected number of LEDs and the Top of the lowest and of the highest one.
struct ColumnCase {
    Column column;
    int lumis;
    int bottomTop;
    int topTop;
};

class LedColumn : public LevelMeter, public ::testing::WithParamInterface<ColumnCase> {
protected:
    TBarGraph* Make() {
        switch (GetParam().column) {
        case Column::BarGraphDefaults:
            return new TBarGraph(form);
        case Column::MeterDefaults:
            return DefaultMeter();
        case Column::WindowsValues:
            // Leaves the switch for the return below it, so that every path returns a meter.
            break;
        }
        return WindowsMeter();
    }
};

TEST_P(LedColumn, FillsTheHeight) {
    TBarGraph* bar = Make();
    ASSERT_EQ(bar->NumLumis(), GetParam().lumis);
    ASSERT_EQ(bar->ControlCount(), GetParam().lumis);
    EXPECT_EQ(bar->Lumi(0)->Top(), GetParam().bottomTop);
    EXPECT_EQ(bar->Lumi(bar->NumLumis() - 1)->Top(), GetParam().topTop);
    for (int i = 0; i < bar->NumLumis(); ++i) {
        EXPECT_EQ(bar->Controls(i), bar->Lumi(i)) << "the LEDs are the children, bottom first";
        EXPECT_EQ(bar->Lumi(i)->Left(), 1);
        EXPECT_EQ(bar->Lumi(i)->Width(), bar->Width() - 3);
        EXPECT_EQ(bar->Lumi(i)->Height(), bar->LumiHeight());
    }
}

// The positions give the spacing: 156 down to 1 over 31 steps is 5 pixels, and 156 down to 0 over
// 39 steps is 4.
INSTANTIATE_TEST_SUITE_P(Meters, LedColumn,
                         ::testing::Values(ColumnCase{Column::BarGraphDefaults, 32, 156, 1},
                                           ColumnCase{Column::MeterDefaults, 32, 156, 1},
                                           ColumnCase{Column::WindowsValues, 40, 156, 0}));

struct ColourCase {
    const char* name;
    bool windows;
    int red;
    int orange;
};

class LedColours : public LevelMeter, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(LedColours, RedAndOrangeFromTheTopGreenBelow) {
    TLevelMeter* meter = GetParam().windows ? WindowsMeter() : DefaultMeter();
    int top = meter->NumLumis() - 1;
    for (int i = top; i >= 0; --i) {
        // Counted from the top: with 40 LEDs, 1 red and 12 orange, LED 39 is red, 38 to 27 are
        // orange and the rest green.
        int fromTop = top - i;
        TColor expected = fromTop < GetParam().red                       ? kRed
                          : fromTop < GetParam().red + GetParam().orange ? kOrange
                                                                         : kGreen;
        EXPECT_EQ(meter->Lumi(i)->ColorOn(), expected) << "LED " << i;
        // ColorOn is the colour for the lit state, while the brush holds the current one, which is
        // grey until a level is set.
        EXPECT_EQ(meter->Lumi(i)->Brush()->Color(), TColor(0x808080)) << "dark";
    }
}

INSTANTIATE_TEST_SUITE_P(Meters, LedColours,
                         ::testing::Values(ColourCase{"Defaults", false, 2, 10},
                                           ColourCase{"Windows", true, 1, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MappingCase {
    int input;
    int topLed;
};

class LogarithmicScale : public LevelMeter, public ::testing::WithParamInterface<MappingCase> {};

TEST_P(LogarithmicScale, LightsFromTheBottomToTheInputsLed) {
    TLevelMeter* meter = WindowsMeter();
    meter->SetLevel(GetParam().input);
    EXPECT_EQ(meter->Level(), GetParam().input);
    EXPECT_EQ(meter->TopLit(), GetParam().topLed);
    // A top LED of 0 means that nothing is lit: input 55 leaves the column dark, while 56 lights
    // LEDs 0 and 1 together.
    EXPECT_EQ(Lit(*meter), GetParam().topLed == 0 ? std::vector<int>{} : Range(0, GetParam().topLed));
}

INSTANTIATE_TEST_SUITE_P(WindowsMeter, LogarithmicScale,
                         ::testing::Values(MappingCase{0, 0}, MappingCase{55, 0}, MappingCase{56, 1},
                                           MappingCase{1000, 7}, MappingCase{3277, 15},
                                           MappingCase{16384, 31}, MappingCase{31384, 39},
                                           MappingCase{32767, 39}),
                         [](const auto& info) { return "Input" + std::to_string(info.param.input); });

TEST_F(LevelMeter, TheFirstInputAboveFullScaleThatScalesPast511IsIgnored) {
    TLevelMeter* accepted = DefaultMeter();
    accepted->SetLevel(32875);
    EXPECT_EQ(accepted->TopLit(), accepted->NumLumis() - 1);
    // The meter's own Level returns the raw input, so the scaled level, here at its limit of 511,
    // has to be read through the base class.
    EXPECT_EQ(accepted->TBarGraph::Level(), 511);

    TLevelMeter* ignored = DefaultMeter();
    ignored->SetLevel(32876);
    EXPECT_EQ(ignored->Level(), 32876) << "the input is kept";
    EXPECT_EQ(ignored->TBarGraph::Level(), 0) << "the bar's level is not";
    EXPECT_TRUE(Lit(*ignored).empty());
}

TEST_F(LevelMeter, ALowerLevelChangesNoLed) {
    TLevelMeter* meter = WindowsMeter();
    meter->SetLevel(16384);
    meter->SetLevel(1000);
    EXPECT_EQ(Lit(*meter), Range(0, 31));
}

TEST_F(LevelMeter, TheBarFallsOneLedPerTickBelowTheHeldPeak) {
    TLevelMeter* meter = MeterAt(10);
    // The expected LEDs from the bottom to top, plus the held peak at 10. The peak goes last
    // because Lit lists the LEDs in rising order.
    auto withPeak = [&](int top) {
        std::vector<int> lit = Range(0, top);
        lit.push_back(10);
        return lit;
    };
    Tick(*meter);
    EXPECT_EQ(Lit(*meter), withPeak(8));
    Tick(*meter);
    EXPECT_EQ(Lit(*meter), withPeak(8)) << "the second tick darkens the same LED again";
    Tick(*meter);
    EXPECT_EQ(Lit(*meter), withPeak(7));
}

TEST_F(LevelMeter, ThePeakGoesOutOnThe75thTick) {
    TLevelMeter* meter = MeterAt(20);
    // The hold of 3000 divided by the interval of 40 gives 75 ticks.
    ASSERT_EQ(meter->HoldTicks(), 3000 / 40);
    Tick(*meter, 74);
    EXPECT_TRUE(meter->Lumi(20)->IsOn());
    EXPECT_EQ(meter->PeakIndex(), 20);
    Tick(*meter);
    EXPECT_FALSE(meter->Lumi(20)->IsOn());
    EXPECT_EQ(meter->PeakIndex(), 0);
    EXPECT_TRUE(Lit(*meter).empty());
}

TEST_F(LevelMeter, ReachingThePeakAgainRestartsTheHold) {
    TLevelMeter* meter = MeterAt(20);
    int input = meter->Level();
    // The two runs make 124 ticks. Without a new hold, the peak would go out 25 ticks into the
    // second run.
    Tick(*meter, 50);
    meter->SetLevel(input);
    EXPECT_EQ(meter->HoldTicks(), 75);
    Tick(*meter, 74);
    EXPECT_TRUE(meter->Lumi(20)->IsOn());
}

TEST_F(LevelMeter, WithoutItsOwnTimerAnyTickIsTaken) {
    TLevelMeter* meter = MeterAt(5);
    // An id that belongs to no timer of this meter, which has none running.
    TMessage message = TickMessage(0x1234);
    meter->Tick(message);
    EXPECT_EQ(message.Result, 1);
    EXPECT_EQ(meter->TopLit(), 4);
}

TEST_F(LevelMeter, TheOwnTimerTakesOnlyItsOwnTicks) {
    TLevelMeter* meter = MeterAt(5);
    meter->SetTimerEnable(true);
    ASSERT_NE(meter->TimerId(), 0u);
    TMessage foreign = TickMessage(meter->TimerId() + 16);
    // A value that the meter does not write itself, so a changed Result would show that the
    // foreign tick was handled.
    foreign.Result = 7;
    meter->Tick(foreign);
    EXPECT_EQ(foreign.Result, 7) << "left as it was";
    EXPECT_EQ(meter->TopLit(), 5);
    TMessage own = TickMessage(meter->TimerId());
    meter->Tick(own);
    EXPECT_EQ(own.Result, 1);
    EXPECT_EQ(meter->TopLit(), 4);
}

TEST_F(LevelMeter, TheTickMessageReachesTheMeterThroughItsWindow) {
    TLevelMeter* meter = MeterAt(5);
    // Perform returns the Result of the message, so 1 means that the tick was taken.
    EXPECT_EQ(meter->Perform(kMeterTick, 0, 0), 1);
    EXPECT_EQ(meter->TopLit(), 4);
}

TEST_F(LevelMeter, TimerEnableWithoutAFormStoresTheValueOnly) {
    auto* meter = new TLevelMeter(form);
    meter->SetTimerEnable(true);
    EXPECT_TRUE(meter->TimerEnable());
    EXPECT_EQ(meter->TimerId(), 0u);
    meter->SetParent(form);
    // The value is already true here, so the setter must not return early on an equal value: this
    // call is the one that has to start the timer.
    meter->SetTimerEnable(true);
    EXPECT_NE(meter->TimerId(), 0u);
    meter->SetTimerEnable(false);
    EXPECT_EQ(meter->TimerId(), 0u);
}

TEST_F(LevelMeter, ANewIntervalRestartsTheTimer) {
    TLevelMeter* meter = DefaultMeter();
    meter->SetTimerEnable(true);
    win::UINT first = meter->TimerId();
    meter->SetTimerInterval(40);
    EXPECT_NE(meter->TimerId(), 0u);
    // A different id shows that the old timer was replaced and not merely kept.
    EXPECT_NE(meter->TimerId(), first);
}

// An interval of 0 would divide by zero: the hold counts as if the interval were 1.
TEST_F(LevelMeter, AZeroIntervalHoldsThePeakWithoutFailing) {
    TLevelMeter* meter = WindowsMeter();
    // The interval has to be set before the level, because reaching a peak is what loads the hold:
    // 3000 / 1 gives 3000.
    meter->SetTimerInterval(0);
    meter->SetLevel(16384);
    EXPECT_EQ(meter->HoldTicks(), 3000);
}

TEST_F(LevelMeter, ANewRedCountRecoloursLitLedsOnlyAfterTheyGoDark) {
    TLevelMeter* meter = WindowsMeter();
    meter->SetLevel(32767);
    ASSERT_EQ(meter->Lumi(38)->Brush()->Color(), kOrange);
    // Three red LEDs are 39, 38 and 37, so LED 38 changes from orange to red while it is lit.
    meter->SetNumLumisRed(3);
    EXPECT_EQ(meter->Lumi(38)->ColorOn(), kRed);
    EXPECT_EQ(meter->Lumi(38)->Brush()->Color(), kOrange) << "still lit in its old colour";
    // LED 39 is held as the peak, so the bar darkens LED 38 below it, and the next rise lights it
    // again in the new colour.
    Tick(*meter, 2);
    ASSERT_FALSE(meter->Lumi(38)->IsOn());
    meter->SetLevel(32767);
    EXPECT_EQ(meter->Lumi(38)->Brush()->Color(), kRed);
}

// Only LEDs whose state changes repaint.
TEST_F(LevelMeter, LevelsAndTicksTouchOnlyTheLedsThatChange) {
    TLevelMeter* meter = WindowsMeter();
    int touched = 0;
    SetInvalidationObserver([&](const TControl& control, const TRect&) {
        if (Is<TLumi>(&control))
            ++touched;
    });
    // Runs a step and compares the repaints with the LEDs whose state differs before and after it.
    // An LED is listed once or not at all, so each difference adds 1. The rise to 3277 lights LEDs
    // 0 to 15 and must cause 16 repaints; the lower level must cause none.
    auto expectTouched = [&](const std::function<void()>& step, const char* what) {
        std::vector<int> before = Lit(*meter);
        touched = 0;
        step();
        std::vector<int> after = Lit(*meter);
        int changed = 0;
        for (int i = 0; i < meter->NumLumis(); ++i)
            changed +=
                std::count(before.begin(), before.end(), i) != std::count(after.begin(), after.end(), i);
        EXPECT_EQ(touched, changed) << what;
    };
    expectTouched([&] { meter->SetLevel(3277); }, "rise");
    expectTouched([&] { meter->SetLevel(16384); }, "rise further");
    expectTouched([&] { meter->SetLevel(1000); }, "lower level");
    // Eighty ticks go past the hold of 75, so the moment when the peak goes out is covered too.
    for (int i = 0; i < 80; ++i)
        expectTouched([&] { Tick(*meter); }, "tick");
    // The observer refers to local variables of this test and must be removed before they go.
    SetInvalidationObserver(nullptr);
}

TEST_F(LevelMeter, TheBarGraphsOnLightsEverythingAndOffDarkensNothing) {
    auto* bar = new TBarGraph(form);
    bar->SetParent(form);
    bar->SetOn(true);
    EXPECT_EQ(Lit(*bar), Range(0, bar->NumLumis() - 1));
    // Switching off clears only the flag that IsOn returns; the LEDs stay lit.
    bar->SetOn(false);
    EXPECT_EQ(Lit(*bar), Range(0, bar->NumLumis() - 1));
    EXPECT_FALSE(bar->IsOn());
}

TEST_F(LevelMeter, ALedIsAFramedRectangleInItsStateColour) {
    TLumi lumi(nullptr);
    lumi.SetColorOn(kRed);
    controlstest::TRecordingCanvas canvas;
    lumi.Paint(canvas);
    // Painted dark, lit and dark again, to show that the grey comes back after the LED has been
    // on.
    lumi.SetOn(true);
    lumi.Paint(canvas);
    lumi.SetOn(false);
    lumi.Paint(canvas);
    ASSERT_EQ(canvas.boxes.size(), 3u);
    EXPECT_EQ(canvas.boxes[0].brush, TColor(0x808080));
    EXPECT_EQ(canvas.boxes[1].brush, kRed);
    EXPECT_EQ(canvas.boxes[2].brush, TColor(0x808080));
    for (const auto& box : canvas.boxes) {
        EXPECT_EQ(box.pen, clBlack);
        EXPECT_EQ(box.rect, (TRect{0, 0, 16, 6}));
    }
}

TEST_F(LevelMeter, AGrownMeterBuildsItsColumnAnew) {
    TLevelMeter* meter = DefaultMeter();
    meter->SetHeight(244);
    // 244 / 5 is 48 LEDs. At a height of 246 the same division would give 49, so the 48 expected
    // further down shows that the column was kept.
    EXPECT_EQ(meter->NumLumis(), 244 / 5);
    EXPECT_EQ(meter->Lumi(meter->NumLumis() - 1)->ColorOn(), kRed);
    meter->SetHeight(246);
    EXPECT_EQ(meter->NumLumis(), 244 / 5) << "still fits: the LEDs only move";
    EXPECT_EQ(meter->Lumi(0)->Top(), 246 - 6 - 2);
}

} // namespace
