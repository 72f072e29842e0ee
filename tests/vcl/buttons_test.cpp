/*
 * Checks when check boxes, radio buttons and speed buttons change state and when they raise
 * OnClick. Each test builds the buttons on the fixture's form, hooks an EventCounter to OnClick,
 * then sets the state from code or sends mouse and key messages. Radio buttons and speed buttons
 * are grouped by their parent, so panels serve to keep groups apart. For check boxes and radio
 * buttons OnClick follows a change of state, while a speed button raises it for a completed click.
 */
#include <gtest/gtest.h>

#include "platform/vcl/check_box.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/radio_button.h"
#include "platform/vcl/speed_button.h"
#include "platform/win/messages.h"
#include "tests/vcl/control_fixture.h"
#include "tests/vcl/input.h"

using namespace vcl;
using vcltest::EventCounter;

namespace {

class Buttons : public vcltest::ControlTest {};

} // namespace

TEST_F(Buttons, SettingCheckedRaisesOnClickOnlyWhenTheStateChanges) {
    struct Case {
        bool from;
        bool to;
        int clicks;
    };
    for (const Case& c :
         {Case{false, true, 1}, Case{true, true, 0}, Case{true, false, 1}, Case{false, false, 0}}) {
        auto* box = Make<TCheckBox>(Bounds(8, 8, 97, 17));
        // The starting state is set before the handler is attached, so only the second SetChecked
        // can be counted.
        box->SetChecked(c.from);
        EventCounter clicks;
        box->SetOnClick(clicks.Handler());
        box->SetChecked(c.to);
        EXPECT_EQ(clicks.count, c.clicks) << c.from << " -> " << c.to;
        // Freed in every pass, since the form that owns the box would otherwise keep it until the
        // test ends.
        delete box;
    }
}

TEST_F(Buttons, AClickTogglesTheCheckBoxAndRaisesOnClick) {
    auto* box = Make<TCheckBox>(Bounds(8, 8, 97, 17));
    EventCounter clicks;
    box->SetOnClick(clicks.Handler());
    vcltest::Click(*box);
    EXPECT_TRUE(box->Checked());
    vcltest::Click(*box);
    EXPECT_FALSE(box->Checked());
    EXPECT_EQ(clicks.count, 2);
    // With the gray state allowed, a click leads from unchecked to gray, then to checked and back
    // to unchecked. The two clicks above left the box unchecked, so the cycle starts there.
    box->SetAllowGrayed(true);
    std::vector<TCheckBoxState> states;
    for (int i = 0; i < 3; ++i) {
        vcltest::Click(*box);
        states.push_back(box->State());
    }
    EXPECT_EQ(states, (std::vector<TCheckBoxState>{cbGrayed, cbChecked, cbUnchecked}));
}

TEST_F(Buttons, ARadioButtonCheckedClearsTheOthersOfItsParentOnly) {
    auto* groupA = Make<TPanel>(Bounds(0, 0, 200, 100));
    auto* groupB = Make<TPanel>(Bounds(0, 100, 200, 100));
    TRadioButton* a[3];
    // Handler captures the address of its counter, so a counter has to stay in place for as long
    // as its button can raise events.
    EventCounter clicks[3];
    for (int i = 0; i < 3; ++i) {
        a[i] = Make<TRadioButton>(Bounds(8, 8 + 20 * i, 100, 17), groupA);
        a[i]->SetOnClick(clicks[i].Handler());
    }
    auto* other = Make<TRadioButton>(Bounds(8, 8, 100, 17), groupB);
    // Checked first, so that it would show if checking a button in the first panel reached into
    // the second one.
    other->SetChecked(true);
    a[0]->SetChecked(true);
    a[1]->SetChecked(true);
    EXPECT_FALSE(a[0]->Checked());
    EXPECT_TRUE(a[1]->Checked());
    EXPECT_TRUE(other->Checked()) << "another parent is another group";
    EXPECT_EQ(clicks[0].count, 1) << "being unchecked raises nothing";
    EXPECT_EQ(clicks[1].count, 1);

    // Unchecking from code is silent, and it leaves the group with no button checked. Checking it
    // again is a real change and brings the count to 2.
    a[1]->SetChecked(false);
    EXPECT_EQ(clicks[1].count, 1);
    a[1]->SetChecked(true);
    vcltest::Click(*a[1]);
    EXPECT_EQ(clicks[1].count, 2) << "clicking the checked button changes nothing";
    vcltest::Click(*a[2]);
    EXPECT_TRUE(a[2]->Checked());
    EXPECT_FALSE(a[1]->Checked());
    EXPECT_EQ(clicks[2].count, 1);
    EXPECT_TRUE(a[2]->TabStop());
    EXPECT_FALSE(a[1]->TabStop()) << "only the checked button of a group is a tab stop";

    // The click above gave a[2] the focus. The up arrow moves to the button before it and checks
    // that one too, which raises the third click of a[1].
    vcltest::PressKey(*form, win::VK_UP);
    EXPECT_TRUE(a[1]->Checked());
    EXPECT_TRUE(a[1]->Focused());
    EXPECT_EQ(clicks[1].count, 3);
}

