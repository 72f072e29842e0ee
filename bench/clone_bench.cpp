// Cloning one channel strip of the analog inputs window's size (two meters, two faders, two mute
// buttons, the link box, labels, the monitoring group with its radio buttons, a separator line) for
// three more cards, as the window does when four cards are present.
#include <benchmark/benchmark.h>

#include <string>

#include "controls/bilingual_check_box.h"
#include "controls/bilingual_group_box.h"
#include "controls/bilingual_label.h"
#include "controls/bilingual_radio_button.h"
#include "controls/bilingual_speed_button.h"
#include "controls/level_meter.h"
#include "controls/slider.h"
#include "formutil/clone_components.h"
#include "platform/vcl/application.h"
#include "platform/vcl/bevel.h"
#include "platform/vcl/form.h"
#include "tests/support/mixer_controls.h"

namespace {

using namespace controls;
// Serves as both the strip's width and the distance between copies, so clones sit edge to edge:
// offsets 173, 346 and 519 for cards 1 to 3.
constexpr int kStripStep = 173;

// The form becomes the owner and the parent only the container, so deleting the form frees every
// control added here, however deeply it is nested. Bounds are relative to the parent.
template <class T>
T* Add(vcl::TForm* form, vcl::TWinControl* parent, const std::string& name, int left, int top, int width,
       int height) {
    auto* control = new T(form);
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
}

// About twenty named controls, as one designed strip.
vcl::TPanel* BuildStrip(vcl::TForm* form) {
    auto* strip = Add<vcl::TPanel>(form, form, "pnStrip", 0, 0, kStripStep, 400);
    auto* faders = Add<vcl::TPanel>(form, strip, "pnFaders", 4, 4, 165, 230);
    for (int channel = 0; channel < 2; ++channel) {
        std::string n = std::to_string(channel);
        int x = 8 + channel * 80;
        zorvtest::SetWindowsMeterValues(*Add<TLevelMeter>(form, faders, "Meter" + n, x, 20, 18, 163));
        zorvtest::SetWindowsFaderValues(*Add<TSlider>(form, faders, "Slider" + n, x + 40, 20, 4, 112));
        auto* mute = Add<TExtSpeedButton>(form, faders, "sbMute" + n, x + 28, 140, 30, 20);
        // Group indexes 1 and 2 put the two mute buttons in separate groups, so pressing one does
        // not release the other. A button alone in its group could not be released again by a
        // click without AllowAllUp.
        mute->SetGroupIndex(channel + 1);
        mute->SetAllowAllUp(true);
        mute->SetCaptionGerman("Stumm");
        Add<TExtLabel>(form, faders, "lbChannel" + n, x, 190, 30, 13)->SetCaptionGerman(channel ? "R" : "L");
    }
    Add<TExtCheckBox>(form, faders, "chkLink12", 75, 170, 15, 17)->SetChecked(true);
    // C3 A4 is the UTF-8 form of the umlaut. The hex escape ends at the r because that is no hex
    // digit; a following letter from a to f would be swallowed into it.
    Add<TExtLabel>(form, faders, "lbGain", 4, 4, 60, 13)->SetCaptionGerman("Verst\xC3\xA4rkung");
    Add<vcl::TBevel>(form, strip, "bvLine", 0, 236, kStripStep, 2);
    auto* monitor = Add<TExtGroupBox>(form, strip, "grpMonitor", 4, 240, 165, 150);
    const char* choices[] = {"Aus", "Aufnahme", "Punch", "Analog", "Digital"};
    for (int i = 0; i < 5; ++i)
        Add<TExtRadioButton>(form, monitor, "btnMonitor" + std::to_string(i), 8, 16 + 24 * i, 140, 17)
            ->SetCaptionGerman(choices[i]);
    return strip;
}

// Each iteration needs a new form, because cloning widens the strip and adds controls to it.
// Building and deleting the form happen with the timer paused, so only the widening and the three
// clone calls are measured.
void BM_CloneStripForThreeCards(benchmark::State& state) {
    vcl::TApplication application;
    for (auto _ : state) {
        state.PauseTiming();
        auto* form = new vcl::TForm(&application);
        vcl::TPanel* strip = BuildStrip(form);
        state.ResumeTiming();
        for (int card = 1; card <= 3; ++card) {
            // The strip is both source and target of the cloning, so it must first grow by one
            // step to have room for the next copy: 346, 519, then 692 pixels, four strips' width.
            strip->SetWidth(strip->Width() + kStripStep);
            formutil::CloneComponents(strip, strip, card * kStripStep, 0,
                                      formutil::TClonedEvent([](vcl::TControl*& clone) {
                                          // The separator line is not wanted in the copies. The
                                          // pointer comes by reference, so setting it to null
                                          // after the delete tells the caller that this clone is
                                          // gone and leaves it no dangling pointer.
                                          if (dynamic_cast<vcl::TBevel*>(clone)) {
                                              delete clone;
                                              clone = nullptr;
                                          }
                                      }));
        }
        state.PauseTiming();
        delete form;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CloneStripForThreeCards)->Unit(benchmark::kMillisecond);

} // namespace
