// Opening the dialog: what it shows of a stored record, how loading normalises the working copy, and
// that opening calls the driver for nothing but the control window's getconfig.
#include <functional>
#include <gtest/gtest.h>

#include "platform/win/messages.h"
#include "platform/win/windows.h"
#include "shell/about.h"
#include "shell/control_window.h"
#include "tests/settings/settings_fixture.h"
#include "tests/vcl/input.h"

namespace settingstest {
namespace {

using settings::TdlgCfg;
using Fields = std::vector<std::pair<std::string, std::string>>;

// These tests store fields in a card's record, open the settings dialog through the fixture and
// compare two sides of it: what the controls show and what the dialog holds in its own Config. The
// order is fixed, as Store has to come before Open and Calls() is read last. Plain tests cover the
// dialog as a whole, while the Loading suite runs one test body over a table of records, each with
// its own check. Pointers to the dialog are good only until it closes, because the control window
// frees it.
class Opening : public SettingsFixture {};

TEST_F(Opening, ShowsTheFirstCardWithItsTextsAndAppliesNothingYet) {
    TdlgCfg* dialog = Open();
    ASSERT_TRUE(dialog);
    EXPECT_TRUE(dialog->Visible());
    EXPECT_EQ(dialog->Owner(), shell::MixControlWnd);
    EXPECT_EQ(dialog->Caption(), "Zorv 7 Einstellungen Karte #1");
    EXPECT_EQ(dialog->tabClock->Caption(), "Synchronisation");
    EXPECT_EQ(dialog->tabDsnd->Caption(), "DirectSound / GSIF");
    EXPECT_EQ(dialog->tabMisc->Caption(), "Sonstiges");
    EXPECT_EQ(dialog->pgMain->ActivePage(), dialog->tabClock);
    EXPECT_EQ(dialog->ClientWidth(), 414);
    EXPECT_EQ(dialog->ClientHeight(), 357);
    EXPECT_EQ(dialog->btnApply->Caption(), "Ü&bernehmen");
    EXPECT_EQ(dialog->btnApply->CaptionEnglish(), "&Apply");
    EXPECT_EQ(dialog->chkNoMsgDevConflict->Caption(), " Deaktiviere Meldungen zu Gerätekonflikten");
    // Entry 0 is this placeholder, so a stored device number is shifted by one in the list.
    EXPECT_EQ(dialog->boxDevices->Items()->Strings(0), "Kein Gerät verfügbar");
    EXPECT_FALSE(dialog->btnApply->Enabled());
    // The default fixture has a second card to go to; OneCard below passes 1 and expects the
    // opposite.
    EXPECT_TRUE(dialog->btnNext->Enabled()) << "two cards";
    EXPECT_EQ(dialog->btnOk->ModalResult(), vcl::mrOk);
    EXPECT_EQ(dialog->btnCancel->ModalResult(), vcl::mrCancel);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(Opening, CancelWithoutChangesCallsNothingAndTheControlWindowFreesTheDialog) {
    TdlgCfg* dialog = Open();
    ASSERT_TRUE(dialog);
    Click(*dialog->btnCancel);
    // The dialog has been freed by now, so the local pointer dangles and the checks go through the
    // shell's globals.
    EXPECT_EQ(shell::SettingsDialog, nullptr);
    EXPECT_FALSE(shell::MixControlWnd->chkSettings->Checked());
    // The mixer boxes are disabled while the settings are open, so an enabled box shows that
    // closing has undone this.
    EXPECT_TRUE(shell::MixControlWnd->chkAnalogInputs->Enabled());
    EXPECT_TRUE(Calls().empty());
}

TEST_F(Opening, InfoShowsTheAboutBoxModalOverTheDialog) {
    TdlgCfg* dialog = Open();
    ASSERT_TRUE(dialog);
    bool modalOverTheDialog = false;
    // The task is posted before the click, because the click does not return until the modal loop
    // ends. The loop itself runs the task; posted afterwards it would come too late and the test
    // would hang. Capturing locals by reference works for the same reason: they outlive the loop.
    win::PostThreadTask(win::GetCurrentThreadId(), [&] {
        // Both facts hold only while the loop runs, so they are noted here and checked after the
        // click returns.
        modalOverTheDialog = shell::AboutBox->Modal() && !win::IsWindowEnabled(dialog->Handle());
        // Ends the modal loop; without this the click on Info would never come back.
        vcltest::Click(*shell::AboutBox->OKButton);
    });
    Click(*dialog->btnInfo);
    EXPECT_TRUE(modalOverTheDialog);
    EXPECT_FALSE(shell::AboutBox->Visible());
    EXPECT_TRUE(dialog->Visible());
    // A modal showing disables the dialog's window, so it has to be enabled again once the box is
    // gone, or the user could not go on.
    EXPECT_TRUE(win::IsWindowEnabled(dialog->Handle()));
    EXPECT_TRUE(Calls().empty());
}

class OneCard : public SettingsFixture {
protected:
    // The argument is the number of cards.
    OneCard() : SettingsFixture(1) {}
};

TEST_F(OneCard, HasNoNextCard) {
    TdlgCfg* dialog = Open();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->btnNext->Enabled());
}

// One row of the table: a name for the output, the fields to store and the expectations. The check
// gets the dialog as const, so it can read controls and Config but not replace them.
struct LoadCase {
    const char* what;
    Fields stored;
    std::function<void(const TdlgCfg&)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LoadCase. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const LoadCase& c, std::ostream* out) {
    *out << c.what;
}

class Loading : public SettingsFixture, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(Loading, ShowsTheRecordAndLeavesApplyDisabled) {
    // The record has to be in place first, since the dialog takes its values while it opens.
    Store(1, GetParam().stored);
    TdlgCfg* dialog = Open();
    ASSERT_TRUE(dialog);
    GetParam().check(*dialog);
    // Loading sets ticks and positions in code, and none of that may count as a change by the
    // user. This and the next check apply to every row, so the rows leave them out.
    EXPECT_FALSE(dialog->btnApply->Enabled());
    EXPECT_TRUE(Calls().empty()) << "loading sends no on-the-fly timing";
}

INSTANTIATE_TEST_SUITE_P(
    Records, Loading,
    ::testing::Values(
        LoadCase{"latency above the bar is clamped",
                 {{"DSoundLatency", "150"}},
                 [](const TdlgCfg& d) {
                     // Any latency other than 0 selects manual. The stored 150 lies above the
                     // bar's end at 100, so the bar, the label and Config all end at 100 and agree
                     // with each other.
                     EXPECT_TRUE(d.btnManLatency->Checked());
                     EXPECT_EQ(d.barLatency->Position(), 100);
                     EXPECT_EQ(d.lbMs->Caption(), "100");
                     EXPECT_TRUE(d.barLatency->Enabled());
                     EXPECT_EQ(d.Config.DSoundLatency, 100);
                 }},
        LoadCase{"latency 0 is automatic",
                 {{"DSoundLatency", "0"}},
                 [](const TdlgCfg& d) {
                     EXPECT_TRUE(d.btnAutoLatency->Checked());
                     EXPECT_FALSE(d.btnManLatency->Checked());
                     // The bar rests at 60 although the record says 0. This is only a display
                     // value: Config keeps the 0 that means automatic, so the position must not be
                     // written back while loading.
                     EXPECT_EQ(d.barLatency->Position(), 60);
                     EXPECT_EQ(d.lbMs->Caption(), "60");
                     // The casts give the list a single element type; the controls have different
                     // classes, and the loop could not deduce one from them.
                     for (const vcl::TControl* c : {static_cast<const vcl::TControl*>(d.barLatency),
                                                    static_cast<const vcl::TControl*>(d.lbMs),
                                                    static_cast<const vcl::TControl*>(d.lbMsLabel),
                                                    static_cast<const vcl::TControl*>(d.lb1ms),
                                                    static_cast<const vcl::TControl*>(d.lb100ms)})
                         EXPECT_FALSE(c->Enabled()) << c->Name();
                     EXPECT_EQ(d.Config.DSoundLatency, 0);
                 }},
        LoadCase{"no restricted rate",
                 {{"RestrictedRate", "0"}, {"RestrictedResolution", "1"}},
                 [](const TdlgCfg& d) {
                     EXPECT_FALSE(d.chkRestricted->Checked());
                     EXPECT_EQ(d.boxRestrictedRate->ItemIndex(), 1);
                     // With rate 0 both boxes show entry 1 whatever the record says: a stored
                     // resolution of 1 would be entry 0 if the restriction were on, as the next
                     // case shows. Config still holds the stored 1.
                     EXPECT_EQ(d.boxRestrictedRes->ItemIndex(), 1);
                     EXPECT_FALSE(d.boxRestrictedRate->Enabled());
                     EXPECT_FALSE(d.boxRestrictedRes->Enabled());
                     EXPECT_FALSE(d.lbstereo->Enabled());
                     EXPECT_EQ(d.Config.RestrictedResolution, 1) << "kept until the box is ticked";
                 }},
        LoadCase{"restricted to 48000 Hz, 8 bit",
                 {{"RestrictedRate", "48000"}, {"RestrictedResolution", "1"}},
                 [](const TdlgCfg& d) {
                     EXPECT_TRUE(d.chkRestricted->Checked());
                     // 48000 is entry 2 of the rate box, and resolution 1 is entry 0 of the other,
                     // so list index and stored value are not the same number.
                     EXPECT_EQ(d.boxRestrictedRate->ItemIndex(), 2);
                     EXPECT_EQ(d.boxRestrictedRes->ItemIndex(), 0);
                     EXPECT_TRUE(d.boxRestrictedRate->Enabled());
                     EXPECT_TRUE(d.lbstereo->Enabled());
                     EXPECT_EQ(d.Config.RestrictedRate, 48000);
                     EXPECT_EQ(d.Config.RestrictedResolution, 1);
                 }},
        LoadCase{"the second analog clock follows the first",
                 {{"AnalogClock", "1"}, {"AnalogClock2", "2"}, {"DigitalPlayClock", "2"}},
                 [](const TdlgCfg& d) {
                     EXPECT_TRUE(d.btnAnaClock_DINP->Checked());
                     // Value 2 stands for the sync bus, as the digital clock below shows. A clear
                     // button here proves that the stored AnalogClock2 of 2 did not win over
                     // AnalogClock.
                     EXPECT_FALSE(d.btnAnaClock_SyncBus->Checked());
                     EXPECT_EQ(d.Config.AnalogClock, 1);
                     // The stored 2 is overwritten with AnalogClock's 1, so both fields are equal
                     // after loading.
                     EXPECT_EQ(d.Config.AnalogClock2, 1);
                     EXPECT_TRUE(d.btnDigPlayClock_SyncBus->Checked());
                 }},
        LoadCase{"GSIF positions load as they are, uncoupled",
                 {{"GsifGranularity", "3"}, {"GsifLatency", "2"}},
                 [](const TdlgCfg& d) {
                     // The two values differ on purpose: if setting one track bar dragged the
                     // other along, 3 and 2 could not both survive.
                     EXPECT_EQ(d.tckKerning->Position(), 3);
                     EXPECT_EQ(d.tckPreload->Position(), 2);
                     EXPECT_EQ(d.TrackGuard, 0);
                 }},
        LoadCase{"master flag, sync bus clock and the other flags are normalised",
                 {{"SyncBusMaster", "5"},
                  {"SyncBusClockSource", "1"},
                  {"WriteIsPlayCursor", "2"},
                  {"RestrictedDevices", "7"},
                  {"RestrictedDevice", "1"}},
                 [](const TdlgCfg& d) {
                     EXPECT_TRUE(d.chkMaster->Checked());
                     EXPECT_TRUE(d.chkSyncBusClock_DINP->Checked());
                     EXPECT_TRUE(d.chkSyncBusClock_Internal->Enabled());
                     EXPECT_TRUE(d.chkRestrictedDev->Checked());
                     EXPECT_TRUE(d.boxDevices->Enabled());
                     // Device 1 appears as entry 2, one further down because of the placeholder at
                     // 0.
                     EXPECT_EQ(d.boxDevices->ItemIndex(), 2);
                     // Flags become -1 for anything but 0: here 5, and below 2 and 7 as well.
                     EXPECT_EQ(d.Config.SyncBusMaster, -1);
                     // This field is a choice and not a flag, so the stored 1 stays 1.
                     EXPECT_EQ(d.Config.SyncBusClockSource, 1);
                     EXPECT_EQ(d.Config.WriteIsPlayCursor, -1);
                     EXPECT_EQ(d.Config.RestrictedDevices, -1);
                 }},
        LoadCase{"no master: the sync bus clock choices are disabled",
                 {{"SyncBusMaster", "0"}, {"RestrictedDevices", "0"}, {"RestrictedDevice", "-1"}},
                 [](const TdlgCfg& d) {
                     EXPECT_FALSE(d.chkSyncBusClock_Internal->Enabled());
                     EXPECT_FALSE(d.chkSyncBusClock_DINP->Enabled());
                     // The choice is still shown while disabled; only the ability to change it is
                     // gone.
                     EXPECT_TRUE(d.chkSyncBusClock_Internal->Checked());
                     EXPECT_FALSE(d.boxDevices->Enabled());
                     // A stored -1 means no device and lands on the placeholder: -1 + 1 = 0.
                     EXPECT_EQ(d.boxDevices->ItemIndex(), 0);
                     EXPECT_EQ(d.boxDevices->Text(), "Kein Gerät verfügbar");
                 }},
        LoadCase{"start/stop choices load without marking a change",
                 {{"AnalogRecSS", "-1"}, {"DigitalPlaySS", "-1"}},
                 [](const TdlgCfg& d) {
                     EXPECT_TRUE(d.btnAnaRecSS_SyncBus->Checked());
                     EXPECT_TRUE(d.btnAnaPlaySS_Autonom->Checked());
                     EXPECT_TRUE(d.btnDigPlaySS_SyncBus->Checked());
                     EXPECT_TRUE(d.btndigRecSS_Autonom->Checked());
                     // The buttons were set by loading, not by the user, so the change marks have
                     // to stay 0 even though two choices differ from Autonom.
                     EXPECT_EQ(d.Config.AnalogSSChanged0, 0);
                     EXPECT_EQ(d.Config.DigitalSSChanged1, 0);
                     EXPECT_EQ(d.Config.AnalogSSBothSyncBus, 0);
                 }},
        LoadCase{"conflict messages off tick their boxes",
                 {{"RateConflictMessages", "0"}, {"DeviceConflictMessages", "0"}},
                 [](const TdlgCfg& d) {
                     // Field and box have opposite senses: the field says that messages are on,
                     // the box that they are off. A stored 0 therefore ticks the box.
                     EXPECT_TRUE(d.chkNoMsgRate->Checked());
                     EXPECT_TRUE(d.chkNoMsgDevConflict->Checked());
                 }},
        LoadCase{"conflict messages on leave their boxes clear",
                 {{"RateConflictMessages", "-1"}, {"DeviceConflictMessages", "3"}},
                 [](const TdlgCfg& d) {
                     EXPECT_FALSE(d.chkNoMsgRate->Checked());
                     EXPECT_FALSE(d.chkNoMsgDevConflict->Checked());
                     // Unlike the flags that become -1 on loading, this field keeps its 3; any
                     // value but 0 leaves the box clear.
                     EXPECT_EQ(d.Config.DeviceConflictMessages, 3);
                 }}));

} // namespace
} // namespace settingstest
