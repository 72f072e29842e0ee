/*
 * Checks the value-holding controls: track bar, combo box, page control, progress bar and edit.
 * Each test places controls on the fixture's shown form, then changes them from code or through
 * simulated mouse and keyboard input sent to that form. An EventCounter hooked to OnChange tells
 * which changes are reported. The controls differ here: the track bar and the edit report changes
 * made by code, while the combo box and the page control report only the user's choice.
 */
#include <gtest/gtest.h>

#include "platform/vcl/combo_box.h"
#include "platform/vcl/edit.h"
#include "platform/vcl/page_control.h"
#include "platform/vcl/progress_bar.h"
#include "platform/vcl/tab_sheet.h"
#include "platform/vcl/track_bar.h"
#include "platform/win/messages.h"
#include "tests/vcl/control_fixture.h"
#include "tests/vcl/input.h"

using namespace vcl;
using vcltest::EventCounter;

namespace {

class Bars : public vcltest::ControlTest {};

} // namespace

TEST_F(Bars, ATrackBarRaisesOnChangeForEveryChangeOfPosition) {
    auto* bar = Make<TTrackBar>(Bounds(8, 8, 150, 45));
    bar->SetMax(50);
    bar->SetMin(2);
    // The counter is attached after the range is set, so nothing that SetMax or SetMin may raise
    // is counted.
    EventCounter changes;
    bar->SetOnChange(changes.Handler());
    // The value to set, the position expected afterwards and the running total of events. For
    // example 99 is cut to 50 and counts as the second change, and -5 is raised to 2 and counts as
    // the third.
    struct Step {
        int set;
        int position;
        int changes;
    };
    // Positions are kept within Min and Max; setting the same one again raises nothing.
    for (const Step& s : {Step{8, 8, 1}, Step{8, 8, 1}, Step{99, 50, 2}, Step{-5, 2, 3}}) {
        bar->SetPosition(s.set);
        EXPECT_EQ(bar->Position(), s.position) << s.set;
        EXPECT_EQ(changes.count, s.changes) << s.set;
    }
    // Pressing two pixels inside the thumb gives the bar the focus, which the keys below need,
    // without moving it: the count is still 3 afterwards.
    vcltest::ClickAt(*bar, {bar->ThumbRect().Left + 2, bar->ThumbRect().Top + 2});
    ASSERT_TRUE(bar->Focused());
    vcltest::PressKey(*form, win::VK_RIGHT);
    vcltest::PressKey(*form, win::VK_NEXT);
    // From the minimum of 2, the right arrow adds 1 and page down adds 2, which gives 5. Those two
    // moves bring the count from 3 to 5.
    EXPECT_EQ(bar->Position(), 2 + 1 + 2);
    EXPECT_EQ(changes.count, 5);
}

TEST_F(Bars, DraggingTheThumbFollowsThePointer) {
    auto* bar = Make<TTrackBar>(Bounds(8, 8, 150, 45));
    // Both rectangles are in the bar's own coordinates; FormPoint turns them into form
    // coordinates, because the messages are sent to the form.
    TRect thumb = bar->ThumbRect();
    TRect channel = bar->ChannelRect();
    vcltest::SendMouse(*form, win::WM_LBUTTONDOWN, vcltest::FormPoint(*bar, {thumb.Left + 2, thumb.Top + 2}),
                       win::MK_LBUTTON);
    vcltest::SendMouse(*form, win::WM_MOUSEMOVE, vcltest::FormPoint(*bar, {channel.Right + 40, thumb.Top}),
                       win::MK_LBUTTON);
    EXPECT_EQ(bar->Position(), bar->Max()) << "the bar holds the mouse while the button is down";
    vcltest::SendMouse(*form, win::WM_MOUSEMOVE,
                       vcltest::FormPoint(*bar, {(channel.Left + channel.Right) / 2, 0}), win::MK_LBUTTON);
    // This test leaves the range at its default, and the middle of the channel stands for 5. Only
    // the horizontal place counts, so a pointer at the top edge still drags.
    EXPECT_EQ(bar->Position(), 5);
    // The button is released at the left end of the channel, yet the position stays at 5: the
    // release ends the drag without moving the thumb.
    vcltest::SendMouse(*form, win::WM_LBUTTONUP, vcltest::FormPoint(*bar, {channel.Left, 0}));
    EXPECT_EQ(bar->Position(), 5);
}

