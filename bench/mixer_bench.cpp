// The mixer windows with four virtual cards, in this process. The analog inputs window: opening it
// (create and show until idle; goal: median at most 15 ms), and one peak poll plus one decay tick
// (goal: no heap allocation by the window, and only the LEDs whose state changed repainted). The
// output windows: a source switch of one card, from the click to idle with the meters running (goal:
// median at most 5 ms), and the once-a-second refresh of both windows when nothing changed (goal: at
// most 50 µs of CPU, no heap allocation). All four windows metering: the CPU of a step of their
// timers' messages, on warm caches and after a tick's length asleep or spinning. Allocations are
// counted by the benchmark's allocation counter, outside the virtual card's driver, which stands in
// for the hardware.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/thread_cpu.h"
#include "controls/led.h"
#include "controls/register_controls.h"
#include "mixer/analog_inputs_window.h"
#include "mixer/analog_outputs_window.h"
#include "mixer/digital_outputs_window.h"
#include "mixer/mixer_window_classes.h"
#include "platform/vcl/application.h"
#include "platform/vcl/observers.h"
#include "platform/win/clock.h"
#include "platform/win/icons.h"
#include "platform/win/messages.h"
#include "platform/win/msgbox.h"
#include "platform/win/winmm_driver.h"
#include "shell/about.h"
#include "shell/control_window.h"
#include "shell/main_form.h"
#include "shell/resources.h"
#include "tests/support/card_machine.h"
#include "virtualcard/wave_driver.h"

namespace {

// The virtual card's driver, with its own allocations (state and trace) left out of the count.
class UncountedDriver : public win::DriverModule {
public:
    explicit UncountedDriver(std::shared_ptr<win::DriverModule> driver) : driver_(std::move(driver)) {}
    win::DWORD wodMessage(win::UINT device, win::UINT msg, win::DWORD_PTR user, win::DWORD_PTR p1,
                          win::DWORD_PTR p2) override {
        zorvbench::Uncounted scope;
        return driver_->wodMessage(device, msg, user, p1, p2);
    }
    win::DWORD widMessage(win::UINT device, win::UINT msg, win::DWORD_PTR user, win::DWORD_PTR p1,
                          win::DWORD_PTR p2) override {
        zorvbench::Uncounted scope;
        return driver_->widMessage(device, msg, user, p1, p2);
    }
    win::RunDllEntry Export(std::string_view name) override { return driver_->Export(name); }

private:
    std::shared_ptr<win::DriverModule> driver_;
};

// The manager's forms on four virtual cards, as the start-up makes them.
class Manager {
public:
    Manager() : machine_(4), application_(std::make_unique<vcl::TApplication>()) {
        win::clock::UseManualClockForTesting(true);
        win::SetWaveDriversForTesting(std::vector<std::shared_ptr<win::DriverModule>>{
            std::make_shared<UncountedDriver>(virtualcard::CreateWaveDriver(machine_.root()))});
        controls::RegisterControlClasses();
        shell::RegisterManagerResources();
        mixer::RegisterMixerWindows();
        win::QueueMessageBoxAnswers(std::vector<int>(8, win::IDOK));
        shell::DriverLinkEnabled = 1;
        shell::MixerIcon = win::LoadIconA(win::GetModuleHandleA(nullptr), "MIXERICON");
        vcl::Application->CreateForm(shell::frmMain);
        vcl::Application->CreateForm(shell::MixControlWnd);
        vcl::Application->CreateForm(shell::AboutBox);
    }
    // The next run starts from nothing: the shell's references go with the forms.
    ~Manager() {
        application_.reset();
        win::SetWaveDriversForTesting(std::nullopt);
        win::QueueMessageBoxAnswers({});
        win::DestroyIcon(shell::MixerIcon);
        shell::MixerIcon = {};
        shell::frmMain = nullptr;
        shell::MixControlWnd = nullptr;
        shell::AboutBox = nullptr;
        for (vcl::TForm** window : {&shell::AnalogInputsWindow, &shell::DigitalInputsWindow,
                                    &shell::AnalogOutputsWindow, &shell::DigitalOutputsWindow})
            *window = nullptr;
        shell::TerminateApp = false;
    }

