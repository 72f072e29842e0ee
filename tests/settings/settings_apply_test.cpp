// Applying: nothing to apply calls nothing; otherwise reconfigurable, then setconfig with the whole block
// holding the normalised record; a refusal shows the box and keeps the dialog (OK) or Apply (Apply).
#include <cstring>
#include <gtest/gtest.h>

#include "platform/win/msgbox.h"
#include "shell/control_window.h"
#include "tests/settings/settings_fixture.h"
#include "virtualcard/hex.h"

namespace settingstest {
namespace {

using settings::TdlgCfg;
using Calls_ = std::vector<std::pair<std::string, int>>;

class Applying : public SettingsFixture {};

TEST_F(Applying, OkWithoutChangesCallsNothingAndCloses) {
    TdlgCfg* dialog = Open();
    ASSERT_TRUE(dialog);
    Click(*dialog->btnOk);
    EXPECT_EQ(shell::SettingsDialog, nullptr);
    EXPECT_FALSE(shell::MixControlWnd->chkSettings->Checked());
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(Applying, CancelAfterChangesAppliesNothing) {
    TdlgCfg* dialog = Open();
    ASSERT_TRUE(dialog);
    Click(*dialog->chkMaster);
    // Shows that the click counted as a change, so the empty call list below is the work of
    // Cancel.
    ASSERT_TRUE(dialog->btnApply->Enabled());
    Click(*dialog->btnCancel);
    EXPECT_EQ(shell::SettingsDialog, nullptr);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(Stored(1).SyncBusMaster, 0);
}

TEST_F(Applying, SendsTheWholeBlockWithTheNormalisedRecordAndKeepsWhatItDoesNotKnow) {
    driverlink::CardConfig record = Stored(1);
    // Odd values in the reserved fields show whether they travel through the dialog unchanged
    // instead of being zeroed.
    record.Reserved4 = 0x12345678;
    record.Reserved168 = -7;
    // Two values the dialog normalises although the test does not touch their controls: latency
    // 150 comes back as 100 and the flag 5 as -1. The GSIF pair 2 and 9 comes back as it is.
    record.DSoundLatency = 150;
    record.SyncBusMaster = 5;
    record.GsifGranularity = 2;
    record.GsifLatency = 9;
    machine.Set("1.config",
                virtualcard::HexBytes(reinterpret_cast<const std::uint8_t*>(&record), sizeof(record)));
    // Gives card 2 a record of its own, since setconfig sends the whole block and applying card 1
    // must leave this record intact, both in the block and in the driver.
    Store(2, {{"DSoundLatency", "77"}});
    driverlink::CardConfig second = Stored(2);

    TdlgCfg* dialog = Open();
    ASSERT_TRUE(dialog);
    ShowPage(*dialog, dialog->tabDsnd);
    Click(*dialog->chkWriteIsPlayCursor);
    Click(*dialog->btnApply);

    EXPECT_EQ(Calls(), (Calls_{{"reconfigurable", 1}, {"setconfig", 1}}));
    EXPECT_FALSE(dialog->btnApply->Enabled());
    EXPECT_TRUE(dialog->Visible());
    EXPECT_TRUE(Boxes().empty());
    driverlink::CardConfig applied = Stored(1);
    EXPECT_EQ(applied.WriteIsPlayCursor, -1);
    EXPECT_EQ(applied.DSoundLatency, 100);
    EXPECT_EQ(applied.SyncBusMaster, -1);
    EXPECT_EQ(applied.GsifGranularity, 2);
    EXPECT_EQ(applied.GsifLatency, 9);
    EXPECT_EQ(applied.Reserved4, 0x12345678);
    EXPECT_EQ(applied.Reserved168, -7);
    // Cards counts from 0, so index 1 is card 2.
    EXPECT_EQ(std::memcmp(&second, &shell::MixControlWnd->ConfigBlock.Cards[1], sizeof(second)), 0);
    driverlink::CardConfig stillSecond = Stored(2);
    EXPECT_EQ(std::memcmp(&second, &stillSecond, sizeof(second)), 0);

    // Applied once, OK has nothing left to send.
    machine.ClearTrace();
    Click(*dialog->btnOk);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(shell::SettingsDialog, nullptr);
}

// A way for the driver to refuse: the machine setting that causes it, and the calls the dialog
// gets to make before it gives up.
struct Refusal {
    const char* key;
    const char* value;
    Calls_ calls;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Refusal;
// a failing case then shows as reconfigurable=0 and not as raw bytes.
void PrintTo(const Refusal& r, std::ostream* out) {
    *out << r.key << "=" << r.value;
}

class Refused : public SettingsFixture, public ::testing::WithParamInterface<std::tuple<Refusal, bool>> {
protected:
    const Refusal& refusal() const { return std::get<0>(GetParam()); }
    bool withOk() const { return std::get<1>(GetParam()); }
};

TEST_P(Refused, ShowsTheBoxAndKeepsWhatTheUserHasUntilTheDriverTakesIt) {
    TdlgCfg* dialog = Open();
    ASSERT_TRUE(dialog);
    Click(*dialog->chkMaster);
    // Set after the change, so that the refusal meets a dialog with something to apply.
    machine.Set(refusal().key, refusal().value);

    Click(withOk() ? *dialog->btnOk : *dialog->btnApply);
    EXPECT_EQ(Calls(), refusal().calls);
    EXPECT_EQ(Boxes(), (std::vector<shelltest::Box>{{settings::kRefusedCaption, settings::kRefusedText,
                                                     win::MB_OK | win::MB_ICONERROR}}));
    EXPECT_EQ(win::MessageBoxHistory().back().first.owner, dialog->Handle());
    EXPECT_EQ(shell::SettingsDialog, dialog);
    EXPECT_TRUE(dialog->Visible());
    EXPECT_TRUE(dialog->btnApply->Enabled());
    EXPECT_EQ(dialog->OkPressed, 0);
    EXPECT_EQ(Stored(1).SyncBusMaster, 0);

    // Once the driver takes settings again, the same button goes through.
    machine.Set(refusal().key, refusal().key == std::string("reconfigurable") ? "1" : "0");
    Click(withOk() ? *dialog->btnOk : *dialog->btnApply);
    EXPECT_EQ(Stored(1).SyncBusMaster, -1);
    EXPECT_EQ(Boxes().size(), 1u);
    if (withOk())
        EXPECT_EQ(shell::SettingsDialog, nullptr);
    else
        EXPECT_FALSE(dialog->btnApply->Enabled());
}

// Three refusals, each by Apply and by OK, make six cases. The number beside a call tells whether
// the call itself worked, not what it answered: a driver that is not reconfigurable still gives 1
// for that call, while a failed call gives 0 and ends the sequence.
INSTANTIATE_TEST_SUITE_P(
    Refusals, Refused,
    ::testing::Combine(
        ::testing::Values(Refusal{"reconfigurable", "0", {{"reconfigurable", 1}}},
                          Refusal{"fail.reconfigurable", "1", {{"reconfigurable", 0}}},
                          Refusal{"fail.setconfig", "1", {{"reconfigurable", 1}, {"setconfig", 0}}}),
        ::testing::Bool()));

} // namespace
} // namespace settingstest
