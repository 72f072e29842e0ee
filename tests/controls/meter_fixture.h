// Level meters for the tests: on a form, with the class's defaults or the mixer windows' values, and
// what their LEDs show.
#pragma once

#include <vector>

#include "controls/level_meter.h"
#include "platform/vcl/application.h"
#include "platform/vcl/form.h"
#include "tests/support/mixer_controls.h"

namespace controlstest {

// Base for meter tests that need a parent window. The form is created with the application as its
// owner, and nothing here deletes it.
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

    controls::TLevelMeter* WindowsMeter() {
        controls::TLevelMeter* meter = DefaultMeter();
        zorvtest::SetWindowsMeterValues(*meter);
        return meter;
    }

    // Collects the indices in ascending order, so the result compares directly with Range.
    static std::vector<int> Lit(const controls::TBarGraph& bar) {
        std::vector<int> lit;
        for (int i = 0; i < bar.NumLumis(); ++i)
            if (bar.Lumi(i)->IsOn())
                lit.push_back(i);
        return lit;
    }

    // Both ends are included: Range(2, 4) gives 2, 3, 4, and a last below first gives an empty
    // list.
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

    // Calls the handler directly with timer id 0, so neither the clock nor the message queue takes
    // part. A new message for each turn keeps anything one call writes into it away from the next.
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
