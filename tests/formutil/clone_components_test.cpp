/*
 * Checks how CloneComponents copies the children of one windowed control into another, shifted by
 * an offset. The fixture builds a form with a panel that mostly serves as both source and target.
 * Sources carry names and clones do not, which is how the tests find the clones and why a second
 * run does not copy them again. A callback sees each clone before it is inserted and may change or
 * drop it. A parameterised test then checks which class each source class is cloned to.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/bar_graph.h"
#include "controls/bilingual_button.h"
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
#include "platform/vcl/combo_box.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/form.h"
#include "platform/vcl/scroll_box.h"
#include "tests/support/mixer_controls.h"

using namespace vcl;
using namespace controls;
using formutil::CloneComponents;
using formutil::TClonedEvent;

namespace {

// The form and strip shared by the tests. GoogleTest builds a new fixture for each test, so no
// controls carry over from one to the next.
class Cloning : public ::testing::Test {
protected:
    Cloning() {
        form = new TForm(&application);
        form->SetBounds(0, 0, 800, 400);
        // The strip is 173 wide, the same as the offset most tests use, so clones land where a
        // neighbouring strip would begin.
        strip = Add<TPanel>(form, "pnStrip", 0, 0, 173, 300);
    }

    template <class T>
    T* Add(TWinControl* parent, const std::string& name, int left, int top, int width = 40, int height = 20) {
        // The form is the owner whatever the parent is: ownership decides who frees the control,
        // the parent where it is shown.
        auto* control = new T(form);
        control->SetName(name);
        control->SetParent(parent);
        control->SetBounds(left, top, width, height);
        return control;
    }

    // The unnamed children: the clones.
    std::vector<TControl*> Clones(const TWinControl& parent) const {
        // Keeps the order of the parent's child list, which the tests rely on when they index the
        // result. A source added with an empty name is counted as well.
        std::vector<TControl*> clones;
        for (int i = 0; i < parent.ControlCount(); ++i)
            if (parent.Controls(i)->Name().empty())
                clones.push_back(parent.Controls(i));
        return clones;
    }

    // Owns the form, which owns the controls made by Add, so the raw pointers below need no
    // cleanup.
    TApplication application;
    TForm* form = nullptr;
    TPanel* strip = nullptr;
};

TEST_F(Cloning, ALabelAtLeft4GetsAnUnnamedCloneAtLeft177) {
    auto* label = Add<TExtLabel>(strip, "lbGain", 4, 10);
    // Turned off first so that setting the caption and font does not resize the label.
    label->SetAutoSize(false);
    // The two escapes are the UTF-8 bytes of "ä". The second one ends where it should because "r"
    // is not a hex digit.
    label->SetCaptionGerman("Verst\xC3\xA4rkung");
    label->SetAlignment(taCenter);
    label->Font()->SetName("Arial");
    label->Font()->SetStyle({fsBold});
    CloneComponents(strip, strip, 173, 0);
    auto clones = Clones(*strip);
    ASSERT_EQ(clones.size(), 1u);
    auto* clone = As<TLabel>(clones[0]);
    // The bilingual label comes out as a plain TLabel, so its German text has to arrive in the
    // ordinary Caption.
    EXPECT_EQ(clone->ClassName(), "TLabel");
    // The source's left edge plus the offset: 4 + 173 = 177. The vertical offset is 0, so the top
    // stays at 10.
    EXPECT_EQ(clone->Left(), 177);
    EXPECT_EQ(clone->Top(), 10);
    EXPECT_EQ(clone->Caption(), "Verst\xC3\xA4rkung");
    EXPECT_EQ(clone->Alignment(), taCenter);
    EXPECT_EQ(clone->Font()->Name(), "Arial");
    EXPECT_EQ(clone->Font()->Style(), TFontStyles{fsBold});
    EXPECT_EQ(clone->Owner(), form);
}

TEST_F(Cloning, UnnamedChildrenAreNotCloned) {
    Add<TLabel>(strip, "", 4, 10);
    Add<TLabel>(strip, "lbNamed", 4, 40);
    CloneComponents(strip, strip, 173, 0);
    auto clones = Clones(*strip);
    ASSERT_EQ(clones.size(), 2u) << "the unnamed source and one clone";
    // Index 0 is the unnamed source itself, as clones are added behind the existing children. Top
    // 40 shows that the clone came from lbNamed.
    EXPECT_EQ(clones[1]->Top(), 40);
}

TEST_F(Cloning, AClassTheTableDoesNotKnowStopsWithTheErrorNamingTheChild) {
    Add<TLabel>(strip, "lbFirst", 4, 10);
    // Placed second on purpose: the label before it has already been cloned when the unknown class
    // is reached.
    Add<TScrollBox>(strip, "sbChannels", 4, 40);
    int owned = form->ComponentCount();
    int children = strip->ControlCount();
    try {
        CloneComponents(strip, strip, 173, 0);
        FAIL() << "no error";
    } catch (const EComponentError& e) {
        EXPECT_EQ(e.Message(), "CloneComponents: Komponentenklasse von sbChannels nicht implementiert.");
    }
    // Insertion waits until the loop over the children is done, so an error inside the loop leaves
    // the target as it was.
    EXPECT_EQ(strip->ControlCount(), children) << "nothing inserted";
    // The label's clone was created with the form as owner before the error. It has no parent, so
    // it shows nowhere, but it lives until the form frees it.
    EXPECT_EQ(form->ComponentCount(), owned + 1) << "the label's clone stays with the form";
}

TEST_F(Cloning, ACallbackThatFreesTheBevelsDropsThem) {
    Add<TBevel>(strip, "bvLine", 0, 150, 173, 2);
    Add<TLabel>(strip, "lbGain", 4, 10);
    std::vector<std::string> seen;
    CloneComponents(strip, strip, 173, 0, TClonedEvent([&](TControl*& clone) {
                        seen.push_back(clone->ClassName());
                        if (Is<TBevel>(clone)) {
                            // The pointer is passed by reference so that the callback can do both
                            // steps. Deleting alone would leave CloneComponents with a dangling
                            // pointer to insert; the null tells it to skip this clone.
                            delete clone;
                            clone = nullptr;
                        }
                    }));
    // The callback also saw the bevel, so the clones are offered in the order of the source's
    // children before any are dropped.
    EXPECT_EQ(seen, (std::vector<std::string>{"TBevel", "TLabel"}));
    auto clones = Clones(*strip);
    ASSERT_EQ(clones.size(), 1u);
    EXPECT_EQ(clones[0]->ClassName(), "TLabel");
}

TEST_F(Cloning, ACheckedBoxIsClonedCheckedWithoutRunningItsOnClick) {
    auto* box = Add<TExtCheckBox>(strip, "chkLink12", 80, 140, 15, 17);
    int clicks = 0;
    box->SetOnClick(TNotifyEvent([&](TObject*) { ++clicks; }));
    box->SetChecked(true);
    // Checking the source runs its own handler, so the count is reset to cover just what cloning
    // does.
    clicks = 0;
    CloneComponents(strip, strip, 173, 0);
    auto clones = Clones(*strip);
    ASSERT_EQ(clones.size(), 1u);
    auto* clone = As<TCheckBox>(clones[0]);
    EXPECT_EQ(clone->ClassName(), "TCheckBox");
    EXPECT_TRUE(clone->Checked());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(clone->OnClick(), box->OnClick()) << "the same handler";
    // Shows that the copied handler is live: it stayed quiet while the checked state was copied,
    // but a later change on the clone runs it.
    clone->SetChecked(false);
    EXPECT_EQ(clicks, 1);
}

TEST_F(Cloning, APanelsCloneGetsItsNamedChildrenAtTheirPlaces) {
    auto* inner = Add<TPanel>(strip, "pnFaders", 10, 20, 150, 200);
    inner->SetTag(0);
    Add<TLabel>(inner, "lbLeft", 3, 4);
    Add<TExtButton>(inner, "btnMute", 30, 170);
    // The tag marks the panel's clone, which shows below that the change made in the callback
    // survives the insertion.
    CloneComponents(strip, strip, 173, 0, TClonedEvent([](TControl*& clone) {
                        if (Is<TPanel>(clone))
                            clone->SetTag(1);
                    }));
    auto clones = Clones(*strip);
    ASSERT_EQ(clones.size(), 1u);
    auto* panel = As<TPanel>(clones[0]);
    // The offset moves the panel itself from 10 to 10 + 173 = 183.
    EXPECT_EQ(panel->BoundsRect(), Bounds(183, 20, 150, 200));
    EXPECT_EQ(panel->Tag(), 1);
    ASSERT_EQ(panel->ControlCount(), 2);
    EXPECT_EQ(panel->Controls(0)->ClassName(), "TLabel");
    // Positions inside a panel are relative to that panel, so its children keep 3, 4; adding the
    // offset again would shift them twice.
    EXPECT_EQ(panel->Controls(0)->BoundsRect(), Bounds(3, 4, 40, 20));
    EXPECT_EQ(panel->Controls(1)->ClassName(), "TButton");
    EXPECT_EQ(panel->Controls(1)->BoundsRect(), Bounds(30, 170, 40, 20));
}

TEST_F(Cloning, ClonesAreInsertedOnlyAfterTheLoop) {
    Add<TLabel>(strip, "lbOne", 4, 10);
    Add<TLabel>(strip, "lbTwo", 4, 40);
    int children = strip->ControlCount();
    std::vector<TControl*> order;
    CloneComponents(strip, strip, 173, 0, TClonedEvent([&](TControl*& clone) {
                        // At this point a clone has no parent yet, so a callback cannot rely on
                        // anything that needs one.
                        EXPECT_EQ(clone->Parent(), nullptr);
                        EXPECT_EQ(strip->ControlCount(), children);
                        order.push_back(clone);
                    }));
    // Insertion follows the order in which the callback saw the clones.
    EXPECT_EQ(Clones(*strip), order);
    CloneComponents(strip, strip, 2 * 173, 0);
    // Each of the two runs adds clones of lbOne and lbTwo alone, 2 + 2 = 4. Had the first run's
    // clones been copied too, the second would have added 4 by itself.
    EXPECT_EQ(strip->ControlCount(), children + 4) << "the unnamed clones are not cloned again";
}

TEST_F(Cloning, FadersAndMetersCarryTheirSettings) {
    auto* slider = Add<TSlider>(strip, "Slider0", 40, 20, 4, 112);
    zorvtest::SetWindowsFaderValues(*slider);
    slider->SetNumber(0);
    int changes = 0;
    // Attached after the source has its values, so a count above 0 could come only from setting
    // values on the clone.
    slider->SetOnChange(TNotifyEvent([&](TObject*) { ++changes; }));
    auto* meter = Add<TLevelMeter>(strip, "Meter0", 100, 20, 18, 163);
    zorvtest::SetWindowsMeterValues(*meter);
    meter->SetTimerEnable(true);
    meter->SetLevelMax(30000);

    CloneComponents(strip, strip, 173, 0);
    auto clones = Clones(*strip);
    ASSERT_EQ(clones.size(), 2u);
    auto* sliderClone = As<TSlider>(clones[0]);
    auto* meterClone = As<TLevelMeter>(clones[1]);
    EXPECT_EQ(sliderClone->Min(), 31);
    EXPECT_EQ(sliderClone->Max(), 164);
    EXPECT_EQ(sliderClone->Position(), 100);
    EXPECT_EQ(sliderClone->BtnHeight(), 26);
    EXPECT_EQ(sliderClone->BtnWidth(), 18);
    EXPECT_EQ(sliderClone->MoveRestriction(), 6);
    EXPECT_EQ(sliderClone->Left(), 40 + 173);
    EXPECT_EQ(changes, 0) << "OnChange is copied last";
    EXPECT_EQ(meterClone->NumLumis(), 40);
    EXPECT_EQ(meterClone->LevelMax(), 30000);
    EXPECT_EQ(meterClone->NumLumisRed(), 1);
    EXPECT_EQ(meterClone->NumLumisOrange(), 12);
    // Compares one segment near the top of the 40 with the source's, to show that the segment
    // colours are carried over as well as the counts.
    EXPECT_EQ(meterClone->Lumi(38)->ColorOn(), meter->Lumi(38)->ColorOn());
    EXPECT_EQ(meterClone->LevelMaxHold(), 3000);
    EXPECT_TRUE(meterClone->TimerEnable());
    EXPECT_EQ(meterClone->TimerId(), 0u) << "cloned without a parent: no timer";
}

// One source class and the class its clone must have. The name also becomes the name of the test.
struct RowCase {
    const char* name;
    TControl* (*make)(TComponent* owner);
    const char* cloneClass; // null: not in the table
};

// A constructor's address cannot be taken, so this wraps it in a function that a RowCase can point
// to.
template <class T> TControl* Make(TComponent* owner) {
    return new T(owner);
}

// Joins the form and strip of Cloning with the parameter that TEST_P reads through GetParam.
class CloneTable : public Cloning, public ::testing::WithParamInterface<RowCase> {};

TEST_P(CloneTable, TheFirstMatchingRowGivesTheClonesClass) {
    TControl* source = GetParam().make(form);
    // Without a name the child would be skipped, and neither a clone nor the expected error would
    // come.
    source->SetName("Source");
    source->SetParent(strip);
    if (!GetParam().cloneClass) {
        EXPECT_THROW(CloneComponents(strip, strip, 173, 0), EComponentError);
        return;
    }
    TControl* clone = nullptr;
    CloneComponents(strip, strip, 173, 0, TClonedEvent([&](TControl*& c) {
                        // Keeps the first clone, should the callback run more than once for a
                        // source.
                        if (!clone)
                            clone = c;
                    }));
    ASSERT_NE(clone, nullptr);
    // Compares the exact class name, since a cast to a base class would also accept a derived one.
    // TExtCheckBox must give TCheckBox, for example, while TExtRadioButton keeps its own class.
    EXPECT_EQ(clone->ClassName(), GetParam().cloneClass);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, CloneTable,
    ::testing::Values(
        RowCase{"TExtLabel", &Make<TExtLabel>, "TLabel"}, RowCase{"TLabel", &Make<TLabel>, "TLabel"},
        RowCase{"TExtButton", &Make<TExtButton>, "TButton"},
        RowCase{"TExtSpeedButton", &Make<TExtSpeedButton>, "TExtSpeedButton"},
        RowCase{"TSpeedButton", &Make<TSpeedButton>, "TSpeedButton"},
        RowCase{"TExtCheckBox", &Make<TExtCheckBox>, "TCheckBox"},
        RowCase{"TExtRadioButton", &Make<TExtRadioButton>, "TExtRadioButton"},
        RowCase{"TRadioButton", &Make<TRadioButton>, "TRadioButton"},
        RowCase{"TSlider", &Make<TSlider>, "TSlider"},
        RowCase{"TLevelMeter", &Make<TLevelMeter>, "TLevelMeter"},
        RowCase{"TBarGraph", &Make<TBarGraph>, "TPanel"}, RowCase{"TPanel", &Make<TPanel>, "TPanel"},
        RowCase{"TExtGroupBox", &Make<TExtGroupBox>, "TGroupBox"}, RowCase{"TBevel", &Make<TBevel>, "TBevel"},
        RowCase{"TScrollBox", &Make<TScrollBox>, nullptr}, RowCase{"TEdit", &Make<TEdit>, nullptr},
        RowCase{"TComboBox", &Make<TComboBox>, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Cloning, ASpeedButtonKeepsItsGroupAndHandlers) {
    auto* button = Add<TExtSpeedButton>(strip, "sbMute", 4, 200);
    // A nonzero group is also needed for the last check: in the VCL a speed button outside a group
    // cannot be set down.
    button->SetGroupIndex(3);
    button->SetAllowAllUp(true);
    button->SetFlat(true);
    button->SetHint("Stumm");
    int downs = 0;
    button->SetOnDown(TNotifyEvent([&](TObject*) { ++downs; }));
    CloneComponents(strip, strip, 173, 0);
    auto* clone = As<TExtSpeedButton>(Clones(*strip).at(0));
    EXPECT_EQ(clone->GroupIndex(), 3);
    EXPECT_TRUE(clone->AllowAllUp());
    EXPECT_TRUE(clone->Flat());
    EXPECT_EQ(clone->Hint(), "Stumm");
    EXPECT_EQ(clone->CaptionGerman(), "") << "the bilingual texts stay behind";
    // Pressing the clone runs the handler set on the source, which shows that OnDown was copied.
    clone->SetDown(true);
    EXPECT_EQ(downs, 1);
}

TEST_F(Cloning, OnlyAPlainSpeedButtonHandsOnItsVisibility) {
    // Both sources are hidden, so the difference between the clones comes from their class alone.
    Add<TSpeedButton>(strip, "sbPlain", 4, 200)->SetVisible(false);
    Add<TExtSpeedButton>(strip, "sbBilingual", 4, 230)->SetVisible(false);
    CloneComponents(strip, strip, 173, 0);
    auto clones = Clones(*strip);
    ASSERT_EQ(clones.size(), 2u);
    EXPECT_EQ(clones[0]->ClassName(), "TSpeedButton");
    EXPECT_FALSE(clones[0]->Visible());
    EXPECT_TRUE(clones[1]->Visible()) << "the bilingual button's clone keeps the default";
}

TEST_F(Cloning, SourceAndTargetMustBeWindowed) {
    // A label is a graphic control without a window of its own, so it cannot hold children. It is
    // tried once as source and once as target, and the cast fails for both.
    auto* label = Add<TLabel>(strip, "lbGain", 4, 10);
    EXPECT_THROW(CloneComponents(label, strip, 0, 0), EInvalidCast);
    EXPECT_THROW(CloneComponents(strip, label, 0, 0), EInvalidCast);
}

} // namespace
