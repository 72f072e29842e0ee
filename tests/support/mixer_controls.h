// Faders and level meters with the values the mixer windows give them, for tests and benchmarks.
#pragma once

#include "controls/level_meter.h"
#include "controls/slider.h"

namespace zorvtest {

// Height 163, LumiHeight 5 (40 LEDs), 1 red, 12 orange, ticks every 40 ms, peak held 3000 ms.
inline void SetWindowsMeterValues(controls::TLevelMeter& meter) {
    meter.SetHeight(163);
    meter.SetLumiHeight(5);
    meter.SetNumLumisRed(1);
    meter.SetNumLumisOrange(12);
    meter.SetTimerInterval(40);
    meter.SetLevelMaxHold(3000);
}

// Moves in steps of 6, a knob 18 wide and 26 high, range 31 to 164, at 100.
inline void SetWindowsFaderValues(controls::TSlider& slider) {
    slider.SetMoveRestriction(6);
    slider.SetBtnHeight(26);
    slider.SetBtnWidth(18);
    slider.SetMax(164);
    slider.SetMin(31);
    slider.SetPosition(100);
}

} // namespace zorvtest