    void ProcessMessages() { application_->ProcessMessages(); }

    void SetWindowOpen(bool open, vcl::TCheckBox* box = shell::MixControlWnd->chkAnalogInputs) {
        box->SetChecked(open);
        application_->ProcessMessages();
    }

private:
    zorvtest::CardMachine machine_;
    std::unique_ptr<vcl::TApplication> application_;
};

void BM_OpenAnalogInputsWindowFourCards(benchmark::State& state) {
    Manager manager;
    for (auto _ : state) {
        manager.SetWindowOpen(true);
        state.PauseTiming();
        if (!shell::AnalogInputsWindow)
            state.SkipWithError("the window did not open");
        manager.SetWindowOpen(false);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenAnalogInputsWindowFourCards)->Unit(benchmark::kMillisecond)->Repetitions(5);

std::vector<bool> LitOf(const mixer::TfrmAnalogInp& window) {
    std::vector<bool> lit;
    for (const controls::TLevelMeter* meter : window.Meters)
        for (int i = 0; i < meter->NumLumis(); ++i)
            lit.push_back(meter->Lumi(i)->IsOn());
    return lit;
}

void BM_PeakPollAndDecayTickFourCards(benchmark::State& state) {
    Manager manager;
    manager.SetWindowOpen(true);
    auto* window = dynamic_cast<mixer::TfrmAnalogInp*>(shell::AnalogInputsWindow);
    if (!window) {
        state.SkipWithError("the window did not open");
        return;
    }
    long repainted = 0;
    long measuredRepaints = 0;
    long changed = 0;
    vcl::SetInvalidationObserver([&repainted](const vcl::TControl& control, const vcl::TRect&) {
        if (dynamic_cast<const controls::TLumi*>(&control))
            ++repainted;
    });
    vcl::TMessage poll;
    poll.Msg = mixer::kPeakPoll;
    vcl::TMessage tick;
    tick.Msg = mixer::kMeterTick;
    long windowAllocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The demo signal moves on; what the window's own timers posted meanwhile is handled untimed.
        win::AdvanceManualClock(100);
        manager.ProcessMessages();
        std::vector<bool> before = LitOf(*window);
        long repaintedBefore = repainted;
        state.ResumeTiming();
        long start = zorvbench::Allocations();
        window->Dispatch(poll);
        window->Dispatch(tick);
        windowAllocations += zorvbench::Allocations() - start;
        state.PauseTiming();
        std::vector<bool> after = LitOf(*window);
        for (std::size_t i = 0; i < before.size(); ++i)
            changed += before[i] != after[i];
        measuredRepaints += repainted - repaintedBefore;
        state.ResumeTiming();
    }
    vcl::SetInvalidationObserver(nullptr);
    double iterations = double(state.iterations());
    state.counters["allocations_per_step"] = double(windowAllocations) / iterations;
    state.counters["leds_repainted_per_step"] = double(measuredRepaints) / iterations;
    state.counters["leds_changed_per_step"] = double(changed) / iterations;
}
BENCHMARK(BM_PeakPollAndDecayTickFourCards);

// All four windows metering, as the manager runs all day: each step posts what the windows' timers
// post (a tick to every window, and a peak poll to every window on two steps out of five, as a 100 ms
// timer beside a 40 ms one) and handles it. The first argument is how many milliseconds pass before
// each step: 0 measures the work on warm caches, 40 what a real step costs after the memory and code
// it touches have gone cold, which is most of what the metering manager spends. The second says how
// they pass: asleep (0), as in the manager, or spinning without touching memory (1), which shows how
// fast the caches cool from outside the process (on a shared virtual machine, within a millisecond).
// Counters: the mean CPU time of a step with only ticks and of one with polls too, in microseconds.
// Not inlined, so that a cache simulator can be told to look at a step alone.
[[gnu::noinline]] void MeteringStep(Manager& manager, const std::vector<win::HWND>& handles, bool poll) {
    for (win::HWND handle : handles) {
        win::PostMessageA(handle, mixer::kMeterTick, 0, 0);
        if (poll)
            win::PostMessageA(handle, mixer::kPeakPoll, 0, 0);
    }
    manager.ProcessMessages();
}

void BM_FourWindowsMeteringStep(benchmark::State& state) {
    Manager manager;
    vcl::TForm** windows[] = {&shell::AnalogInputsWindow, &shell::DigitalInputsWindow,
                              &shell::AnalogOutputsWindow, &shell::DigitalOutputsWindow};
    for (vcl::TCheckBox* box :
         {shell::MixControlWnd->chkAnalogInputs, shell::MixControlWnd->chkDigitalInputs,
          shell::MixControlWnd->chkAnalogOutputs, shell::MixControlWnd->chkDigitalOutputs})
        manager.SetWindowOpen(true, box);
    std::vector<win::HWND> handles;
    for (vcl::TForm** window : windows) {
        if (!*window) {
            state.SkipWithError("a window did not open");
            return;
        }
        if (auto* meters = dynamic_cast<vcl::TCheckBox*>((*window)->FindComponent("chkPeakMeter")))
            meters->SetChecked(true);
        handles.push_back((*window)->Handle());
    }
    manager.ProcessMessages();
    const auto between = std::chrono::milliseconds(state.range(0));
    double microseconds[2] = {0, 0}; // tick steps, poll steps
    long steps[2] = {0, 0};
    for (auto _ : state) {
        state.PauseTiming();
        if (state.range(1) == 0) {
            std::this_thread::sleep_for(between);
        } else { // busy, touching no memory: what cools the caches then comes from outside
            for (auto end = std::chrono::steady_clock::now() + between;
                 std::chrono::steady_clock::now() < end;) {
            }
        }
        state.ResumeTiming();
        const long step = steps[0] + steps[1];
        const bool poll = step % 5 == 0 || step % 5 == 2;
        const double start = zorvbench::ThreadCpuSeconds();
        MeteringStep(manager, handles, poll);
        microseconds[poll] += (zorvbench::ThreadCpuSeconds() - start) * 1e6;
        ++steps[poll];
    }
    state.counters["tick_step_us"] = microseconds[0] / double(steps[0]);
    state.counters["poll_step_us"] = microseconds[1] / double(steps[1]);
}
BENCHMARK(BM_FourWindowsMeteringStep)
    ->Args({0, 0})
    ->Args({40, 0})
    ->Args({1, 1})
    ->Args({40, 1})
    ->Iterations(500)
    ->Unit(benchmark::kMicrosecond);

void BM_SourceSwitchOfOneCard(benchmark::State& state) {
    Manager manager;
    manager.SetWindowOpen(true, shell::MixControlWnd->chkAnalogOutputs);
    auto* window = dynamic_cast<mixer::TfrmAnalogOut*>(shell::AnalogOutputsWindow);
    if (!window || !window->Engine.MetersRunning) {
        state.SkipWithError("the analog outputs window did not come up metering");
        return;
    }
    bool toInput = true;
    for (auto _ : state) {
        (toInput ? window->btnAnaInp : window->btnProgram)->SetChecked(true);
        manager.ProcessMessages();
        toInput = !toInput;
    }
    if (window->Source(0) != (toInput ? 0 : 2))
        state.SkipWithError("a switch did not take place");
}
BENCHMARK(BM_SourceSwitchOfOneCard)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_RefreshOfBothOutputWindowsFourCards(benchmark::State& state) {
    Manager manager;
    manager.SetWindowOpen(true, shell::MixControlWnd->chkAnalogOutputs);
    manager.SetWindowOpen(true, shell::MixControlWnd->chkDigitalOutputs);
    auto* analog = dynamic_cast<mixer::TfrmAnalogOut*>(shell::AnalogOutputsWindow);
    auto* digital = dynamic_cast<mixer::TfrmDigOut*>(shell::DigitalOutputsWindow);
    if (!analog || !digital) {
        state.SkipWithError("the output windows did not open");
        return;
    }
    long start = zorvbench::Allocations();
    for (auto _ : state) {
        analog->RefreshPlayback();
        digital->RefreshPlayback();
    }
    state.counters["allocations_per_refresh"] =
        double(zorvbench::Allocations() - start) / double(state.iterations());
}
BENCHMARK(BM_RefreshOfBothOutputWindowsFourCards)->Unit(benchmark::kMicrosecond);

} // namespace
