/*
 * Places labels, panels, shapes, check boxes and scroll boxes on a form and checks where they end
 * up after aligning, scrolling, hiding or changing parent. Two observers serve as probes: one
 * hears of areas to paint again, the other of events in the life of forms. Their callbacks write
 * to locals of the running test, so the fixture unhooks them at the end. Expected places are sums
 * of the offsets, borders and scroll positions along the chain of parents.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/vcl/check_box.h"
#include "platform/vcl/label.h"
#include "platform/vcl/observers.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/scroll_box.h"
#include "platform/vcl/shape.h"
#include "tests/vcl/control_fixture.h"
#include "tests/vcl/input.h"

using namespace vcl;

namespace {

class Layout : public vcltest::ControlTest {
protected:
    // Runs before the base class destructor, so nothing torn down there can reach a callback whose
    // captured locals are gone.
    ~Layout() override {
        SetInvalidationObserver(nullptr);
        SetFormObserver(nullptr);
    }
};

} // namespace

TEST_F(Layout, ChildOrderPutsNonWindowedControlsFirstEachInInsertionOrder) {
    auto* label1 = Make<TLabel>(Bounds(0, 0, 10, 10));
    auto* panel = Make<TPanel>(Bounds(0, 20, 10, 10));
    auto* label2 = Make<TLabel>(Bounds(0, 40, 10, 10));
    auto* box = Make<TCheckBox>(Bounds(0, 60, 10, 10));
    std::vector<TControl*> order;
    for (int i = 0; i < form->ControlCount(); ++i)
        order.push_back(form->Controls(i));
    EXPECT_EQ(order, (std::vector<TControl*>{label1, label2, panel, box}));
    // The point lies in panel, which covers 20 to 30 down the form. The last argument admits
    // windowed controls; without it the panel would not be found.
    EXPECT_EQ(form->ControlAtPos({5, 25}, false, true), panel);
    EXPECT_THROW(form->Controls(4), EListError);
    box->SetParent(panel);
    EXPECT_EQ(form->ControlCount(), 3);
    EXPECT_EQ(panel->Controls(0), box);
}

TEST_F(Layout, AlignedPanelsCloseUpWhenOneHidesAndMakeRoomWhenItShowsAgain) {
    auto* top1 = Make<TPanel>(Bounds(0, 0, 50, 30));
    auto* top2 = Make<TPanel>(Bounds(0, 30, 50, 40));
    auto* rest = Make<TPanel>(Bounds(0, 70, 50, 50));
    top1->SetAlign(alTop);
    top2->SetAlign(alTop);
    rest->SetAlign(alClient);
    int client = form->ClientHeight();
    EXPECT_EQ(rest->BoundsRect(), Bounds(0, 70, form->ClientWidth(), client - 70));

    top1->Hide();
    // Hiding the panel that is 30 high moves everything below it up by 30: top2 from 30 to 0 and
    // rest from 70 to 40.
    EXPECT_EQ(top2->Top(), 0);
    EXPECT_EQ(rest->BoundsRect(), Bounds(0, 40, form->ClientWidth(), client - 40));

    top1->Show();
    EXPECT_EQ(top1->Top(), 0);
    EXPECT_EQ(top2->Top(), 30);
    EXPECT_EQ(rest->Top(), 70);

    form->SetClientWidth(250);
    EXPECT_EQ(top2->Width(), 250) << "aligned children follow the parent's size";
    EXPECT_EQ(rest->Width(), 250);
}

TEST_F(Layout, BevelsAndBordersNarrowWhatAlignedChildrenShare) {
    auto* outer = Make<TPanel>(Bounds(10, 10, 200, 100));
    outer->SetBevelInner(bvLowered);
    outer->SetBorderWidth(2);
    outer->SetBorderStyle(bsSingle);
    auto* inner = Make<TPanel>(Bounds(0, 0, 10, 10), outer);
    inner->SetAlign(alClient);
    // Client edge 2 on each side; outer and inner bevel 1 each and a border of 2.
    EXPECT_EQ(outer->ClientWidth(), 196);
    // The inset is 1 + 1 + 2 = 4 on each side, so a client area of 196 by 96 leaves 188 by 88,
    // starting at 4,4.
    EXPECT_EQ(inner->BoundsRect(), Bounds(4, 4, 188, 88));
    TPoint screen = inner->ClientToScreen({0, 0});
    TPoint origin = form->ClientOrigin();
    EXPECT_EQ(screen, (TPoint{origin.X + 10 + 2 + 4, origin.Y + 10 + 2 + 4}));
    EXPECT_EQ(inner->ScreenToClient(screen), (TPoint{0, 0}));
}

TEST_F(Layout, ClicksFindTheControlThroughNestedPanels) {
    auto* outer = Make<TPanel>(Bounds(20, 20, 200, 150));
    outer->SetBorderStyle(bsSingle);
    auto* inner = Make<TPanel>(Bounds(10, 10, 150, 100), outer);
    auto* box = Make<TCheckBox>(Bounds(5, 5, 80, 17), inner);
    auto* disabled = Make<TCheckBox>(Bounds(5, 40, 80, 17), inner);
    disabled->SetEnabled(false);
    // Both clicks go to the form's window, so the control has to be found from the point, down
    // through two panels and a border, and a disabled one must be left unchanged.
    vcltest::Click(*box);
    vcltest::Click(*disabled);
    EXPECT_TRUE(box->Checked());
    EXPECT_FALSE(disabled->Checked());
}

TEST_F(Layout, VisibleChangesReportTheAreaToPaintAgain) {
    auto* panel = Make<TPanel>(Bounds(10, 20, 100, 50));
    auto* shape = Make<TShape>(Bounds(4, 4, 16, 6), panel);
    auto* box = Make<TCheckBox>(Bounds(30, 4, 60, 17), panel);
    std::vector<const TControl*> reported;
    SetInvalidationObserver([&](const TControl& control, const TRect& rect) {
        EXPECT_EQ(rect, control.ScreenBounds());
        reported.push_back(&control);
    });
    struct Case {
        const char* what;
        std::function<void()> change;
        const TControl* control;
    };
    // The order matters: the second row repeats the caption set by the first and expects no
    // report, which the null control stands for. In the font row the panel's font changes but the
    // check box is looked for, since it takes its font from its parent.
    const Case cases[] = {
        {"caption", [&] { panel->SetCaption("Karte #1"); }, panel},
        {"same caption again", [&] { panel->SetCaption("Karte #1"); }, nullptr},
        {"brush of a shape", [&] { shape->Brush()->SetColor(clLime); }, shape},
        {"font of the parent", [&] { panel->Font()->SetStyle({fsBold}); }, box},
        {"checked", [&] { box->SetChecked(true); }, box},
    };
    for (const auto& c : cases) {
        reported.clear();
        c.change();
        if (c.control)
            EXPECT_NE(std::find(reported.begin(), reported.end(), c.control), reported.end()) << c.what;
        else
            EXPECT_TRUE(reported.empty()) << c.what;
    }
    TPoint origin = form->ClientOrigin();
    EXPECT_EQ(shape->ScreenBounds(), Bounds(origin.X + 10 + 4, origin.Y + 20 + 4, 16, 6));
}

// Where a control lies on the screen, and on which form, is worked out once and kept until something
// moves: every change of place, parent or frame on the way up to the form must show in what a repaint
// request reports next.
TEST_F(Layout, RepaintRequestsFollowEveryChangeOfPlaceOnTheWayUpToTheForm) {
    auto* outer = Make<TPanel>(Bounds(10, 20, 300, 200));
    auto* box = Make<TScrollBox>(Bounds(5, 5, 200, 100), outer);
    auto* inner = Make<TPanel>(Bounds(0, 0, 400, 60), box);
    auto* shape = Make<TShape>(Bounds(4, 4, 16, 6), inner);
    const TCustomForm* reportedForm = nullptr;
    TRect reported;
    SetInvalidationObserver([&](const TControl& control, const TRect& rect) {
        if (&control == shape) {
            reportedForm = control.ParentForm();
            reported = rect;
        }
    });
    // Relies on Invalidate calling the observer before it returns. The form is cleared first so
    // that a request that reports nothing leaves it null, instead of letting the previous answer
    // pass for a new one.
    auto request = [&] {
        reportedForm = nullptr;
        shape->Invalidate();
        return reported;
    };
    TRect before = request();
    ASSERT_EQ(reportedForm, form);
    struct Case {
        const char* what;
        std::function<void()> change;
        int dx, dy;
    };
    // Each row starts where the one before left off, so dx and dy are steps and not totals. A
    // sunken border is 2 wide and a flat one 1: turning outer and box flat moves the shape back by
    // 1 + 1, and taking the box's flat border away by 1 more.
    const Case cases[] = {
        {"the form moves", [&] { form->SetBounds(150, 120, 400, 300); }, 50, 20},
        {"a panel on the way moves", [&] { outer->SetLeft(17); }, 7, 0},
        {"that panel gets a sunken border", [&] { outer->SetBorderStyle(bsSingle); }, 2, 2},
        {"it and the box in it turn flat", [&] { outer->SetCtl3D(false); }, -2, -2},
        {"the box scrolls", [&] { box->HorzScrollBar()->SetPosition(30); }, -30, 0},
        {"the box loses its border", [&] { box->SetBorderStyle(bsNone); }, -1, -1},
        {"the shape itself moves", [&] { shape->SetTop(9); }, 0, 5},
    };
    for (const auto& c : cases) {
        c.change();
        TRect now = request();
        EXPECT_EQ(now, before.Offset(c.dx, c.dy)) << c.what;
        EXPECT_EQ(reportedForm, form) << c.what;
        before = now;
    }

    // A form without a frame has its client area where the window starts.
    TPoint frameOrigin = form->ClientOrigin();
    form->SetBorderStyle(bsNone);
    EXPECT_EQ(request(), before.Offset(form->Left() - frameOrigin.X, form->Top() - frameOrigin.Y));

    auto* other = new TForm(&application);
    other->SetBounds(20, 30, 200, 100);
    inner->SetParent(other);
    // Scrolling by 30 left inner at -30, and it keeps that Left under its new parent; the shape
    // adds its own 4 across and 9 down.
    EXPECT_EQ(request(), Bounds(other->ClientOrigin().X - 30 + 4, other->ClientOrigin().Y + 9, 16, 6))
        << "the panel keeps its scrolled place on its new form";
    EXPECT_EQ(reportedForm, other);
    // Deleting a form takes the controls parented on it along, so inner has to leave first.
    inner->SetParent(nullptr);
    EXPECT_EQ(shape->ParentForm(), nullptr);
    delete other;
    // Back in the box, the shape must be reported exactly where it was before the move, with
    // nothing of the other form left in the remembered position.
    inner->SetParent(box);
    EXPECT_EQ(request(), before.Offset(form->Left() - frameOrigin.X, form->Top() - frameOrigin.Y));
}

TEST_F(Layout, OnResizeFollowsChangesOfSizeOnly) {
    auto* panel = Make<TPanel>(Bounds(10, 20, 100, 50));
    int resizes = 0;
    panel->SetOnResize(TNotifyEvent([&](TObject*) { ++resizes; }));
    panel->SetLeft(30);
    EXPECT_EQ(resizes, 0);
    panel->SetWidth(4);
    panel->SetHeight(112);
    EXPECT_EQ(resizes, 2);
}

TEST_F(Layout, AScrollBoxScrollsItsChildren) {
    auto* box = Make<TScrollBox>(Bounds(0, 0, 200, 100));
    auto* strip = Make<TPanel>(Bounds(0, 0, 180, 60), box);
    auto* second = Make<TPanel>(Bounds(180, 0, 180, 60), box);
    box->HorzScrollBar()->SetMargin(4);
    TControlScrollBar* bar = box->HorzScrollBar();
    ASSERT_TRUE(bar->IsScrollBarVisible());
    EXPECT_FALSE(box->VertScrollBar()->IsScrollBarVisible());
    // Two panels of 180 end at 360, and the margin of 4 makes 364.
    EXPECT_EQ(bar->Range(), 364);
    EXPECT_EQ(box->ClientHeight(), 100 - 4 - TControlScrollBar::kSize)
        << "the bar takes room from the client";

    // The right arrow of the bar, below the client area.
    vcltest::ClickAt(*box, {box->ClientWidth() - 5, box->ClientHeight() + 5});
    // The arrow lies outside the client area but is addressed in client coordinates, hence a y
    // beyond ClientHeight. One click moves the bar by one increment and the children by as much
    // the other way.
    EXPECT_EQ(bar->Position(), bar->Increment());
    EXPECT_EQ(strip->Left(), -bar->Increment());
    // Far past the end, so the position stops at the range less the client width: 364 - 196 = 168.
    // The second panel then ends at 360 - 168 = 192, which is the margin of 4 short of the edge.
    bar->SetPosition(1000);
    EXPECT_EQ(bar->Position(), 364 - box->ClientWidth());
    EXPECT_EQ(second->Left() + second->Width(), box->ClientWidth() - 4);

    // The remaining panel needs 180 + 4 = 184, less than the client width of 196, so the bar goes
    // and the position returns to 0.
    second->Hide();
    EXPECT_FALSE(bar->IsScrollBarVisible());
    EXPECT_EQ(strip->Left(), 0) << "with nothing to scroll the box scrolls back";
}

TEST_F(Layout, AScrollBoxAlignsAcrossItsWholeRangeAtTheScrolledPosition) {
    auto* box = Make<TScrollBox>(Bounds(0, 0, 200, 100));
    box->HorzScrollBar()->SetMargin(4);
    auto* top = Make<TPanel>(Bounds(0, 0, 200, 20), box);
    top->SetAlign(alTop);
    auto* wide = Make<TPanel>(Bounds(6, 30, 300, 40), box);
    EXPECT_EQ(top->Width(), 310) << "as far as the unaligned panel and the margin reach";
    box->HorzScrollBar()->SetPosition(50);
    EXPECT_EQ(top->Left(), -50);
    // The width was 6 + 300 + 4 = 310 and becomes 6 + 400 + 4 = 410, while the left edge has to
    // stay at -50 instead of jumping to 0.
    wide->SetWidth(400);
    EXPECT_EQ(top->BoundsRect(), Bounds(-50, 0, 410, 20)) << "realigned where the box is scrolled to";
    // 6 + 100 + 4 = 110 fits inside the box, so there is nothing left to scroll and the aligned
    // panel falls back to the client width.
    wide->SetWidth(100);
    EXPECT_EQ(top->BoundsRect(), Bounds(0, 0, box->ClientWidth(), 20)) << "never narrower than the box";
}

TEST_F(Layout, TheFormObserverFollowsFormsThroughTheirLife) {
    std::vector<std::pair<TCustomForm*, TFormEvent>> events;
    // Must be in place before the form is made, or its Created event would go unheard. The
    // recorded addresses are only compared, so they may outlast the form.
    SetFormObserver([&](TCustomForm& f, TFormEvent event) { events.emplace_back(&f, event); });
    auto* other = new TForm(&application);
    other->Show();
    other->Hide();
    delete other;
    EXPECT_EQ(events, (std::vector<std::pair<TCustomForm*, TFormEvent>>{{other, TFormEvent::Created},
                                                                        {other, TFormEvent::Shown},
                                                                        {other, TFormEvent::Hidden},
                                                                        {other, TFormEvent::Destroyed}}));
}
