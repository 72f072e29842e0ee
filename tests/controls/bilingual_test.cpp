/*
 * Checks the controls that carry a German and an English text, and the speed button's OnDown
 * event. The streaming tests load a form description and compare the resulting captions, while the
 * setter tests drive the controls directly. The rule behind both is that the German text goes to
 * the screen and the English one is only kept. The last tests follow Down through assignments and
 * mouse clicks and count or log the events raised.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/bilingual_button.h"
#include "controls/bilingual_check_box.h"
#include "controls/bilingual_group_box.h"
#include "controls/bilingual_label.h"
#include "controls/bilingual_radio_button.h"
#include "controls/bilingual_speed_button.h"
#include "controls/register_controls.h"
#include "platform/vcl/application.h"
#include "platform/vcl/class_publisher.h"
#include "platform/vcl/form.h"
#include "tests/vcl/input.h"

using namespace vcl;
using namespace controls;

namespace {

// The form of tests/controls/forms/bilingual.form.
class TfrmBilingual : public TForm {
    VCL_CLASS(TfrmBilingual, TForm)

    explicit TfrmBilingual(TComponent* owner) : TForm(owner) { LoadForm(); }
};

VCL_PUBLISH(TfrmBilingual) {}

class Bilingual : public ::testing::Test {
protected:
    // The form description names its control classes, so they must be registered before a form is
    // loaded. GoogleTest builds the fixture anew for each test, so the registration has to bear
    // repeated calls.
    Bilingual() { RegisterControlClasses(); }

    TApplication application;
};

// One control of the form: its component name, the caption expected on screen and the English text
// expected to be kept.
struct StreamedCase {
    const char* name;
    std::string german;
    std::string english;
};

class BilingualStreaming : public Bilingual, public ::testing::WithParamInterface<StreamedCase> {};

// Caption, CaptionEnglish and CaptionGerman stand in that order in the description.
TEST_P(BilingualStreaming, ShowsTheGermanTextAndKeepsTheEnglishOne) {
    const StreamedCase& c = GetParam();
    // The application owns the form and frees it, so the tests never delete it.
    auto* form = new TfrmBilingual(&application);
    auto* control = As<TControl>(form->FindComponent(c.name));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->Caption(), c.german);
    // The control is known here only as a TControl, so the English text is fetched by property
    // name, which also proves that it is published.
    auto* info = control->ClassInfo().FindProperty("CaptionEnglish");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(std::get<std::string>(info->get(*control)), c.english);
}

// The umlauts are written as UTF-8 bytes. In the last case the plain caption stays on screen
// although an English text is present.
INSTANTIATE_TEST_SUITE_P(Controls, BilingualStreaming,
                         ::testing::Values(StreamedCase{"lbGain", "Verst\xC3\xA4rkung", "Gain"},
                                           StreamedCase{"btnRoute", "Leiten", "Route"},
                                           StreamedCase{"chkLink", "Koppeln", "Link"},
                                           StreamedCase{"btnMonitor", "Mith\xC3\xB6ren", "Monitor"},
                                           StreamedCase{"grpInput", "Eingang", "Input"},
                                           StreamedCase{"sbMute", "Aus", "Off"},
                                           StreamedCase{"lbOnlyEnglish", "Plain", "English only"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bilingual, TheSpeedButtonsHintIsTheGermanOne) {
    auto* form = new TfrmBilingual(&application);
    auto* button = As<TExtSpeedButton>(form->FindComponent("sbMute"));
    EXPECT_EQ(button->Hint(), "Stumm");
    EXPECT_EQ(button->HintEnglish(), "Mute");
}

// A description's Down goes through the button's own setter, so loading a down button raises OnDown.
TEST_F(Bilingual, ThePublishedDownIsTheSpeedButtonsOwn) {
    TExtSpeedButton button(nullptr);
    // A VCL speed button with group index 0 does not stay down, so the button joins a group first.
    button.SetGroupIndex(1);
    int calls = 0;
    button.SetOnDown(TNotifyEvent([&](TObject*) { ++calls; }));
    const TPropertyInfo* down = button.ClassInfo().FindProperty("Down");
    ASSERT_NE(down, nullptr);
    down->set(button, TValue(true));
    EXPECT_TRUE(std::get<bool>(down->get(button)));
    EXPECT_EQ(calls, 1);
}

// Runs the same test on five classes. The speed button has a test of its own below because its
// hint follows the rule as well.
template <class T> class BilingualSetters : public Bilingual {};

using BilingualClasses = ::testing::Types<TExtLabel, TExtButton, TExtCheckBox, TExtRadioButton, TExtGroupBox>;
TYPED_TEST_SUITE(BilingualSetters, BilingualClasses);

TYPED_TEST(BilingualSetters, EnglishChangesNothingOnScreenGermanSetsTheCaption) {
    TypeParam control(nullptr);
    control.SetCaption("Plain");
    // The plain caption is set first so that a wrong write by the English setter would show.
    control.SetCaptionEnglish("English");
    EXPECT_EQ(control.Caption(), "Plain");
    control.SetCaptionGerman("Deutsch");
    EXPECT_EQ(control.Caption(), "Deutsch");
    EXPECT_EQ(control.CaptionEnglish(), "English");
    control.SetCaptionGerman("");
    EXPECT_EQ(control.Caption(), "");
}

// The hint and the caption must not affect each other, so both pairs are set on one button.
TEST_F(Bilingual, TheSpeedButtonsSettersFollowTheSameRule) {
    TExtSpeedButton button(nullptr);
    button.SetHint("Plain");
    button.SetHintEnglish("Mute");
    EXPECT_EQ(button.Hint(), "Plain");
    button.SetHintGerman("Stumm");
    EXPECT_EQ(button.Hint(), "Stumm");
    button.SetCaptionEnglish("Off");
    button.SetCaptionGerman("Aus");
    EXPECT_EQ(button.Caption(), "Aus");
    EXPECT_EQ(button.CaptionEnglish(), "Off");
}

// The assignments are made in turn to a button that starts up or down; onDownCalls counts the
// events from these assignments alone.
struct DownCase {
    const char* name;
    bool initiallyDown;
    std::vector<bool> assignments;
    int onDownCalls;
};

class OnDownTransitions : public Bilingual, public ::testing::WithParamInterface<DownCase> {};

TEST_P(OnDownTransitions, FireOnlyFromUpToDown) {
    const DownCase& c = GetParam();
    TExtSpeedButton button(nullptr);
    button.SetGroupIndex(1);
    // Without this a VCL group button that is down refuses to go up, and the cases that assign
    // false would test nothing.
    button.SetAllowAllUp(true);
    // Set before the handler is attached, so the starting state is not counted.
    button.SetDown(c.initiallyDown);
    int calls = 0;
    button.SetOnDown(TNotifyEvent([&](TObject* sender) {
        EXPECT_EQ(sender, &button);
        EXPECT_TRUE(button.Down());
        ++calls;
    }));
    for (bool down : c.assignments)
        button.SetDown(down);
    EXPECT_EQ(calls, c.onDownCalls);
}

// DownUpDown gives 2 because each rise from up to down counts: true raises the first event, false
// none, and true the second.
INSTANTIATE_TEST_SUITE_P(Assignments, OnDownTransitions,
                         ::testing::Values(DownCase{"UpToDown", false, {true}, 1},
                                           DownCase{"DownTwice", false, {true, true}, 1},
                                           DownCase{"AlreadyDown", true, {true}, 0},
                                           DownCase{"DownToUp", true, {false}, 0},
                                           DownCase{"UpStaysUp", false, {false}, 0},
                                           DownCase{"DownUpDown", false, {true, false, true}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Puts a grouped button on a form and logs its events by name, so a test can check their order as
// well as their number.
class SpeedButtonClicks : public Bilingual {
protected:
    SpeedButtonClicks() {
        form = new TForm(&application);
        button = new TExtSpeedButton(form);
        button->SetParent(form);
        button->SetBounds(10, 10, 40, 20);
        button->SetGroupIndex(1);
        button->SetOnClick(TNotifyEvent([this](TObject*) { log.push_back("click"); }));
    }

    // Kept out of the constructor so that a test can set the starting state, or leave OnDown
    // unset. The entry records the state seen inside the handler: an event that came while the
    // button was still up would log "up".
    void WatchOnDown() {
        button->SetOnDown(TNotifyEvent([this](TObject*) { log.push_back(button->Down() ? "down" : "up"); }));
    }

    TForm* form = nullptr;
    TExtSpeedButton* button = nullptr;
    std::vector<std::string> log;
};

TEST_F(SpeedButtonClicks, AClickThatLatchesTheButtonRaisesOnDownAfterTheClick) {
    WatchOnDown();
    vcltest::Click(*button);
    EXPECT_TRUE(button->Down());
    EXPECT_EQ(log, (std::vector<std::string>{"click", "down"}));
}

TEST_F(SpeedButtonClicks, AClickThatReleasesTheButtonRaisesNoOnDown) {
    // Lets the click release the button; SetDown then comes before WatchOnDown so that the log
    // holds only what the click raises.
    button->SetAllowAllUp(true);
    button->SetDown(true);
    WatchOnDown();
    vcltest::Click(*button);
    EXPECT_FALSE(button->Down());
    EXPECT_EQ(log, (std::vector<std::string>{"click"}));
}

// An unassigned OnDown must neither fail nor keep the button from latching.
TEST_F(SpeedButtonClicks, WithoutOnDownAClickOnlyLatches) {
    vcltest::Click(*button);
    EXPECT_TRUE(button->Down());
    EXPECT_EQ(log, (std::vector<std::string>{"click"}));
}

} // namespace
