// The level meter's hot path: a 40-LED meter with the mixer windows' values taking a level and a tick,
// as every 100 ms poll and 40 ms tick do. Counters: heap allocations per iteration (goal: none; counted
// by this binary's own operator new) and LEDs repainted per iteration next to the LEDs whose state
// changed (goal: equal).
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "bench/allocation_counter.h"
#include "controls/led.h"
#include "controls/level_meter.h"
#include "platform/vcl/application.h"
#include "platform/vcl/form.h"
#include "platform/vcl/observers.h"
#include "tests/support/mixer_controls.h"

namespace {

using controls::TLevelMeter;

// Peak readings of a passage of music: loud, quiet, silent, clipping.
constexpr std::array kInputs{31384, 16384, 12000, 3277, 1000, 56, 0, 0, 20000, 32767, 8000, 600};

TLevelMeter* WindowsMeter(vcl::TForm* form) {
    auto* meter = new TLevelMeter(form);
    meter->SetParent(form);
    zorvtest::SetWindowsMeterValues(*meter);
    return meter;
}

void Step(TLevelMeter& meter, int input, vcl::TMessage& tick) {
    meter.SetLevel(input);
    meter.Tick(tick);
}

std::vector<bool> LitOf(const TLevelMeter& meter) {
    std::vector<bool> lit;
    for (int i = 0; i < meter.NumLumis(); ++i)
        lit.push_back(meter.Lumi(i)->IsOn());
    return lit;
}

void BM_MeterLevelAndTick(benchmark::State& state) {
    vcl::TApplication application;
    auto* form = new vcl::TForm(&application);
    TLevelMeter* meter = WindowsMeter(form);
    long touched = 0;
    vcl::SetInvalidationObserver([&touched](const vcl::TControl& control, const vcl::TRect&) {
        if (dynamic_cast<const controls::TLumi*>(&control))
            ++touched;
    });
    vcl::TMessage tick;
    tick.Msg = controls::kMeterTick;

    // One untimed pass over the inputs: the LEDs whose state each level and each tick changed,
    // against those repainted.
    long changed = 0;
    touched = 0;
    auto counted = [&](auto operation) {
        std::vector<bool> before = LitOf(*meter);
        operation();
        std::vector<bool> after = LitOf(*meter);
        for (std::size_t i = 0; i < before.size(); ++i)
            changed += before[i] != after[i];
    };
    for (int input : kInputs) {
        counted([&] { meter->SetLevel(input); });
        counted([&] { meter->Tick(tick); });
    }
    long touchedInPass = touched;

    touched = 0;
    long allocationsBefore = zorvbench::Allocations();
    std::size_t next = 0;
    for (auto _ : state) {
        Step(*meter, kInputs[next], tick);
        next = (next + 1) % kInputs.size();
    }
    long allocationsDuring = zorvbench::Allocations() - allocationsBefore;
    vcl::SetInvalidationObserver(nullptr);

    double iterations = double(state.iterations());
    state.counters["allocations_per_step"] = double(allocationsDuring) / iterations;
    state.counters["leds_repainted_per_step"] = double(touched) / iterations;
    state.counters["leds_repainted_in_pass"] = double(touchedInPass);
    state.counters["leds_changed_in_pass"] = double(changed);
}
BENCHMARK(BM_MeterLevelAndTick);

} // namespace
