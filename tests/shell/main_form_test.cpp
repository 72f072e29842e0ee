// The hidden main form: the end of the Windows session and a card about to be removed.
#include <gtest/gtest.h>

#include "platform/win/device_change.h"
#include "platform/win/messages.h"
#include "shell/control_window.h"
#include "shell/startup.h"
#include "shell/main_form.h"
#include "tests/shell/shell_fixture.h"

namespace shelltest {
namespace {

using shell::frmMain;
using shell::MixControlWnd;

// Messages go straight to the hidden main form, and the tests watch the control window,
// TerminateApp, the saved settings and the driver calls. SendMessageA returns only after the
// message is handled, so the record can live on the stack and the checks can follow at once. The
// fixture sets the cards' nodes before creating the forms and clears the trace last, so
// ConfigCalls() holds only what the message caused.
win::LRESULT SendDeviceChange(win::WPARAM event, win::DWORD deviceType, win::DWORD node) {
    win::DEV_BROADCAST_DEVNODE record{sizeof(record), deviceType, 0, node};
    return win::SendMessageA(frmMain->Handle(), win::WM_DEVICECHANGE, event,
                             reinterpret_cast<win::LPARAM>(&record));
}

class MainForm : public ShellFixture {
protected:
    explicit MainForm(const std::string& secondNode = "8193") {
        machine.Set("1.devnode", "4097");
        machine.Set("2.devnode", secondNode);
        CreateForms();
        // Shown so that a test can tell whether the message hid it.
        MixControlWnd->Show();
        machine.ClearTrace();
    }
};

TEST_F(MainForm, SessionQueryIsAnsweredYesAndOnlyAnEndingSessionEndsTheManager) {
    EXPECT_EQ(win::SendMessageA(frmMain->Handle(), win::WM_QUERYENDSESSION, 0, 0), 1);
    // A zero wParam means that the session goes on after all, so nothing may be closed or saved.
    EXPECT_EQ(win::SendMessageA(frmMain->Handle(), win::WM_ENDSESSION, 0, 0), 0);
    EXPECT_TRUE(MixControlWnd->Visible());
    EXPECT_FALSE(shell::TerminateApp);
    EXPECT_EQ(StoredValue("Left"), std::nullopt);

    EXPECT_EQ(win::SendMessageA(frmMain->Handle(), win::WM_ENDSESSION, 1, 0), 0);
    EXPECT_TRUE(shell::TerminateApp);
    EXPECT_FALSE(MixControlWnd->Visible());
    // Ending saves the window's place; a moment ago the value did not exist.
    EXPECT_EQ(StoredValue("Left"), std::to_string(MixControlWnd->Left()));
}

// Closing the form has to do the same work as the end of a session, saving included, and not
// merely destroy a window.
TEST_F(MainForm, CloseRequestRunsTheExitRoutine) {
    win::SendMessageA(frmMain->Handle(), win::WM_CLOSE, 0, 0);
    EXPECT_TRUE(shell::TerminateApp);
    EXPECT_FALSE(MixControlWnd->Visible());
    EXPECT_TRUE(StoredValue("chkStayOnTop").has_value());
}

TEST_F(MainForm, RemovalOfACardTellsTheDriverThenFreesTheControlWindowAndEnds) {
    EXPECT_EQ(SendDeviceChange(win::DBT_DEVICEQUERYREMOVE, win::DBT_DEVTYP_DEVNODE, 8193), 1);
    auto calls = ConfigCalls();
    // The block is read first and then written back, so that the change can be made in current
    // data.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, "getconfig");
    // Eight hex digits are four bytes, all set, which is -1. The flag goes into the first record
    // even though node 8193 belongs to the second card.
    EXPECT_EQ(calls[1].first, "setconfig");
    // Only the first record's RemovalFlag changes.
    EXPECT_EQ(calls[1].second.substr(0, 8), "FFFFFFFF");
    EXPECT_EQ(calls[1].second.substr(8), calls[0].second.substr(8));
    // Freed and not just hidden, so later code has to test the pointer.
    EXPECT_EQ(MixControlWnd, nullptr);
    EXPECT_TRUE(shell::TerminateApp);
    // The settings were saved before the window was freed.
    EXPECT_TRUE(StoredValue("Left").has_value());
}

TEST_F(MainForm, RemovalWithoutTheDriverStillEnds) {
    shell::DriverLinkEnabled = 0;
    // A driver that cannot be reached must not stop the ending: the answer is still 1.
    EXPECT_EQ(SendDeviceChange(win::DBT_DEVICEQUERYREMOVE, win::DBT_DEVTYP_DEVNODE, 4097), 1);
    EXPECT_TRUE(ConfigCalls().empty());
    EXPECT_EQ(MixControlWnd, nullptr);
    EXPECT_TRUE(shell::TerminateApp);
}

class MainFormSharedNode : public MainForm {
protected:
    MainFormSharedNode() : MainForm("4097") {}
};

// Both cards match the node. Acting for each would give four calls, and the second round would
// find the control window already gone; one getconfig and one setconfig show a single pass.
TEST_F(MainFormSharedNode, TwoCardsWithOneNodeActOnce) {
    EXPECT_EQ(SendDeviceChange(win::DBT_DEVICEQUERYREMOVE, win::DBT_DEVTYP_DEVNODE, 4097), 1);
    EXPECT_EQ(ConfigCalls().size(), 2u);
}

struct OtherNotice {
    win::WPARAM event;
    win::DWORD deviceType;
    win::DWORD node;
};

class NoticeThatChangesNothing : public MainForm, public ::testing::WithParamInterface<OtherNotice> {};

TEST_P(NoticeThatChangesNothing, IsAnsweredYes) {
    EXPECT_EQ(SendDeviceChange(GetParam().event, GetParam().deviceType, GetParam().node), 1);
    EXPECT_TRUE(ConfigCalls().empty());
    // The pointer is tested first because a removal that was acted on sets it to null.
    EXPECT_TRUE(MixControlWnd && MixControlWnd->Visible());
    EXPECT_FALSE(shell::TerminateApp);
}

// Each row differs from a notice that would act in just one respect: the node, the event or the
// device type.
INSTANTIATE_TEST_SUITE_P(
    Notices, NoticeThatChangesNothing,
    ::testing::Values(OtherNotice{win::DBT_DEVICEQUERYREMOVE, win::DBT_DEVTYP_DEVNODE,
                                  12345}, // no card's node
                      OtherNotice{win::DBT_DEVICEREMOVECOMPLETE, win::DBT_DEVTYP_DEVNODE, 8193},
                      OtherNotice{win::DBT_DEVICEARRIVAL, win::DBT_DEVTYP_DEVNODE, 4097},
                      OtherNotice{win::DBT_DEVICEQUERYREMOVE, win::DBT_DEVTYP_VOLUME, 8193},
                      OtherNotice{win::DBT_DEVICEQUERYREMOVE, win::DBT_DEVTYP_PORT, 4097}));

// With 0 in place of a record, the type and node cannot be read, so the pointer has to be checked
// before either.
TEST_F(MainForm, DeviceChangeWithoutRecordChangesNothing) {
    EXPECT_EQ(win::SendMessageA(frmMain->Handle(), win::WM_DEVICECHANGE, win::DBT_DEVICEQUERYREMOVE, 0), 1);
    EXPECT_FALSE(shell::TerminateApp);
}

} // namespace
} // namespace shelltest
