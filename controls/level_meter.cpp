#include "controls/level_meter.h"

#include "controls/log_scale.h"
#include "controls/rounding.h"
#include "platform/vcl/class_publisher.h"
#include "platform/vcl/custom_form.h"
#include "platform/win/messages.h"
#include "platform/win/timers.h"

namespace controls {

namespace {

constexpr vcl::TColor kRed = vcl::TColor(0x0000FF);
constexpr vcl::TColor kOrange = vcl::TColor(0x0080FF);
constexpr vcl::TColor kGreen = vcl::TColor(0x00FF00);
// The bar graph's own full scale in a level meter: the top of the logarithmic scale.
constexpr int kScaledMax = 511;

} // namespace

// Defaults: NumLumisRed 2, NumLumisOrange 10, TimerEnable false, TimerInterval 50, Level 0,
// LevelMax 32767, LevelMaxHold 2000.
VCL_PUBLISH(TLevelMeter) {
    p.Property("NumLumisRed", &TLevelMeter::NumLumisRed, &TLevelMeter::SetNumLumisRed);
    p.Property("NumLumisOrange", &TLevelMeter::NumLumisOrange, &TLevelMeter::SetNumLumisOrange);
    p.Property("TimerEnable", &TLevelMeter::TimerEnable, &TLevelMeter::SetTimerEnable);
    p.Property("TimerInterval", &TLevelMeter::TimerInterval, &TLevelMeter::SetTimerInterval);
    p.Property("Level", &TLevelMeter::Level, &TLevelMeter::SetLevel);
    p.Property("LevelMax", &TLevelMeter::LevelMax, &TLevelMeter::SetLevelMax);
    p.Property("LevelMaxHold", &TLevelMeter::LevelMaxHold, &TLevelMeter::SetLevelMaxHold);
}

TLevelMeter::TLevelMeter(vcl::TComponent* owner) : TBarGraph(owner) {
    // The bar graph's constructor built the column before this class's part existed.
    ColourLumis();
    TBarGraph::SetLevelMax(kScaledMax);
    SetLevelMax(32767);
    scale_ = kScaledMax / LogToBase(10, 26);
    timerInterval_ = 50;
    levelMaxHold_ = 2000;
    RegisterMessageHandler(kMeterTick, &TLevelMeter::Tick);
}

// The timer goes with the meter even when the meter has already left its form.
TLevelMeter::~TLevelMeter() {
    timerEnable_ = false;
    StopTimer();
}

void TLevelMeter::SetLevelMax(int value) {
    meterLevelMax_ = value;
    divisor_ = value / 25.0;
}

void TLevelMeter::SetLevel(int value) {
    inputLevel_ = value;
    if (value > 0)
        value = Round(LogToBase(10, value / divisor_ + 1.0) * scale_);
    TBarGraph::SetLevel(value);
    if (topLit_ >= peakIndex_) {
        peakIndex_ = topLit_;
        // An interval of 0 would divide by zero; such a meter holds its peak as if ticked every
        // millisecond.
        holdTicks_ = levelMaxHold_ / (timerInterval_ == 0 ? 1 : timerInterval_);
    }
}

void TLevelMeter::SetNumLumisRed(int value) {
    numLumisRed_ = value;
    ColourLumis();
}

void TLevelMeter::SetNumLumisOrange(int value) {
    numLumisOrange_ = value;
    ColourLumis();
}

void TLevelMeter::BuildLumis() {
    TBarGraph::BuildLumis();
    ColourLumis();
}

// From the top down: red, orange, then green to the bottom. Only the on colour changes, so a lit LED
// keeps its old colour until it goes dark and on again.
void TLevelMeter::ColourLumis() {
    int index = numLumis_ - 1;
    auto colour = [&](vcl::TColor color) {
        if (TLumi* lumi = Lumi(index))
            lumi->SetColorOn(color);
        --index;
    };
    for (int i = 0; i < numLumisRed_ && index >= 0; ++i)
        colour(kRed);
    for (int i = 0; i < numLumisOrange_ && index >= 0; ++i)
        colour(kOrange);
    while (index >= 0)
        colour(kGreen);
}

void TLevelMeter::SetTimerEnable(bool value) {
    if (ParentForm()) {
        if (value)
            StartTimer();
        else
            StopTimer();
    }
    timerEnable_ = value;
}

void TLevelMeter::SetTimerInterval(std::uint16_t value) {
    timerInterval_ = value;
    if (timerEnable_) {
        SetTimerEnable(false);
        SetTimerEnable(true);
    }
}

void TLevelMeter::StartTimer() {
    if (timerId_ != 0)
        return;
    timerId_ = win::timeSetEvent(timerInterval_, timerInterval_, &TLevelMeter::TimerCallback,
                                 win::DWORD_PTR(Handle().value), win::TIME_PERIODIC);
}

void TLevelMeter::StopTimer() {
    if (timerId_ == 0)
        return;
    win::timeKillEvent(timerId_);
    timerId_ = 0;
}

// On the multimedia timer's thread: touches nothing of the meter, only posts the tick.
void TLevelMeter::TimerCallback(win::UINT timerId, win::UINT, win::DWORD_PTR user, win::DWORD_PTR,
                                win::DWORD_PTR) {
    win::PostMessageA(win::HWND(win::DWORD(user)), kMeterTick, timerId, 0);
}

void TLevelMeter::Tick(vcl::TMessage& message) {
    // Identifiers compare by their low 16 bits, as the message's wParam carried them.
    if (timerEnable_ && win::WORD(message.WParam) != win::WORD(timerId_))
        return;
    message.Result = 1;
    if (topLit_ > 0) {
        // The peak LED at the top stays lit; the one below it goes dark.
        bool peakOnTop = peakIndex_ != 0 && peakIndex_ <= topLit_;
        SwitchLumi(peakOnTop ? topLit_ - 1 : topLit_, false);
        --topLit_;
    } else {
        SwitchLumi(0, false);
    }
    if (holdTicks_ > 0 && --holdTicks_ == 0) {
        SwitchLumi(peakIndex_, false);
        peakIndex_ = 0;
    }
}

} // namespace controls
