// The user at the dialog, with mouse and keyboard: pages, the start/stop and clock choices, the latency
// bar, the restriction lists and their rules, the coupled GSIF bars with their on-the-fly records, and
// disabled controls that take no input.
#include <gtest/gtest.h>

#include "platform/win/messages.h"
#include "tests/settings/settings_fixture.h"
#include "tests/vcl/input.h"

namespace settingstest {
namespace {

using settings::TdlgCfg;
using Timings = std::vector<std::pair<int, int>>;

class UserInput : public SettingsFixture {
protected:
    // Takes a pointer to member because the dialog, and with it the page, exists only once Open
    // has run. EXPECT_TRUE is used since ASSERT_TRUE needs a function that returns void.
    TdlgCfg& OpenOn(vcl::TTabSheet* TdlgCfg::*page) {
        dialog = Open();
        EXPECT_TRUE(dialog);
        ShowPage(*dialog, dialog->*page);
        return *dialog;
    }
    TdlgCfg* dialog = nullptr;
};

TEST_F(UserInput, TabsAndArrowKeysSwitchPages) {
    TdlgCfg& d = OpenOn(&TdlgCfg::tabMisc);
    EXPECT_EQ(d.pgMain->ActivePage(), d.tabMisc);
    EXPECT_TRUE(d.chkNoMsgRate->Showing());
    EXPECT_FALSE(d.chkMaster->Showing());
    // The click on the tab left the focus on the page control, so the arrow key goes there and
    // turns one page back.
    Key(d, win::VK_LEFT);
    EXPECT_EQ(d.pgMain->ActivePage(), d.tabDsnd);
    EXPECT_FALSE(d.btnApply->Enabled()) << "a page is no setting";
}

TEST_F(UserInput, StartStopChoicesMarkTheirSectionChangedAndTellWhetherBothFollowTheSyncBus) {
    TdlgCfg& d = OpenOn(&TdlgCfg::tabClock);
    // One choice marks both Changed fields of its section, although AnalogRecSS keeps its value.
    // AnalogSSBothSyncBus becomes -1 only when AnalogPlaySS and AnalogRecSS are both -1, so it
    // takes the second click.
    Click(*d.btnAnaPlaySS_SyncBus);
    EXPECT_EQ(d.Config.AnalogSSChanged0, -1);
    EXPECT_EQ(d.Config.AnalogSSChanged1, -1);
    EXPECT_EQ(d.Config.AnalogPlaySS, -1);
    EXPECT_EQ(d.Config.AnalogRecSS, 0);
    EXPECT_EQ(d.Config.AnalogSSBothSyncBus, 0);
    EXPECT_EQ(d.Config.DigitalSSChanged0, 0) << "the digital section is untouched";
    Click(*d.btnAnaRecSS_SyncBus);
    EXPECT_EQ(d.Config.AnalogSSBothSyncBus, -1);
    // The arrow keys move within the pair and choose.
    Key(d, win::VK_LEFT);
    EXPECT_TRUE(d.btnAnaRecSS_Autonom->Checked());
    EXPECT_EQ(d.Config.AnalogRecSS, 0);
    EXPECT_EQ(d.Config.AnalogSSBothSyncBus, 0);

    Click(*d.btnDigRecSS_SyncBus);
    EXPECT_EQ(d.Config.DigitalRecSS, -1);
    EXPECT_EQ(d.Config.DigitalSSChanged1, -1);
    EXPECT_TRUE(d.btnApply->Enabled());
}

TEST_F(UserInput, ClockChoicesWriteBothAnalogFieldsAndTheDigitalOne) {
    TdlgCfg& d = OpenOn(&TdlgCfg::tabClock);
    Click(*d.btnAnaClock_SyncBus);
    EXPECT_EQ(d.Config.AnalogClock, 2);
    EXPECT_EQ(d.Config.AnalogClock2, 2);
    Click(*d.btnDigPlayClock_DINP);
    EXPECT_EQ(d.Config.DigitalPlayClock, 1);
    Click(*d.chkMaster);
    // The clock source can be chosen only while chkMaster is ticked; unticking it below disables
    // the choice again.
    ASSERT_TRUE(d.chkSyncBusClock_DINP->Enabled());
    Click(*d.chkSyncBusClock_DINP);
    EXPECT_EQ(d.Config.SyncBusClockSource, 1);
    Click(*d.chkMaster);
    EXPECT_EQ(d.Config.SyncBusMaster, 0);
    EXPECT_FALSE(d.chkSyncBusClock_Internal->Enabled());
}

TEST_F(UserInput, DisabledControlsTakeNoInput) {
    // A stored latency of 0 is the automatic choice: the bar is disabled but still stands at 60.
    Store(1, {{"DSoundLatency", "0"}});
    TdlgCfg& d = OpenOn(&TdlgCfg::tabDsnd);
    ASSERT_FALSE(d.barLatency->Enabled());
    vcl::TRect channel = d.barLatency->ChannelRect();
    vcltest::ClickAt(*d.barLatency, {channel.Left + 2, channel.Top + 2});
    ProcessMessages();
    EXPECT_EQ(d.barLatency->Position(), 60);
    EXPECT_FALSE(d.barLatency->Focused());
    ASSERT_FALSE(d.boxRestrictedRate->Enabled());
    Click(*d.boxRestrictedRate);
    EXPECT_FALSE(d.boxRestrictedRate->DroppedDown());
    EXPECT_FALSE(d.btnApply->Enabled());

    ShowPage(d, d.tabClock);
    Click(*d.chkSyncBusClock_DINP);
    EXPECT_FALSE(d.chkSyncBusClock_DINP->Checked());
    EXPECT_FALSE(d.btnApply->Enabled());
}

TEST_F(UserInput, TheLatencyBarFollowsADragAClickBesideTheThumbAndTheKeys) {
    Store(1, {{"DSoundLatency", "0"}});
    TdlgCfg& d = OpenOn(&TdlgCfg::tabDsnd);
    // Manual takes over the position the bar already had, so the field goes from 0 to 60.
    Click(*d.btnManLatency);
    EXPECT_TRUE(d.barLatency->Enabled());
    EXPECT_TRUE(d.lb50ms->Enabled());
    EXPECT_EQ(d.Config.DSoundLatency, 60);

    vcl::TRect thumb = d.barLatency->ThumbRect();
    vcl::TRect channel = d.barLatency->ChannelRect();
    // A drag needs its three messages one by one: press on the thumb, move with the button held,
    // release. It goes 30 pixels past the left end, where the bar stops at 1, so dragging cannot
    // give 0, which would mean automatic.
    vcltest::SendMouse(d, win::WM_LBUTTONDOWN,
                       vcltest::FormPoint(*d.barLatency, {thumb.Left + 2, thumb.Top + 3}), win::MK_LBUTTON);
    vcltest::SendMouse(d, win::WM_MOUSEMOVE,
                       vcltest::FormPoint(*d.barLatency, {channel.Left - 30, thumb.Top}), win::MK_LBUTTON);
    vcltest::SendMouse(d, win::WM_LBUTTONUP,
                       vcltest::FormPoint(*d.barLatency, {channel.Left - 30, thumb.Top}));
    EXPECT_EQ(d.barLatency->Position(), 1);
    EXPECT_EQ(d.lbMs->Caption(), "1");
    EXPECT_EQ(d.Config.DSoundLatency, 1);

    vcltest::ClickAt(*d.barLatency, {channel.Right - 2, channel.Top + 2});
    EXPECT_EQ(d.Config.DSoundLatency, 11) << "a page of 10 towards the click";
    Key(d, win::VK_RIGHT);
    EXPECT_EQ(d.Config.DSoundLatency, 12);
    EXPECT_EQ(d.lbMs->Caption(), "12");

    Click(*d.btnAutoLatency);
    EXPECT_EQ(d.Config.DSoundLatency, 0);
    EXPECT_FALSE(d.lbMsLabel->Enabled());
}

TEST_F(UserInput, TickingTheRestrictionWritesTheListsChoicesAndTheListsChooseByMouseAndKeys) {
    Store(1, {{"RestrictedRate", "0"}, {"RestrictedResolution", "0"}});
    TdlgCfg& d = OpenOn(&TdlgCfg::tabDsnd);
    Click(*d.chkRestricted);
    // Ticking writes what the lists already show, here the second rate and resolution 2.
    EXPECT_EQ(d.Config.RestrictedRate, 44100);
    EXPECT_EQ(d.Config.RestrictedResolution, 2);
    EXPECT_TRUE(d.boxRestrictedRate->Enabled());

    Choose(*d.boxRestrictedRate, 0);
    EXPECT_EQ(d.boxRestrictedRate->ItemIndex(), 0);
    EXPECT_EQ(d.Config.RestrictedRate, 22050);
    EXPECT_TRUE(d.boxRestrictedRate->Focused());
    // From item 0 at 22050, two steps down pass 44100 and reach 48000.
    Key(d, win::VK_DOWN);
    Key(d, win::VK_DOWN);
    EXPECT_EQ(d.Config.RestrictedRate, 48000);
    // F4 only drops the list; Up then moves back to 44100, and Return closes it with that choice.
    Key(d, win::VK_F4);
    EXPECT_TRUE(d.boxRestrictedRate->DroppedDown());
    Key(d, win::VK_UP);
    Key(d, win::VK_RETURN);
    EXPECT_FALSE(d.boxRestrictedRate->DroppedDown());
    EXPECT_EQ(d.Config.RestrictedRate, 44100);

    Choose(*d.boxRestrictedRes, 0);
    EXPECT_EQ(d.Config.RestrictedResolution, 1);

    Click(*d.chkRestricted);
    EXPECT_EQ(d.Config.RestrictedRate, 0);
    EXPECT_EQ(d.Config.RestrictedResolution, 0);
    EXPECT_FALSE(d.boxRestrictedRes->Enabled());
    EXPECT_FALSE(d.lbstereo->Enabled());
}

TEST_F(UserInput, TheDeviceRestrictionAndTheMessageBoxesWriteTheirFields) {
    Store(1, {{"RestrictedDevices", "0"}, {"RestrictedDevice", "-1"}});
    TdlgCfg& d = OpenOn(&TdlgCfg::tabDsnd);
    Click(*d.chkRestrictedDev);
    EXPECT_EQ(d.Config.RestrictedDevices, -1);
    // The field is the item number less one: item 2 writes 1 and item 0 writes -1.
    Choose(*d.boxDevices, 2);
    EXPECT_EQ(d.Config.RestrictedDevice, 1);
    Choose(*d.boxDevices, 0);
    EXPECT_EQ(d.Config.RestrictedDevice, -1);

    ShowPage(d, d.tabMisc);
    Click(*d.chkNoMsgRate);
    // Inverted: the tick turns the messages off and writes 0. Two clicks on the next box tick and
    // untick it, which brings back -1.
    EXPECT_EQ(d.Config.RateConflictMessages, 0);
    Click(*d.chkNoMsgDevConflict);
    Click(*d.chkNoMsgDevConflict);
    EXPECT_EQ(d.Config.DeviceConflictMessages, -1);
}

// Granularity stays at least 2 below latency, and moving one bar pushes the other to keep that
// gap. The record sent on the fly carries both bars, but latency is not sent as shown: positions 4
// and 5 go out as 5 and 6, while 3 goes out as 3.
TEST_F(UserInput, TheGsifBarsKeepGranularityBelowLatencyAndSendOneRecordPerMove) {
    Store(1, {{"GsifGranularity", "1"}, {"GsifLatency", "4"}});
    TdlgCfg& d = OpenOn(&TdlgCfg::tabDsnd);

    // Granularity to 3 (End) raises latency to 5.
    vcltest::ClickAt(*d.tckKerning, {d.tckKerning->ThumbRect().Left + 2, d.tckKerning->ThumbRect().Top + 2});
    ASSERT_TRUE(d.tckKerning->Focused());
    Key(d, win::VK_END);
    EXPECT_EQ(d.tckKerning->Position(), 3);
    EXPECT_EQ(d.tckPreload->Position(), 5);
    EXPECT_EQ(OnTheFly(), (Timings{{3, 6}}));
    EXPECT_TRUE(d.btnApply->Enabled());

    // Latency to 3 by a click left of its thumb lowers granularity to 1 ... 4 first, then 3.
    vcl::TRect thumb = d.tckPreload->ThumbRect();
    // The click takes latency from 5 to 4 and granularity from 3 to 2, sent as (2, 5). Left takes
    // them to 3 and 1, sent as (1, 3).
    vcltest::ClickAt(*d.tckPreload, {d.tckPreload->ChannelRect().Left + 1, thumb.Top + 2});
    Key(d, win::VK_LEFT);
    EXPECT_EQ(d.tckPreload->Position(), 3);
    EXPECT_EQ(d.tckKerning->Position(), 1);
    EXPECT_EQ(OnTheFly(), (Timings{{3, 6}, {2, 5}, {1, 3}}));

    // A move that needs no coupling sends its own record all the same.
    Key(d, win::VK_RIGHT);
    EXPECT_EQ(OnTheFly().back(), (std::pair{1, 5}));
    // Four moves, four records: a bar that is pushed along sends none of its own.
    EXPECT_EQ(machine.State().onTheFly.count, 4u);
    EXPECT_EQ(d.Config.GsifGranularity, 1) << "the record takes the bars only when applied";
    EXPECT_EQ(d.Config.GsifLatency, 4);

    Click(*d.btnApply);
    // Apply stores the positions themselves, so latency is 4 here although the last record on the
    // fly said 5.
    EXPECT_EQ(Stored(1).GsifGranularity, 1);
    EXPECT_EQ(Stored(1).GsifLatency, 4);
}

} // namespace
} // namespace settingstest
