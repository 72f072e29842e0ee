/*
 * Drives a logging form through showing, activation, closing, keyboard and mouse input and modal
 * loops, and checks frame sizes and numbered message handlers on other forms. The form appends its
 * events to a static log, so a test clears the log once its setup is over and compares the whole
 * sequence, order included. Input is sent to the form's window at once, except around ShowModal,
 * where it is queued beforehand because that call does not return until the dialog closes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/vcl/application.h"
#include "platform/vcl/class_publisher.h"
#include "platform/vcl/screen.h"
#include "platform/win/messages.h"
#include "platform/win/windows.h"
#include "tests/vcl/input.h"
#include "tests/vcl/life_form.h"

using namespace vcl;
using vcltest::TfrmLife;
using Log = std::vector<std::string>;

namespace {

class Forms : public ::testing::Test {
protected:
    // The log is static and outlives the forms, so entries from an earlier test would otherwise
    // still be in it.
    Forms() { TfrmLife::log.clear(); }

    TfrmLife* NewLife(const char* name = "life") {
        auto* form = new TfrmLife(&application);
        form->SetName(name);
        return form;
    }

    TApplication application;
};

// Compares addresses and never follows the pointer, so it can also be asked about a form that has
// already been deleted.
bool IsForm(TCustomForm* form) {
    for (int i = 0; i < Screen->FormCount(); ++i)
        if (Screen->Forms(i) == form)
            return true;
    return false;
}

// Runs a task from inside the next message loop, as a person's input would arrive.
void Later(std::function<void()> task) {
    // Nothing runs here: the task waits until a loop on this same thread takes it out. Whatever it
    // captures by reference must still be alive then.
    win::PostThreadTask(win::GetCurrentThreadId(), std::move(task));
}

} // namespace

TEST_F(Forms, CreationShowingAndDestruction) {
    TfrmLife* form = NewLife();
    EXPECT_EQ(TfrmLife::log, (Log{"create"}));
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(win::IsWindow(form->Handle()));
    EXPECT_FALSE(win::IsWindowVisible(form->Handle()));

    form->Show();
    EXPECT_TRUE(win::IsWindowVisible(form->Handle()));
    EXPECT_TRUE(form->Active());
    // Activation focuses the first control in tab order.
    EXPECT_EQ(TfrmLife::log, (Log{"create", "show", "activate life", "chkA enter"}));

    win::HWND hwnd = form->Handle();
    delete form;
    EXPECT_EQ(TfrmLife::log.back(), "destroy");
    EXPECT_FALSE(win::IsWindow(hwnd));
    EXPECT_FALSE(IsForm(form));
}

TEST_F(Forms, OnShowRunsEachTimeTheFormGoesFromHiddenToShown) {
    TfrmLife* form = NewLife();
    form->Show();
    form->Show();
    form->Hide();
    form->Show();
    // Each comparison adds 0 or 1. Show, Show, Hide, Show gives 2 shows and 1 hide, since the
    // second Show finds the form already visible.
    int shows = 0, hides = 0;
    for (const auto& entry : TfrmLife::log) {
        shows += entry == "show";
        hides += entry == "hide";
    }
    EXPECT_EQ(shows, 2);
    EXPECT_EQ(hides, 1);
}

TEST_F(Forms, CloseDoesWhatOnCloseAnswers) {
    struct Case {
        TCloseAction action;
        bool visible;
        TWindowState state;
        bool freed;
    };
    const Case cases[] = {
        {caHide, false, wsNormal, false},
        {caNone, true, wsNormal, false},
        {caMinimize, true, wsMinimized, false},
        {caFree, false, wsNormal, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.action));
        TfrmLife::log.clear();
        TfrmLife* form = NewLife();
        form->Show();
        form->closeAction = c.action;
        form->Close();
        if (c.freed) {
            // Release: still there until the message being handled is done.
            EXPECT_TRUE(IsForm(form));
            application.ProcessMessages();
            EXPECT_FALSE(IsForm(form));
            EXPECT_EQ(TfrmLife::log.back(), "destroy");
            // The form is gone by now, so neither the checks below nor the delete may touch it.
            // The visible and state values of the caFree row are therefore not compared.
            continue;
        }
        EXPECT_EQ(form->Visible(), c.visible);
        EXPECT_EQ(form->WindowState(), c.state);
        delete form;
    }
}

TEST_F(Forms, OnCloseQueryCanKeepTheFormOpen) {
    TfrmLife* form = NewLife();
    form->Show();
    // With the query refused, OnClose is not asked at all: the log has no close entry, and
    // closeAction plays no part.
    form->canClose = false;
    TfrmLife::log.clear();
    form->Close();
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(TfrmLife::log, (Log{"closequery"}));
}

TEST_F(Forms, TheCloseBoxClosesTheForm) {
    TfrmLife* form = NewLife();
    form->Show();
    win::SendMessageA(form->Handle(), win::WM_SYSCOMMAND, win::SC_CLOSE, 0);
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(IsForm(form)) << "caHide: only hidden";
}

TEST_F(Forms, ActivationMovesBetweenForms) {
    TfrmLife* first = NewLife("first");
    TfrmLife* second = NewLife("second");
    first->Show();
    TfrmLife::log.clear();
    second->Show();
    // Going back to the first form logs nothing for chkA, because the focused control within that
    // form has not changed.
    win::SetActiveWindow(first->Handle());
    EXPECT_EQ(TfrmLife::log, (Log{"show", "deactivate first", "activate second", "chkA enter",
                                  "deactivate second", "activate first"}));
}

TEST_F(Forms, AClickFocusesTheControlAfterTheOldOneHasExited) {
    TfrmLife* form = NewLife();
    form->Show();
    TfrmLife::log.clear();
    vcltest::Click(*form->chkB);
    EXPECT_EQ(TfrmLife::log, (Log{"chkA exit", "chkB enter", "chkB click"}));
    EXPECT_TRUE(form->chkB->Focused());
    EXPECT_TRUE(form->chkB->Checked());
}

TEST_F(Forms, AButtonReleasedOutsideItDoesNotClick) {
    TfrmLife* form = NewLife();
    form->Show();
    TfrmLife::log.clear();
    vcltest::SendMouse(*form, win::WM_LBUTTONDOWN, vcltest::FormPoint(*form->chkB, {2, 2}), win::MK_LBUTTON);
    // This point is in the form's client coordinates, off chkB. The press has already moved the
    // focus, so exit and enter are logged, but a release out here is no click.
    vcltest::SendMouse(*form, win::WM_MOUSEMOVE, {250, 150}, win::MK_LBUTTON);
    vcltest::SendMouse(*form, win::WM_LBUTTONUP, {250, 150});
    EXPECT_FALSE(form->chkB->Checked());
    EXPECT_EQ(TfrmLife::log, (Log{"chkA exit", "chkB enter"}));
}

TEST_F(Forms, KeysMoveTheFocusAndPressButtons) {
    TfrmLife* form = NewLife();
    form->Show();
    TfrmLife::log.clear();
    vcltest::PressKey(*form, win::VK_TAB);
    // PressKey sends only the key down, so the check box has to act on that without waiting for a
    // key up.
    vcltest::PressKey(*form, win::VK_SPACE);
    EXPECT_EQ(TfrmLife::log, (Log{"chkA exit", "chkB enter", "chkB click"}));
    EXPECT_TRUE(form->chkB->Checked());

    struct Case {
        win::WORD key;
        const char* button;
        TModalResult result;
    };
    for (const Case& c :
         {Case{win::VK_RETURN, "btnOk click", mrOk}, Case{win::VK_ESCAPE, "btnCancel click", mrCancel}}) {
        TfrmLife::log.clear();
        form->SetModalResult(mrNone);
        vcltest::PressKey(*form, c.key);
        // A single entry means that the button was pressed without taking the focus from chkB,
        // which would have logged an exit and an enter.
        EXPECT_EQ(TfrmLife::log, (Log{c.button}));
        EXPECT_EQ(form->ModalResult(), c.result);
    }
}

TEST_F(Forms, TabGoesRoundInTabOrder) {
    TfrmLife* form = NewLife();
    form->Show();
    std::vector<TWinControl*> visited;
    // Starting on chkA, three Tabs visit the other controls and the fourth wraps round to chkA.
    for (int i = 0; i < 4; ++i) {
        vcltest::PressKey(*form, win::VK_TAB);
        visited.push_back(form->ActiveControl());
    }
    EXPECT_EQ(visited, (std::vector<TWinControl*>{form->chkB, form->btnOk, form->btnCancel, form->chkA}));
}

TEST_F(Forms, ShowModalReturnsTheModalResult) {
    struct Case {
        const char* what;
        std::function<void(TfrmLife&)> input;
        TModalResult result;
    };
    const Case cases[] = {
        {"click OK", [](TfrmLife& f) { vcltest::Click(*f.btnOk); }, mrOk},
        {"click Cancel", [](TfrmLife& f) { vcltest::Click(*f.btnCancel); }, mrCancel},
        {"Enter", [](TfrmLife& f) { vcltest::PressKey(f, win::VK_RETURN); }, mrOk},
        {"Escape", [](TfrmLife& f) { vcltest::PressKey(f, win::VK_ESCAPE); }, mrCancel},
        {"close box",
         [](TfrmLife& f) { win::SendMessageA(f.Handle(), win::WM_SYSCOMMAND, win::SC_CLOSE, 0); }, mrCancel},
    };
    TfrmLife* owner = NewLife("owner");
    owner->Show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TfrmLife* dialog = NewLife("dialog");
        // Queued before ShowModal, which blocks until the dialog closes. The captured references
        // hold because the task runs inside that call, within the same turn of this loop.
        Later([&] {
            EXPECT_FALSE(win::IsWindowEnabled(owner->Handle())) << "the other windows wait";
            c.input(*dialog);
        });
        EXPECT_EQ(dialog->ShowModal(), c.result);
        EXPECT_FALSE(dialog->Visible());
        EXPECT_TRUE(win::IsWindowEnabled(owner->Handle()));
        // However it was closed, the dialog is only hidden when ShowModal returns, so it can still
        // be read above and has to be deleted here.
        delete dialog;
    }
}

TEST_F(Forms, AModalFormThatRefusesToCloseStaysInItsLoop) {
    TfrmLife* dialog = NewLife();
    dialog->canClose = false;
    // Tasks run in the order they were posted. The OK click is refused and must not end the loop;
    // the second task then allows closing and clicks Cancel. The result has to be mrCancel, with
    // nothing left of the earlier mrOk.
    Later([&] { vcltest::Click(*dialog->btnOk); });
    Later([&] {
        EXPECT_TRUE(dialog->Visible());
        dialog->canClose = true;
        vcltest::Click(*dialog->btnCancel);
    });
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
}

TEST_F(Forms, ClientSizeFollowsTheBorderStyle) {
    struct Case {
        TFormBorderStyle style;
        int frameWidth;  // Width - ClientWidth
        int frameHeight; // Height - ClientHeight
    };
    const Case cases[] = {
        {bsSizeable, 8, 27}, {bsSingle, 6, 25}, {bsDialog, 6, 25}, {bsToolWindow, 6, 25}, {bsNone, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.style));
        auto* form = new TForm(&application);
        // The style is set first because the outer size is the client size plus that style's
        // frame. For bsSizeable, 275 by 87 becomes 275 + 8 = 283 by 87 + 27 = 114.
        form->SetBorderStyle(c.style);
        form->SetClientWidth(275);
        form->SetClientHeight(87);
        EXPECT_EQ(form->Width(), 275 + c.frameWidth);
        EXPECT_EQ(form->Height(), 87 + c.frameHeight);
        win::RECT client;
        win::GetClientRect(form->Handle(), &client);
        EXPECT_EQ(client.right, 275);
        EXPECT_EQ(client.bottom, 87);
        delete form;
    }
}

namespace {

// A window that cannot be resized, through its WM_GETMINMAXINFO handler.
class TfrmFixed : public TForm {
    VCL_CLASS(TfrmFixed, TForm)

    explicit TfrmFixed(TComponent* owner) : TForm(owner) {
        RegisterMessageHandler(win::WM_GETMINMAXINFO, &TfrmFixed::WMGetMinMaxInfo);
        RegisterMessageHandler(win::WM_USER + 1, &TfrmFixed::First);
        // A second handler for the number registered just above. The later one receives the
        // message, and its call to Inherited reaches the earlier one.
        RegisterMessageHandler(win::WM_USER + 1, &TfrmFixed::Second);
    }

    std::vector<std::string> calls;

private:
    void WMGetMinMaxInfo(TMessage& message) {
        auto* info = reinterpret_cast<win::MINMAXINFO*>(message.LParam);
        // Equal minimum and maximum leave one possible size: a request for 400 by 50 is cut to 167
        // wide and raised to 159 high.
        info->ptMinTrackSize = {167, 159};
        info->ptMaxTrackSize = {167, 159};
        message.Result = 0;
    }
    void First(TMessage& message) {
        calls.push_back("first");
        message.Result = 7;
    }
    // Result is left alone when WParam is 0, so the sender gets 0. With a WParam of 1 the message
    // is passed on and the sender gets the 7 that First sets.
    void Second(TMessage& message) {
        calls.push_back("second");
        if (message.WParam)
            Inherited(message);
    }
};

VCL_PUBLISH(TfrmFixed) {}

} // namespace

TEST_F(Forms, MessageHandlersByNumberOverrideAndPassOn) {
    auto* form = new TfrmFixed(&application);
    form->Handle();
    form->SetBounds(5, 6, 400, 50);
    EXPECT_EQ(form->Width(), 167);
    EXPECT_EQ(form->Height(), 159);
    // 159 less the 27 that the frame of a sizeable form takes in height.
    EXPECT_EQ(form->ClientHeight(), 132);

    EXPECT_EQ(win::SendMessageA(form->Handle(), win::WM_USER + 1, 0, 0), 0);
    EXPECT_EQ(form->calls, (std::vector<std::string>{"second"}));
    EXPECT_EQ(win::SendMessageA(form->Handle(), win::WM_USER + 1, 1, 0), 7);
    EXPECT_EQ(form->calls, (std::vector<std::string>{"second", "second", "first"}));
}
