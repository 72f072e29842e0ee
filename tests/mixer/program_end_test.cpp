// The manager ending while mixer windows are open: the session's end, a card's removal, the system's
// close request, also while a window's about box runs its modal loop.
#include <gtest/gtest.h>

#include "driverlink/discovery.h"
#include "formutil/system_menu_ids.h"
#include "platform/vcl/application.h"
#include "platform/win/device_change.h"
#include "platform/win/messages.h"
#include "shell/about.h"
#include "shell/control_window.h"
#include "shell/main_form.h"
#include "tests/mixer/mixer_fixture.h"

namespace mixertest {
namespace {

using shelltest::StoredValue;

class ProgramEnd : public MixerFixture {
protected:
    ProgramEnd() {
        shell::MixControlWnd->Show();
        OpenAnalogInputs();
    }

    // The about box from the window's system menu; messages posted before it reach its modal loop.
    void ShowAboutBox() {
        win::SendMessageA(AnalogInputs()->Handle(), win::WM_SYSCOMMAND,
                          formutil::SystemMenuIdOf(shell::AboutBox), 0);
    }

    // The first card's removal, as the system announces it.
    win::DEV_BROADCAST_DEVNODE removal{sizeof(removal), win::DBT_DEVTYP_DEVNODE, 0,
                                       win::DWORD(driverlink::CardDevNodes[0])};
};

TEST_F(ProgramEnd, SessionEndWithTheControlWindowHiddenKeepsTheChoicesOfItsLastClose) {
    ASSERT_TRUE(AnalogInputs());
    shell::MixControlWnd->Close();
    EXPECT_EQ(StoredValue("chkAnalogInputs"), "1");
    EXPECT_EQ(shell::AnalogInputsWindow, nullptr);
    win::SendMessageA(shell::frmMain->Handle(), win::WM_ENDSESSION, 1, 0);
    EXPECT_TRUE(shell::TerminateApp);
    EXPECT_EQ(StoredValue("chkAnalogInputs"), "1");
}

TEST_F(ProgramEnd, SystemCloseRequestToTheApplicationRunsTheExitRoutine) {
    win::SendMessageA(vcl::Application->Handle(), win::WM_CLOSE, 0, 0);
    EXPECT_TRUE(shell::TerminateApp);
    EXPECT_FALSE(shell::MixControlWnd->Visible());
    EXPECT_EQ(StoredValue("chkAnalogInputs"), "1");
    EXPECT_EQ(StoredValue("chkRouting", "frmAnalogInp"), "1");
}

TEST_F(ProgramEnd, CardRemovalDuringTheAboutBoxEndsItsLoopAndFreesNothingUnderIt) {
    ASSERT_TRUE(AnalogInputs());
    win::PostMessageA(shell::frmMain->Handle(), win::WM_DEVICECHANGE, win::DBT_DEVICEQUERYREMOVE,
                      reinterpret_cast<win::LPARAM>(&removal));
    ShowAboutBox();
    EXPECT_TRUE(shell::TerminateApp);
    EXPECT_FALSE(shell::AboutBox->Visible());
    EXPECT_EQ(shell::MixControlWnd, nullptr);
    EXPECT_EQ(shell::AnalogInputsWindow, nullptr);
    EXPECT_EQ(StoredValue("chkAnalogInputs"), "1");
    EXPECT_EQ(StoredValue("chkPeakMeter", "frmAnalogInp"), "1");
    EXPECT_EQ(Messages("0x4039").size(), 2u) << "metering stopped";
}

TEST_F(ProgramEnd, SessionEndDuringTheAboutBoxEndsItsLoopAndTheProgram) {
    win::PostMessageA(shell::frmMain->Handle(), win::WM_ENDSESSION, 1, 0);
    ShowAboutBox();
    EXPECT_TRUE(shell::TerminateApp);
    EXPECT_FALSE(shell::AboutBox->Visible());
    EXPECT_EQ(shell::AnalogInputsWindow, nullptr);
    EXPECT_EQ(StoredValue("chkAnalogInputs"), "1");
}

} // namespace
} // namespace mixertest