TEST_F(Buttons, SpeedButtonsLatchAsTheirGroupSays) {
    // The group settings, the state of the button before the click and the one expected after it.
    // Group index 0 means a plain push button that does not latch.
    struct Case {
        const char* what;
        int groupIndex;
        bool allowAllUp;
        bool downBefore;
        bool downAfter;
    };
    const Case cases[] = {
        {"push button", 0, false, false, false},
        {"group button goes down", 1, false, false, true},
        {"down group button stays down", 1, false, true, true},
        {"down group button with all up allowed", 1, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* panel = Make<TPanel>(Bounds(0, 0, 200, 40));
        auto* button = Make<TSpeedButton>(Bounds(8, 8, 23, 22), panel);
        auto* sibling = Make<TSpeedButton>(Bounds(40, 8, 23, 22), panel);
        // Lies on the form itself, below the panel, with the same group index as the other two but
        // another parent.
        auto* elsewhere = Make<TSpeedButton>(Bounds(8, 60, 23, 22));
        for (TSpeedButton* b : {button, sibling, elsewhere}) {
            b->SetGroupIndex(c.groupIndex);
            b->SetAllowAllUp(c.allowAllUp);
        }
        elsewhere->SetDown(true);
        // When the button starts up, its sibling is put down instead, so that there is something
        // for the click to release. In group 0 SetDown has no effect on either.
        if (c.downBefore)
            button->SetDown(true);
        else
            sibling->SetDown(true);
        EventCounter clicks;
        button->SetOnClick(clicks.Handler());
        vcltest::Click(*button);
        EXPECT_EQ(button->Down(), c.downAfter);
        // Once the mouse is released, the pressed look follows the latched state alone.
        EXPECT_EQ(button->Pressed(), c.downAfter);
        EXPECT_EQ(clicks.count, 1) << "a click over the button clicks it in every case";
        if (c.groupIndex != 0 && c.downAfter) {
            EXPECT_FALSE(sibling->Down()) << "the group's other button went up";
        }
        EXPECT_EQ(elsewhere->Down(), c.groupIndex != 0) << "a group lies within one parent";
        // Freeing the panel also frees the two buttons on it, as a windowed control destroys its
        // children. The third button has the form as parent and needs its own delete.
        delete panel;
        delete elsewhere;
    }
}

TEST_F(Buttons, ASpeedButtonShowsPressedWhileTheMouseIsDownAndClicksOnlyWhenReleasedOverIt) {
    auto* button = Make<TSpeedButton>(Bounds(8, 8, 23, 22));
    EventCounter clicks;
    button->SetOnClick(clicks.Handler());
    vcltest::SendMouse(*form, win::WM_LBUTTONDOWN, vcltest::FormPoint(*button, {5, 5}), win::MK_LBUTTON);
    EXPECT_TRUE(button->Pressed());
    EXPECT_FALSE(button->Down());
    // The point is in form coordinates and well outside the button. The button still gets the
    // move, because it holds the mouse from the press on.
    vcltest::SendMouse(*form, win::WM_MOUSEMOVE, {300, 200}, win::MK_LBUTTON);
    EXPECT_FALSE(button->Pressed()) << "the pointer left the button";
    vcltest::SendMouse(*form, win::WM_LBUTTONUP, {300, 200});
    EXPECT_EQ(clicks.count, 0);
    button->SetDown(true);
    EXPECT_FALSE(button->Down()) << "a push button does not stay down";
}
