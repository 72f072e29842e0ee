// The LED level meter: a bar graph on a logarithmic scale whose top LEDs are red and orange. A level
// raises the bar at once; each tick (message 0x401) lets it fall back one LED. The highest LED reached
// stays lit as the peak for LevelMaxHold milliseconds' worth of ticks.
//
// Ticks come from the owning window, which hands its own 0x401 message to Tick, or from the meter's
// own multimedia timer (TimerEnable), whose callback only posts 0x401 to the meter's window.
// Setting a level and ticking switch only the LEDs whose state changes and allocate nothing.
#pragma once

#include <cstdint>

#include "controls/bar_graph.h"
#include "platform/vcl/message.h"

namespace controls {

// The tick message: WM_USER + 1; wParam is the identifier of the timer that sent it.
inline constexpr win::UINT kMeterTick = 0x401;

class TLevelMeter : public TBarGraph {
    VCL_CLASS(TLevelMeter, TBarGraph)

    explicit TLevelMeter(vcl::TComponent* owner);
    ~TLevelMeter() override;

    // The last input level.
    int Level() const { return inputLevel_; }
    // Scaled onto 0 .. 511 by 511 × log10(1 + 25 × level / LevelMax) / log10(26); a level that
    // scales past 511 leaves the bar as it was.
    void SetLevel(int value) override;
    int LevelMax() const override { return meterLevelMax_; }
    void SetLevelMax(int value) override;
    int NumLumisRed() const { return numLumisRed_; }
    void SetNumLumisRed(int value);
    int NumLumisOrange() const { return numLumisOrange_; }
    void SetNumLumisOrange(int value);
    // Starts or stops the own timer while the meter lies on a form; the value is kept either way.
    bool TimerEnable() const { return timerEnable_; }
    void SetTimerEnable(bool value);
    std::uint16_t TimerInterval() const { return timerInterval_; }
    void SetTimerInterval(std::uint16_t value);
    std::uint16_t LevelMaxHold() const { return levelMaxHold_; }
    void SetLevelMaxHold(std::uint16_t value) { levelMaxHold_ = value; }

    // The held peak LED (0: none) and the ticks before it goes out.
    int PeakIndex() const { return peakIndex_; }
    int HoldTicks() const { return holdTicks_; }
    // The own timer's identifier; 0 when none runs.
    win::UINT TimerId() const { return timerId_; }

    // The handler of 0x401. With the own timer on, a tick of another timer is ignored (its result
    // left as it was); any other tick sets the result to 1, drops the bar one LED and counts down
    // the peak hold.
    void Tick(vcl::TMessage& message);

protected:
    void BuildLumis() override;

private:
    void ColourLumis();
    void StartTimer();
    void StopTimer();
    static void TimerCallback(win::UINT timerId, win::UINT msg, win::DWORD_PTR user, win::DWORD_PTR,
                              win::DWORD_PTR);

    // What a tick reads first, next to the bar graph's column that it reads too: a tick finds the
    // meter cold after 40 ms of sleep, and every cache line counts.
    bool timerEnable_ = false;
    int peakIndex_ = 0;
    int holdTicks_ = 0;
    std::uint16_t timerInterval_ = 50;
    std::uint16_t levelMaxHold_ = 2000;
    int inputLevel_ = 0;
    int meterLevelMax_ = 0;
    double scale_ = 0.0;
    double divisor_ = 0.0;
    win::UINT timerId_ = 0;
    int numLumisRed_ = 2;
    int numLumisOrange_ = 10;
};

} // namespace controls
