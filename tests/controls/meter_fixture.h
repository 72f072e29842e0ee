// Level meters for the tests: on a form, with the class's defaults or the mixer windows' values, and
// what their LEDs show.
#pragma once

#include <vector>

#include "controls/level_meter.h"
#include "platform/vcl/application.h"
#include "platform/vcl/form.h"

namespace controlstest {

class MeterFixture {
protected:
    MeterFixture() {
        form = new vcl::TForm(&application);
        form->SetBounds(0, 0, 200, 300);
    }

    controls::TLevelMeter* DefaultMeter() {
        auto* meter = new controls::TLevelMeter(form);
        meter->SetParent(form);
        return meter;
    }

    // Height 163, LumiHeight 5 (40 LEDs), 1 red, 12 orange, ticks every 40 ms, peak held 3000 ms.
    controls::TLevelMeter* WindowsMeter() {
        controls::TLevelMeter* meter = DefaultMeter();
        meter->SetHeight(163);
        meter->SetLumiHeight(5);
        meter->SetNumLumisRed(1);
        meter->SetNumLumisOrange(12);
        meter->SetTimerInterval(40);
        meter->SetLevelMaxHold(3000);
        return meter;
    }

    static std::vector<int> Lit(const controls::TBarGraph& bar) {
        std::vector<int> lit;
        for (int i = 0; i < bar.NumLumis(); ++i)
            if (bar.Lumi(i)->IsOn())
                lit.push_back(i);
        return lit;
    }

    static std::vector<int> Range(int first, int last) {
        std::vector<int> range;
        for (int i = first; i <= last; ++i)
            range.push_back(i);
        return range;
    }

    static vcl::TMessage TickMessage(win::WPARAM timerId = 0) {
        vcl::TMessage message;
        message.Msg = controls::kMeterTick;
        message.WParam = timerId;
        return message;
    }

    static void Tick(controls::TLevelMeter& meter, int times = 1) {
        for (int i = 0; i < times; ++i) {
            vcl::TMessage message = TickMessage();
            meter.Tick(message);
        }
    }

    vcl::TApplication application;
    vcl::TForm* form = nullptr;
};

} // namespace controlstest
