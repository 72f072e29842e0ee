// The change handlers: each enables Apply, then writes its field of the working copy.
#include "settings/settings_dialog.h"

#include <initializer_list>
#include <iterator>
#include <string>

namespace settings {

namespace {

// Yes/no fields of the record hold -1 or 0; converting a bool directly would store 1 instead.
constexpr std::int32_t kTrue = -1;
constexpr std::int32_t kFalse = 0;

std::int32_t Flag(bool value) {
    return value ? kTrue : kFalse;
}

// The fields of one section's start/stop choice (analog or digital).
struct StartStop {
    // References, so that SetStartStop writes straight into the working copy of whichever section
    // the caller names.
    std::int32_t& changed0;
    std::int32_t& changed1;
    std::int32_t& bothSyncBus;
    std::int32_t& play;
    std::int32_t& record;
};

// Both changed marks are set on every call, even when the choice ends up as it was. Only the sync
// bus buttons are read, so an unchecked one counts as autonomous: play on the sync bus with record
// autonomous gives play -1, record 0 and bothSyncBus 0.
void SetStartStop(StartStop fields, const vcl::TRadioButton& playSyncBus,
                  const vcl::TRadioButton& recSyncBus) {
    fields.changed0 = kTrue;
    fields.changed1 = kTrue;
    fields.bothSyncBus = Flag(playSyncBus.Checked() && recSyncBus.Checked());
    fields.play = Flag(playSyncBus.Checked());
    fields.record = Flag(recSyncBus.Checked());
}

} // namespace

void TdlgCfg::chkMasterClick(vcl::TObject*) {
    btnApply->SetEnabled(true);
    bool master = chkMaster->Checked();
    Config.SyncBusMaster = Flag(master);
    // The clock source can be chosen only while the card is master. Clearing the box leaves
    // SyncBusClockSource as it was, so the earlier choice is still there when master is ticked
    // again.
    chkSyncBusClock_Internal->SetEnabled(master);
    chkSyncBusClock_DINP->SetEnabled(master);
}

void TdlgCfg::chkSyncBusClockClick(vcl::TObject*) {
    btnApply->SetEnabled(true);
    // Both radio buttons can share this handler because it reads their state and ignores the
    // sender. If neither is checked, the field keeps its value.
    if (chkSyncBusClock_Internal->Checked())
        Config.SyncBusClockSource = 0;
    else if (chkSyncBusClock_DINP->Checked())
        Config.SyncBusClockSource = 1;
}

void TdlgCfg::btnAnaSS_Click(vcl::TObject*) {
    // Without this return, filling in the buttons would set the changed marks and enable Apply
    // before the user had chosen anything.
    if (Loaded == 0)
        return;
    btnApply->SetEnabled(true);
    SetStartStop({Config.AnalogSSChanged0, Config.AnalogSSChanged1, Config.AnalogSSBothSyncBus,
                  Config.AnalogPlaySS, Config.AnalogRecSS},
                 *btnAnaPlaySS_SyncBus, *btnAnaRecSS_SyncBus);
}

void TdlgCfg::btnDigSS_Click(vcl::TObject*) {
    if (Loaded == 0)
        return;
    btnApply->SetEnabled(true);
    SetStartStop({Config.DigitalSSChanged0, Config.DigitalSSChanged1, Config.DigitalSSBothSyncBus,
                  Config.DigitalPlaySS, Config.DigitalRecSS},
                 *btnDigPlaySS_SyncBus, *btnDigRecSS_SyncBus);
}

// The record holds the analog clock twice, and both fields must get the same value: 0 for DCO, 1
// for DINP, 2 for the sync bus.
void TdlgCfg::SetAnalogClock(std::int32_t clock) {
    btnApply->SetEnabled(true);
    Config.AnalogClock = clock;
    Config.AnalogClock2 = clock;
}

void TdlgCfg::btnAnaClock_DCOClick(vcl::TObject*) {
    SetAnalogClock(0);
}

void TdlgCfg::btnAnaClock_DINPClick(vcl::TObject*) {
    SetAnalogClock(1);
}

void TdlgCfg::btnAnaClock_SYNCBUSClick(vcl::TObject*) {
    SetAnalogClock(2);
}

// Uses the same numbers as the analog clock, but only one field has to be written.
void TdlgCfg::SetDigitalPlayClock(std::int32_t clock) {
    btnApply->SetEnabled(true);
    Config.DigitalPlayClock = clock;
}

void TdlgCfg::btnDigPlayClock_DCOClick(vcl::TObject*) {
    SetDigitalPlayClock(0);
}

void TdlgCfg::btnDigPlayClock_DINPClick(vcl::TObject*) {
    SetDigitalPlayClock(1);
}

void TdlgCfg::btnDigPlayClock_SYNCBUSClick(vcl::TObject*) {
    SetDigitalPlayClock(2);
}

void TdlgCfg::EnableLatencyControls(bool enabled) {
    for (vcl::TControl* control :
         std::initializer_list<vcl::TControl*>{lbMs, lbMsLabel, lb1ms, lb10ms, lb20ms, lb30ms, lb40ms, lb50ms,
                                               lb60ms, lb70ms, lb80ms, lb90ms, lb100ms, barLatency})
        control->SetEnabled(enabled);
}

void TdlgCfg::btnAutoLatencyClick(vcl::TObject*) {
    btnApply->SetEnabled(true);
    if (btnAutoLatency->Checked()) {
        // A latency of 0 stands for automatic. The bar keeps its position, which
        // btnManLatencyClick reads back when the user returns to manual.
        Config.DSoundLatency = 0;
        EnableLatencyControls(false);
    }
}

void TdlgCfg::btnManLatencyClick(vcl::TObject*) {
    btnApply->SetEnabled(true);
    if (btnManLatency->Checked()) {
        EnableLatencyControls(true);
        Config.DSoundLatency = barLatency->Position();
    }
}

void TdlgCfg::barLatencyChange(vcl::TObject*) {
    btnApply->SetEnabled(true);
    Config.DSoundLatency = barLatency->Position();
    // The label shows the bar's position unconverted, the same number that goes into the record.
    lbMs->SetCaption(std::to_string(barLatency->Position()));
}

void TdlgCfg::chkWriteIsPlayCursorClick(vcl::TObject*) {
    btnApply->SetEnabled(true);
    Config.WriteIsPlayCursor = Flag(chkWriteIsPlayCursor->Checked());
}

// A cleared box stores 0, meaning no restriction. Otherwise the list item picks the rate, so item
// 1 gives 44100. With nothing selected the index is -1, the range test fails and the field stays
// unchanged, which also keeps the array from being read out of bounds.
void TdlgCfg::RateRule() {
    int item = boxRestrictedRate->ItemIndex();
    if (!chkRestricted->Checked())
        Config.RestrictedRate = 0;
    else if (item >= 0 && item < int(std::size(kRestrictedRates)))
        Config.RestrictedRate = kRestrictedRates[item];
}

// Works like RateRule on the other list: item 0 stores 1, item 1 stores 2, and a cleared box
// stores 0.
void TdlgCfg::ResolutionRule() {
    int item = boxRestrictedRes->ItemIndex();
    if (!chkRestricted->Checked())
        Config.RestrictedResolution = 0;
    else if (item >= 0 && item < int(std::size(kRestrictedResolutions)))
        Config.RestrictedResolution = kRestrictedResolutions[item];
}

void TdlgCfg::chkRestrictedClick(vcl::TObject*) {
    btnApply->SetEnabled(true);
    bool restricted = chkRestricted->Checked();
    boxRestrictedRate->SetEnabled(restricted);
    boxRestrictedRes->SetEnabled(restricted);
    lbstereo->SetEnabled(restricted);
    // Both rules run again because each depends on the box as well as its list. Ticking the box
    // thus brings back the items still selected, and clearing it zeroes both fields.
    RateRule();
    ResolutionRule();
}

void TdlgCfg::boxRestrictedRateChange(vcl::TObject*) {
    btnApply->SetEnabled(true);
    RateRule();
}

void TdlgCfg::boxRestrictedResChange(vcl::TObject*) {
    btnApply->SetEnabled(true);
    ResolutionRule();
}

void TdlgCfg::chkRestrictedDevClick(vcl::TObject*) {
    btnApply->SetEnabled(true);
    boxDevices->SetEnabled(chkRestrictedDev->Checked());
    // Only the switch is written here; the chosen device stays in RestrictedDevice while the
    // restriction is off.
    Config.RestrictedDevices = Flag(chkRestrictedDev->Checked());
}

void TdlgCfg::boxDevicesChange(vcl::TObject*) {
    btnApply->SetEnabled(true);
    // The list has one entry ahead of the devices, so item 0 stores -1 and item 1 stores device 0.
    Config.RestrictedDevice = boxDevices->ItemIndex() - 1;
}

void TdlgCfg::chkNoMsgRateClick(vcl::TObject*) {
    btnApply->SetEnabled(true);
    // The box suppresses the messages while the field allows them, so the value is inverted:
    // ticked stores 0, cleared stores -1.
    Config.RateConflictMessages = chkNoMsgRate->Checked() ? kFalse : kTrue;
}

void TdlgCfg::chkNoMsgDevConflictClick(vcl::TObject*) {
    btnApply->SetEnabled(true);
    Config.DeviceConflictMessages = chkNoMsgDevConflict->Checked() ? kFalse : kTrue;
}

} // namespace settings
