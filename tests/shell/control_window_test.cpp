// The control window with stand-ins for the windows it opens: opening and freeing them, the ways their
// creation can end, their closing notices, the settings dialog, stay-on-top, the size lock, the
// settings store and the tray notices.
#include <gtest/gtest.h>

#include "driverlink/discovery.h"
#include "platform/vcl/registry.h"
#include "platform/win/messages.h"
#include "platform/win/msgbox.h"
#include "platform/win/windows.h"
#include "shell/control_window.h"
#include "shell/startup.h"
#include "shell/main_form.h"
#include "tests/shell/shell_fixture.h"
#include "tests/vcl/input.h"

namespace shelltest {
namespace {

using shell::MixControlWnd;

bool Topmost(vcl::TForm* form) {
    return win::GetWindowLongA(form->Handle(), win::GWL_EXSTYLE) & win::WS_EX_TOPMOST;
}

const TStandInWindow* StandIn(vcl::TForm* form) {
    return dynamic_cast<const TStandInWindow*>(form);
}

class ControlWindow : public ShellFixture {
protected:
    ControlWindow() { CreateForms(); }
    // A click on the box, as the user gives it.
    void Click(vcl::TCheckBox* box) {
        vcltest::Click(*box);
        // Handles whatever the click left in the queue, so that the checks see the finished state.
        ProcessMessages();
    }
};

TEST_F(ControlWindow, IsMadeAsDiscoveryAndTheDesignSay) {
    EXPECT_EQ(MixControlWnd->Caption(), "Zorv 7");
    EXPECT_EQ(MixControlWnd->Icon()->Handle(), shell::MixerIcon);
    EXPECT_FALSE(MixControlWnd->Visible());
    EXPECT_EQ(driverlink::CardCount, 2);
    // The size lock holds this height, and closing stores it.
    EXPECT_EQ(shell::ControlWndHeight, 159);
    EXPECT_EQ(MixControlWnd->SizeLocked, -1);
    EXPECT_FALSE(shell::TerminateApp);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ControlWindow, TickedBoxOpensItsWindowOwnedByTheControlWindowAndClearingFreesIt) {
    Click(MixControlWnd->chkDigitalOutputs);
    vcl::TForm* window = shell::DigitalOutputsWindow;
    ASSERT_TRUE(StandIn(window));
    EXPECT_EQ(window->Owner(), MixControlWnd);
    EXPECT_TRUE(window->Visible());
    // Only the reference that belongs to the clicked box is set.
    EXPECT_EQ(shell::AnalogInputsWindow, nullptr);

    // Ticked again programmatically while open: the same window stays.
    MixControlWnd->chkDigitalOutputs->SetChecked(true);
    EXPECT_EQ(shell::DigitalOutputsWindow, window);

    // A click toggles, so this one clears the box.
    Click(MixControlWnd->chkDigitalOutputs);
    EXPECT_EQ(shell::DigitalOutputsWindow, nullptr);
    EXPECT_TRUE(TStandInWindow::Living().empty());
}

struct FailedCreation {
    Creation creation;
    std::vector<Box> boxes;
};

class WindowThatCannotStart : public ControlWindow, public ::testing::WithParamInterface<FailedCreation> {};

TEST_P(WindowThatCannotStart, ClearsItsBoxAndLeavesNoWindow) {
    // Has to be set before the click, because the click is what creates the window.
    creation = GetParam().creation;
    Click(MixControlWnd->chkAnalogInputs);
    EXPECT_FALSE(MixControlWnd->chkAnalogInputs->Checked());
    EXPECT_EQ(shell::AnalogInputsWindow, nullptr);
    EXPECT_TRUE(TStandInWindow::Living().empty());
    EXPECT_EQ(Boxes(), GetParam().boxes);
}

// Only Fails tells the user anything, in one box whose text is the failure message with a full
// stop added. The other two endings must clear the tick silently, so their lists are empty.
INSTANTIATE_TEST_SUITE_P(
    Creations, WindowThatCannotStart,
    ::testing::Values(FailedCreation{Creation::NotReady, {}}, FailedCreation{Creation::Aborts, {}},
                      FailedCreation{Creation::Fails,
                                     {{"Zorv 7 Manager", std::string(kCreationFailure) + ".",
                                       win::MB_OK | win::MB_ICONSTOP}}}));

TEST_F(ControlWindow, WindowClosingItselfClearsItsBoxAndNoticesForOtherFormsAreIgnored) {
    Click(MixControlWnd->chkAnalogInputs);
    Click(MixControlWnd->chkDigitalInputs);
    // Kept for its address alone. Once the window is freed, the pointer is only sent as a number
    // and must not be dereferenced, neither here nor by whoever receives the notice.
    vcl::TForm* closed = shell::AnalogInputsWindow;
    closed->Close();
    ProcessMessages();
    EXPECT_FALSE(MixControlWnd->chkAnalogInputs->Checked());
    EXPECT_EQ(shell::AnalogInputsWindow, nullptr);
    // Only the digital inputs window is left.
    ASSERT_EQ(TStandInWindow::Living().size(), 1u);

    // The freed window again, a form no reference holds, and none at all.
    for (win::LPARAM form : {reinterpret_cast<win::LPARAM>(closed),
                             reinterpret_cast<win::LPARAM>(shell::frmMain), win::LPARAM(0)})
        win::SendMessageA(MixControlWnd->Handle(), shell::UM_CHILDCLOSED, 0, form);
    // The notice with 0 is the tricky one: it equals every reference that is null, such as
    // AnalogInputsWindow by now. None of the three may disturb the window that is still open.
    EXPECT_TRUE(MixControlWnd->chkDigitalInputs->Checked());
    EXPECT_TRUE(StandIn(shell::DigitalInputsWindow));
}

TEST_F(ControlWindow, SettingsDialogClosesTheMixerWindowsAndDisablesTheirBoxesWhileOpen) {
    // Opened first so that the settings dialog has a mixer window to close.
    Click(MixControlWnd->chkAnalogInputs);
    Click(MixControlWnd->chkSettings);

    const TStandInWindow* dialog = StandIn(shell::SettingsDialog);
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->Visible());
    EXPECT_EQ(dialog->Owner(), MixControlWnd);
    EXPECT_EQ(dialog->CardIndex, 0);
    // The dialog works on the control window's own block by address, not on a copy, so the block
    // has to outlive it.
    EXPECT_EQ(dialog->Block, &MixControlWnd->ConfigBlock);
    EXPECT_EQ(dialog->CardCount, 2);
    auto config = machine.State().card[0].config;
    // The block holds the bytes of the simulated machine's first card, so it was filled before the
    // dialog got it.
    EXPECT_EQ(std::memcmp(&MixControlWnd->ConfigBlock.Cards[0], config.data(), config.size()), 0);
    EXPECT_EQ(shell::AnalogInputsWindow, nullptr);
    for (vcl::TCheckBox* box : {MixControlWnd->chkAnalogInputs, MixControlWnd->chkDigitalInputs,
                                MixControlWnd->chkAnalogOutputs, MixControlWnd->chkDigitalOutputs}) {
        EXPECT_FALSE(box->Checked());
        EXPECT_FALSE(box->Enabled());
    }