TEST_F(Bars, AComboBoxRaisesOnChangeForTheUsersChoiceOnly) {
    auto* box = Make<TComboBox>(Bounds(8, 8, 145, 21));
    box->SetStyle(csDropDownList);
    // The quotes keep each entry whole. In comma text an unquoted space also separates items, so 8
    // and bit would become two.
    box->Items()->SetCommaText("\"8 bit\",\"16 bit\"");
    EventCounter changes;
    box->SetOnChange(changes.Handler());
    box->SetItemIndex(1);
    EXPECT_EQ(box->Text(), "16 bit");
    EXPECT_EQ(changes.count, 0);

    vcltest::Click(*box);
    ASSERT_TRUE(box->DroppedDown());
    EXPECT_EQ(form->DropDownControl(), box);
    // This rectangle is in screen coordinates, as the list hangs below the box and may reach
    // outside the form. It is therefore converted with ScreenToClient before the press is sent.
    TRect list = box->DropDownRect();
    EXPECT_EQ(list.Top, box->ScreenBounds().Bottom);
    // A point four pixels below the top of the list falls on the first item, so the index goes
    // from 1 to 0. The press alone chooses and closes the list, before any release.
    vcltest::SendMouse(*form, win::WM_LBUTTONDOWN, form->ScreenToClient({list.Left + 5, list.Top + 1 + 3}),
                       win::MK_LBUTTON);
    EXPECT_FALSE(box->DroppedDown());
    EXPECT_EQ(box->ItemIndex(), 0);
    EXPECT_EQ(changes.count, 1);

    // With the list closed, the arrow moves the choice directly and counts as the user's choice: 0
    // becomes 1 and the second event is raised.
    vcltest::PressKey(*form, win::VK_DOWN);
    EXPECT_EQ(box->ItemIndex(), 1);
    vcltest::PressKey(*form, win::VK_DOWN);
    EXPECT_EQ(changes.count, 2) << "past the last item nothing changes";
}

TEST_F(Bars, F4DropsAComboBoxsListDownAndEnterOrEscapeClosesIt) {
    auto* box = Make<TComboBox>(Bounds(8, 8, 145, 21));
    box->SetStyle(csDropDownList);
    box->Items()->SetCommaText("\"22050 Hz\",\"44100 Hz\",\"48000 Hz\"");
    box->SetItemIndex(1);
    EventCounter changes;
    box->SetOnChange(changes.Handler());
    box->SetFocus();
    // Each pass opens the list with F4 and closes it with another key, F4 itself being one of
    // them. The form must forget its drop-down control each time.
    for (win::WORD closing : {win::VK_RETURN, win::VK_ESCAPE, win::VK_F4}) {
        vcltest::PressKey(*form, win::VK_F4);
        ASSERT_TRUE(box->DroppedDown()) << closing;
        EXPECT_EQ(form->DropDownControl(), box);
        vcltest::PressKey(*form, closing);
        EXPECT_FALSE(box->DroppedDown()) << closing;
        EXPECT_EQ(form->DropDownControl(), nullptr);
    }
    EXPECT_EQ(box->ItemIndex(), 1);
    EXPECT_EQ(changes.count, 0) << "opening and closing the list chooses nothing";

    // Losing the focus, or being disabled, closes the list; a disabled box neither drops down nor chooses.
    auto* other = Make<TComboBox>(Bounds(8, 40, 145, 21));
    vcltest::PressKey(*form, win::VK_F4);
    vcltest::PressKey(*form, win::VK_TAB);
    EXPECT_TRUE(other->Focused());
    EXPECT_FALSE(box->DroppedDown());
    EXPECT_EQ(form->DropDownControl(), nullptr);
    box->SetFocus();
    vcltest::PressKey(*form, win::VK_F4);
    box->SetEnabled(false);
    EXPECT_FALSE(box->DroppedDown());
    EXPECT_EQ(form->DropDownControl(), nullptr);
    vcltest::Click(*box);
    vcltest::PressKey(*form, win::VK_F4);
    EXPECT_FALSE(box->DroppedDown());
    EXPECT_EQ(changes.count, 0);
}

