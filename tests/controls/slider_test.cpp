/*
 * Exercises the fader control on a form, with mouse messages sent to that form and a recording
 * canvas in place of the screen. MakeSlider builds a fader and paints it once, because a fader
 * made at run time gets its knob placed by that paint. The tests then set properties or drag the
 * knob, and compare the pixel offset, the value and the OnChange calls gathered in the fixture's
 * list. One test loads the fader from a form description instead, where no paint is needed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/register_controls.h"
#include "controls/slider.h"
#include "platform/vcl/application.h"
#include "platform/vcl/class_publisher.h"
#include "platform/vcl/form.h"
#include "platform/win/messages.h"
#include "tests/controls/recording_canvas.h"
#include "tests/vcl/input.h"

using namespace vcl;
using controls::TSlider;
using controlstest::TRecordingCanvas;

namespace {

// The form of tests/controls/forms/faders.form: a fader with the analog inputs window's values.
class TfrmFaders : public TForm {
    VCL_CLASS(TfrmFaders, TForm)

    explicit TfrmFaders(TComponent* owner) : TForm(owner) {
        // The names are published before LoadForm, which ties the description's components and its
        // event handler to them.
        PublishHandler("SliderChange", &TfrmFaders::SliderChange);
        PublishField("Slider0", &TfrmFaders::Slider0);
        PublishField("chkLink12", &TfrmFaders::chkLink12);
        LoadForm();
    }

    TSlider* Slider0 = nullptr;
    TCheckBox* chkLink12 = nullptr;
    std::vector<int> changes;

    void SliderChange(TObject* sender) { changes.push_back(As<TSlider>(sender)->Position()); }
};

VCL_PUBLISH(TfrmFaders) {}

class Slider : public ::testing::Test {
protected:
    Slider() {
        controls::RegisterControlClasses();
        form = new TForm(&application);
        form->SetBounds(0, 0, 300, 300);
    }

    // A fader made at run time, laid out by its first paint.
    TSlider* MakeSlider(int min, int max, int height, int moveRestriction) {
        auto* slider = new TSlider(form);
        slider->SetParent(form);
        slider->SetBounds(40, 20, 4, height);
        slider->SetMoveRestriction(moveRestriction);
        // Max goes before Min because SetMax raises a range error while Position lies below Min,
        // and SetMin does not move Position. SetPosition then brings the value into the new range.
        slider->SetMax(max);
        slider->SetMin(min);
        slider->SetPosition(min);
        slider->SetOnChange(
            TNotifyEvent([this, slider](TObject*) { changes.push_back(slider->Position()); }));
        TRecordingCanvas canvas;
        slider->Paint(canvas);
        // Drops what the layout in the first paint reported, so the list holds only changes the
        // test itself causes.
        changes.clear();
        return slider;
    }

    // The analog inputs window's fader: Min 31, Max 164, Height 112, MoveRestriction 6.
    TSlider* WindowsSlider() {
        // The knob's travel is 112 - 2 x 6 = 100 pixels for a range of 133, so one pixel is worth
        // 1.33.
        TSlider* slider = MakeSlider(31, 164, 112, 6);
        slider->SetBtnHeight(26);
        slider->SetBtnWidth(18);
        return slider;
    }

    static TPoint KnobGrip(const TSlider& slider) {
        // Off the knob's line, which lies across its middle.
        return vcltest::FormPoint(*slider.Knob(), {slider.Knob()->ClientWidth() / 2, 2});
    }

    // The left button counts as held unless keys says otherwise; a release, and a move after it,
    // pass 0.
    void Mouse(win::UINT message, TPoint point, win::WPARAM keys = win::MK_LBUTTON) {
        vcltest::SendMouse(*form, message, point, keys);
    }

    TApplication application;
    TForm* form = nullptr;
    std::vector<int> changes;
};

// Position 98 lies (98 - 31) / 133 = 0.504 of the way up, which puts the knob at pixel 50 of 100.
TEST_F(Slider, ADescriptionWithTheWindowsValuesPlacesTheKnobOnceLoaded) {
    auto* faders = new TfrmFaders(&application);
    TSlider* slider = faders->Slider0;
    EXPECT_EQ(slider->Travel(), 100);
    EXPECT_EQ(slider->Position(), 98);
    EXPECT_EQ(slider->PixelOffset(), 50);
    EXPECT_EQ(slider->LinkCheck(), faders->chkLink12);
    EXPECT_EQ(faders->changes, (std::vector<int>{98})) << "one OnChange, at the layout pass";
    EXPECT_EQ(slider->Knob()->Parent(), slider->Parent());
}

TEST_F(Slider, AKnobFiftyPixelsAboveTheBottomRoundsHalfToEven) {
    TSlider* slider = WindowsSlider();
    ASSERT_EQ(slider->Travel(), 100);
    TPoint grip = KnobGrip(*slider);
    Mouse(win::WM_LBUTTONDOWN, grip);
    Mouse(win::WM_MOUSEMOVE, {grip.X, grip.Y - 50});
    Mouse(win::WM_LBUTTONUP, {grip.X, grip.Y - 50}, 0);
    EXPECT_EQ(slider->PixelOffset(), 50);
    EXPECT_EQ(slider->Position(), 98) << "133 x 0.5 + 31 = 97.5";
}

struct ClampCase {
    const char* name;
    int assigned;
    int expected;
};

// Taking the parameter interface as a second base lets the cases reuse the plain fixture.
class SliderClamping : public Slider, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SliderClamping, ClampsToTheBoundsAndRaisesOnChange) {
    TSlider* slider = WindowsSlider();
    slider->SetPosition(GetParam().assigned);
    EXPECT_EQ(slider->Position(), GetParam().expected);
    // AtMin assigns 31 to a fader that already stands at 31, so OnChange must come without a
    // change of value.
    EXPECT_EQ(changes, (std::vector<int>{GetParam().expected}));
    EXPECT_DOUBLE_EQ(slider->RelPosition(), double(GetParam().expected - 31) / (164 - 31));
}

INSTANTIATE_TEST_SUITE_P(Positions, SliderClamping,
                         ::testing::Values(ClampCase{"AboveMax", 200, 164}, ClampCase{"BelowMin", 0, 31},
                                           ClampCase{"AtMin", 31, 31}, ClampCase{"Inside", 100, 100},
                                           ClampCase{"AtMax", 164, 164}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no range to divide by, the relative position must come out as 0. The knob's centre then
// rests 6 pixels, the move restriction, above the groove's lower end.
TEST_F(Slider, MinEqualToMaxKeepsTheKnobAtTheBottom) {
    TSlider* slider = MakeSlider(50, 50, 112, 6);
    slider->SetPosition(70);
    EXPECT_EQ(slider->Position(), 50);
    EXPECT_EQ(slider->PixelOffset(), 0);
    EXPECT_EQ(slider->RelPosition(), 0.0);
    EXPECT_EQ(slider->Knob()->Top(), slider->Top() + slider->Height() - slider->BtnHeight() / 2 - 6);
}

TEST_F(Slider, TheSamePositionTwiceRaisesOnChangeTwice) {
    TSlider* slider = WindowsSlider();
    slider->SetPosition(80);
    slider->SetPosition(80);
    EXPECT_EQ(changes, (std::vector<int>{80, 80}));
}

TEST_F(Slider, APositionOutsideTheOldBoundsRaisesTheRangeErrorAndChangesNothing) {
    TSlider* slider = MakeSlider(0, 100, 112, 6);
    slider->SetPosition(50);
    slider->SetMin(60); // Position stays 50, below the new Min
    changes.clear();
    try {
        slider->SetMax(200);
        FAIL() << "no range error";
    } catch (const ERangeError& e) {
        // The message is compared as UTF-8 bytes. The literal is split after \x9F because the
        // following e is a hex digit and would be read as part of the escape.
        EXPECT_EQ(e.Message(), "Wert f\xC3\xBCr Position liegt au\xC3\x9F"
                               "erhalb von Min und Max");
    }
    EXPECT_EQ(slider->Max(), 100);
    EXPECT_EQ(slider->Position(), 50);
    EXPECT_TRUE(changes.empty());
}

TEST_F(Slider, ChangingMinAloneLeavesKnobAndPosition) {
    TSlider* slider = WindowsSlider();
    slider->SetPosition(100);
    int knobTop = slider->Knob()->Top();
    // In the new range 100 would belong at pixel 61 instead of 52, yet neither the knob nor the
    // value is worked out again.
    slider->SetMin(0);
    EXPECT_EQ(slider->Position(), 100);
    EXPECT_EQ(slider->Knob()->Top(), knobTop);
}

TEST_F(Slider, TheGrooveStaysFourPixelsWide) {
    TSlider* slider = WindowsSlider();
    slider->SetWidth(20);
    EXPECT_EQ(slider->Width(), 4);
}

TEST_F(Slider, PaintsABlackGrooveWithALoweredOnePixelBevel) {
    TSlider* slider = WindowsSlider();
    TRecordingCanvas canvas;
    slider->Paint(canvas);
    ASSERT_EQ(canvas.fills.size(), 1u);
    // The groove is 4 by 112, and the bevel takes one pixel on each side. The rectangle's right
    // and bottom are exclusive, so the black covers columns 1 and 2.
    EXPECT_EQ(canvas.fills[0].rect, (TRect{1, 1, 3, 111}));
    EXPECT_EQ(canvas.fills[0].color, clBlack);
    ASSERT_EQ(canvas.lines.size(), 2u);
    EXPECT_EQ(canvas.lines[0].color, clBtnShadow) << "top and left";
    EXPECT_EQ(canvas.lines[1].color, clBtnHighlight) << "bottom and right";
}

// Until the first paint the knob has no parent. With its default size of 24 by 14 it then lands at
// left 30 and top 121, centred on the groove and 4 pixels above its lower end.
TEST_F(Slider, ARunTimeFaderPlacesItsKnobAtItsFirstPaint) {
    auto* slider = new TSlider(form);
    slider->SetParent(form);
    slider->SetBounds(40, 20, 4, 112);
    EXPECT_EQ(slider->Knob()->Parent(), nullptr);
    TRecordingCanvas canvas;
    slider->Paint(canvas);
    TPanel* knob = slider->Knob();
    EXPECT_EQ(knob->Parent(), form);
    EXPECT_EQ(knob->Left(), 40 + 4 / 2 - 24 / 2);
    EXPECT_EQ(knob->Top(), 20 + 112 - 14 / 2 - 0 - 4);
    EXPECT_EQ(slider->KnobLine()->Top(), (14 - 4) / 2);
    EXPECT_EQ(slider->KnobLine()->Width(), 24 - 5);
    EXPECT_EQ(slider->KnobLine()->Parent(), knob);
}

// The knob is a sibling of the groove, not its child, so moving the groove does not carry it
// along. After the paint its left edge is 93.
TEST_F(Slider, TheKnobFollowsTheFaderWhenItMoves) {
    TSlider* slider = WindowsSlider();
    slider->SetLeft(100);
    TRecordingCanvas canvas;
    slider->Paint(canvas);
    EXPECT_EQ(slider->Knob()->Left(), 100 + 4 / 2 - 18 / 2);
}

TEST_F(Slider, DraggingUpRaisesTheValueAndTheKnobFollowsThePointer) {
    TSlider* slider = WindowsSlider();
    TPoint grip = KnobGrip(*slider);
    Mouse(win::WM_LBUTTONDOWN, grip);
    for (int step = 1; step <= 3; ++step)
        Mouse(win::WM_MOUSEMOVE, {grip.X, grip.Y - 10 * step});
    EXPECT_EQ(slider->PixelOffset(), 30);
    // KnobGrip is worked out again from the knob's present place, so this compares where the knob
    // went with where the pointer went.
    EXPECT_EQ(KnobGrip(*slider).Y, grip.Y - 30) << "the pointer keeps its place on the knob";
    EXPECT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes.back(), 31 + 40) << "133 x 0.3 + 31 = 70.9";
    Mouse(win::WM_LBUTTONUP, {grip.X, grip.Y - 30}, 0);
    Mouse(win::WM_MOUSEMOVE, {grip.X, grip.Y - 60}, 0);
    EXPECT_EQ(slider->PixelOffset(), 30) << "no drag after the release";
}

// The pointer goes 150 pixels up on a travel of 100. Each further move still raises OnChange with
// 164, so a handler must expect repeated values.
TEST_F(Slider, DraggingBeyondTheTopStaysAtMaxAndStillRaisesOnChange) {
    TSlider* slider = WindowsSlider();
    TPoint grip = KnobGrip(*slider);
    Mouse(win::WM_LBUTTONDOWN, grip);
    Mouse(win::WM_MOUSEMOVE, {grip.X, grip.Y - 150});
    EXPECT_EQ(slider->PixelOffset(), slider->Travel());
    EXPECT_EQ(slider->Position(), 164);
    changes.clear();
    Mouse(win::WM_MOUSEMOVE, {grip.X, grip.Y - 151});
    Mouse(win::WM_MOUSEMOVE, {grip.X, grip.Y - 152});
    EXPECT_EQ(changes, (std::vector<int>{164, 164}));
    Mouse(win::WM_LBUTTONUP, grip, 0);
}

} // namespace