    // The dialog closing itself ends like clearing its box.
    shell::SettingsDialog->Close();
    ProcessMessages();
    EXPECT_FALSE(MixControlWnd->chkSettings->Checked());
    EXPECT_EQ(shell::SettingsDialog, nullptr);
    EXPECT_TRUE(TStandInWindow::Living().empty());
    for (vcl::TCheckBox* box : {MixControlWnd->chkAnalogInputs, MixControlWnd->chkDigitalInputs,
                                MixControlWnd->chkAnalogOutputs, MixControlWnd->chkDigitalOutputs}) {
        // The boxes can be used again but stay clear: the mixer windows closed for the dialog are
        // not reopened.
        EXPECT_FALSE(box->Checked());
        EXPECT_TRUE(box->Enabled());
    }
}

TEST_F(ControlWindow, FailingGetconfigOpensNoDialogAndLeavesTheBoxTicked) {
    shell::DriverLinkEnabled = 0; // every DriverConfig call now fails
    Click(MixControlWnd->chkSettings);
    // Unlike a mixer window that cannot start, a failed getconfig leaves the tick standing.
    EXPECT_TRUE(MixControlWnd->chkSettings->Checked());
    EXPECT_EQ(shell::SettingsDialog, nullptr);
    // The mixer boxes stay usable, since no dialog is there whose closing would enable them again.
    EXPECT_TRUE(MixControlWnd->chkAnalogInputs->Enabled());
    // Clearing the box has to work although there is no dialog to free.
    Click(MixControlWnd->chkSettings);
    EXPECT_FALSE(MixControlWnd->chkSettings->Checked());
}

TEST_F(ControlWindow, StayOnTopCoversTheOpenWindowsAndSurvivesActivationChanges) {
    // Opened before the tick, so stay-on-top must reach windows that already exist.
    Click(MixControlWnd->chkAnalogInputs);
    Click(MixControlWnd->chkStayOnTop);
    EXPECT_TRUE(Topmost(MixControlWnd));
    EXPECT_TRUE(Topmost(shell::AnalogInputsWindow));

    // Something else takes the band away; the next activation change puts the windows back.
    for (vcl::TForm* form : {static_cast<vcl::TForm*>(MixControlWnd), shell::AnalogInputsWindow})
        win::SetWindowPos(form->Handle(), win::HWND_NOTOPMOST, 0, 0, 0, 0,
                          win::SWP_NOMOVE | win::SWP_NOSIZE | win::SWP_NOACTIVATE);
    // Calls the handler directly, in place of a real change of activation.
    vcl::Application->OnDeactivate()(vcl::Application);
    EXPECT_TRUE(Topmost(MixControlWnd));
    EXPECT_TRUE(Topmost(shell::AnalogInputsWindow));

    Click(MixControlWnd->chkStayOnTop);
    EXPECT_FALSE(Topmost(MixControlWnd));
    EXPECT_FALSE(Topmost(shell::AnalogInputsWindow));
}

TEST_F(ControlWindow, KeepsItsSizeWhateverItIsAskedFor) {
    MixControlWnd->Show();
    // Asks for more width and less height than the lock allows, 400 by 60 against 167 by 159, so
    // both directions are tried. The move to 30, 40 is part of the same request and has to be
    // granted.
    win::SetWindowPos(MixControlWnd->Handle(), nullptr, 30, 40, 400, 60, win::SWP_NOZORDER);
    win::RECT rect{};
    win::GetWindowRect(MixControlWnd->Handle(), &rect);
    EXPECT_EQ(rect.right - rect.left, 167);
    EXPECT_EQ(rect.bottom - rect.top, 159);
    EXPECT_EQ(MixControlWnd->Left(), 30);
    EXPECT_EQ(MixControlWnd->Height(), 159);
}

TEST_F(ControlWindow, ClosingSavesTheBoxesAndPlaceThenShowingReopensThem) {
    MixControlWnd->Show();
    MixControlWnd->SetBounds(250, 120, 167, 159);
    Click(MixControlWnd->chkAnalogInputs);
    Click(MixControlWnd->chkDigitalOutputs);
    Click(MixControlWnd->chkStayOnTop);

    MixControlWnd->Close();
    EXPECT_FALSE(MixControlWnd->Visible());
    // Closing frees the mixer windows, and a window that goes normally takes its tick with it. Two
    // boxes are still stored as 1 below, so the saved values must be those from before the windows
    // went.
    EXPECT_TRUE(TStandInWindow::Living().empty());
    EXPECT_FALSE(Topmost(MixControlWnd));
    const std::pair<const char*, const char*> stored[] = {
        {"chkAnalogInputs", "1"},  {"chkDigitalInputs", "0"},
        {"chkAnalogOutputs", "0"}, {"chkDigitalOutputs", "1"},
        {"chkStayOnTop", "1"},     {"Top", "120"},
        {"Left", "250"},           {"Width", "167"},
        {"Height", "159"},         {"Hints", "0"}};
    for (const auto& [name, value] : stored)
        EXPECT_EQ(StoredValue(name), value) << name;
    // The settings box is not saved, so showing the window again has nothing from which to reopen
    // the dialog.
    EXPECT_EQ(StoredValue("chkSettings"), std::nullopt);

    // Moves the hidden window away, so that 250 and 120 at the end can only come from the store.
    MixControlWnd->SetBounds(10, 10, 167, 159);
    // The tray notice carries the mouse message in its last parameter.
    win::SendMessageA(MixControlWnd->Handle(), shell::UM_TRAYNOTIFY, 0, win::WM_LBUTTONDBLCLK);
    ProcessMessages();
    EXPECT_TRUE(MixControlWnd->Visible());
    EXPECT_TRUE(StandIn(shell::AnalogInputsWindow));
    EXPECT_TRUE(StandIn(shell::DigitalOutputsWindow));
    EXPECT_EQ(shell::DigitalInputsWindow, nullptr);
    EXPECT_TRUE(Topmost(MixControlWnd));
    EXPECT_TRUE(Topmost(shell::AnalogInputsWindow));
    EXPECT_EQ(MixControlWnd->Left(), 250);
    EXPECT_EQ(MixControlWnd->Top(), 120);
}

// The window stays hidden through the whole loop, so a message that wrongly shows it fails at its
// own step, with its number printed.
TEST_F(ControlWindow, OnlyALeftDoubleClickOnTheTrayIconShowsTheWindow) {
    for (win::LPARAM mouse :
         {win::LPARAM(win::WM_LBUTTONDOWN), win::LPARAM(win::WM_LBUTTONUP), win::LPARAM(win::WM_RBUTTONUP),
          win::LPARAM(win::WM_RBUTTONDBLCLK), win::LPARAM(0x7777)}) {
        win::SendMessageA(MixControlWnd->Handle(), shell::UM_TRAYNOTIFY, 0, mouse);
        EXPECT_FALSE(MixControlWnd->Visible()) << mouse;
    }
    // Showing alone is not enough here: the window must also come back from the minimised state.
    MixControlWnd->SetWindowState(vcl::wsMinimized);
    win::SendMessageA(MixControlWnd->Handle(), shell::UM_TRAYNOTIFY, 0, win::WM_LBUTTONDBLCLK);
    EXPECT_TRUE(MixControlWnd->Visible());
    EXPECT_EQ(MixControlWnd->WindowState(), vcl::wsNormal);
}

TEST_F(ControlWindow, DoubleClickOnTheVisibleWindowActivatesItWithoutLoadingTheSettingsAgain) {
    // The first double click shows the window, which loads the settings; only the second one is
    // under test.
    win::SendMessageA(MixControlWnd->Handle(), shell::UM_TRAYNOTIFY, 0, win::WM_LBUTTONDBLCLK);
    Click(MixControlWnd->chkStayOnTop);
    {
        // Changes the store behind the window's back: the box is ticked, the registry says 0.
        // Loading again would clear the tick, which the last check would notice. The block ends
        // the registry object's life before the test goes on.
        vcl::TRegistry registry;
        registry.SetRootKey(win::HKEY_CURRENT_USER);
        // The second argument lets the key be created, since the window has not been closed and
        // may have saved nothing yet.
        ASSERT_TRUE(registry.OpenKey("software\\kestal\\zorv7mix.ini\\MixControlWnd", true));
        registry.WriteString("chkStayOnTop", "0");
    }
    // The new window takes the activation, so that the control window has something to win back.
    Click(MixControlWnd->chkAnalogInputs);
    ASSERT_TRUE(shell::AnalogInputsWindow->Active());

    win::SendMessageA(MixControlWnd->Handle(), shell::UM_TRAYNOTIFY, 0, win::WM_LBUTTONDBLCLK);
    EXPECT_TRUE(MixControlWnd->Active());
    EXPECT_TRUE(MixControlWnd->chkStayOnTop->Checked());
}

class ControlWindowWithoutCards : public ShellFixture {
protected:
    // With 0 cards the message box and the request to end already come from creating the forms.
    ControlWindowWithoutCards() : ShellFixture(0) { CreateForms(); }
};

TEST_F(ControlWindowWithoutCards, SaysSoEndsTheManagerAndTouchesNoSettings) {
    EXPECT_EQ(Boxes(), (std::vector<Box>{{"Fehler", shell::kNoDriverText, win::MB_ICONERROR}}));
    EXPECT_TRUE(shell::TerminateApp);
    // Showing and closing normally load and save; here they must leave the store empty.
    MixControlWnd->Show();
    MixControlWnd->Close();
    EXPECT_EQ(StoredValue("chkStayOnTop"), std::nullopt);
}

} // namespace
} // namespace shelltest