TEST_F(Bars, APageControlShowsTheActivePageAndReportsTheUsersChoice) {
    auto* pages = Make<TPageControl>(Bounds(8, 8, 300, 200));
    TTabSheet* sheet[3];
    // The sheets are made without Make: SetPageControl puts them on the page control, while the
    // form stays their owner.
    for (int i = 0; i < 3; ++i) {
        sheet[i] = new TTabSheet(form);
        sheet[i]->SetPageControl(pages);
        sheet[i]->SetCaption("Page " + std::to_string(i));
    }
    EventCounter changes;
    pages->SetOnChange(changes.Handler());
    pages->SetActivePage(sheet[0]);
    EXPECT_EQ(changes.count, 0) << "code chooses without an event";
    EXPECT_TRUE(sheet[0]->Visible());
    EXPECT_FALSE(sheet[1]->Visible());
    EXPECT_EQ(sheet[0]->BoundsRect(), pages->DisplayRect());

    TRect tab = pages->TabRect(2);
    // The click also directs the keyboard to the page control, which the left arrow below relies
    // on.
    vcltest::ClickAt(*pages, {tab.Left + 3, tab.Top + 3});
    EXPECT_EQ(pages->ActivePage(), sheet[2]);
    EXPECT_EQ(pages->ActivePageIndex(), 2);
    EXPECT_FALSE(sheet[0]->Visible());
    EXPECT_EQ(changes.count, 1);

    // Hiding a tab changes the tab numbers but not the page numbers. Tabs 0 and 2 remain, so the
    // active sheet moves to tab index 1, while Pages still counts three sheets and raises the list
    // error for index 3.
    sheet[1]->SetTabVisible(false);
    EXPECT_EQ(pages->TabIndex(), 1) << "among the tabs that show";
    EXPECT_EQ(pages->Pages(1), sheet[1]);
    EXPECT_THROW(pages->Pages(3), EListError);
    // The arrow skips the sheet whose tab is hidden and goes from sheet 2 straight to sheet 0.
    vcltest::PressKey(*form, win::VK_LEFT);
    EXPECT_EQ(pages->ActivePage(), sheet[0]);
    EXPECT_EQ(changes.count, 2);
}

TEST_F(Bars, AProgressBarStaysInItsRange) {
    auto* bar = Make<TProgressBar>(Bounds(12, 32, 253, 16));
    bar->SetPosition(120);
    EXPECT_EQ(bar->Position(), 100);
    bar->SetPosition(95);
    // StepIt from 95 would pass the maximum of 100 and wraps to 0. StepBy does not wrap downwards:
    // 0 minus 5 stays at 0.
    bar->StepIt();
    EXPECT_EQ(bar->Position(), 0) << "stepping past the end starts again";
    bar->StepBy(-5);
    EXPECT_EQ(bar->Position(), 0);
}

TEST_F(Bars, AnEditCountsItsLimitInCharacters) {
    auto* edit = Make<TEdit>(Bounds(8, 8, 121, 21));
    EventCounter changes;
    edit->SetOnChange(changes.Handler());
    edit->SetMaxLength(3);
    // The word has five characters in seven bytes of UTF-8. A limit of 3 keeps "Gr" and the
    // two-byte letter after it, four bytes in all; a limit counted in bytes would cut that letter
    // in half. The literal is split because the final e would otherwise be read as part of the hex
    // escape.
    edit->SetText("Gr\xC3\xBC\xC3\x9F"
                  "e");
    EXPECT_EQ(edit->Text(), "Gr\xC3\xBC");
    EXPECT_EQ(changes.count, 1);
}
