/*
 * Shows and edits the driver settings of one card in a form. Load copies the card's record out of
 * the shared config block into Config and sets the controls from it; ApplySettings puts the copy
 * back and sends the whole block to the driver. An enabled Apply button is the mark of unsaved
 * changes, which is why loading ends by disabling it and ApplySettings does nothing without it. OK
 * only sets a flag and closes, and FormClose then does the saving and may refuse to close. The
 * next card gets a dialog of its own, opened modally on top and working on the same block.
 */
#include "settings/settings_dialog.h"

#include <initializer_list>
#include <memory>
#include <string>

#include "driverlink/config_call.h"
#include "platform/vcl/class_publisher.h"
#include "platform/win/messages.h"
#include "platform/win/msgbox.h"
#include "shell/about.h"
#include "shell/control_window.h"
#include "shell/manager_state.h"

namespace settings {

namespace {

// A next card's dialog opens this far right and down of its opener.
constexpr int kChainOffset = 24;
constexpr const char* kNoDeviceText = "Kein Gerät verfügbar";

// Item of a value in a list of values, -1 when it is none of them.
template <std::size_t N> int ItemOf(std::int32_t value, const std::int32_t (&values)[N]) {
    for (std::size_t i = 0; i < N; ++i)
        if (values[i] == value)
            return int(i);
    return -1;
}

} // namespace

VCL_PUBLISH(TdlgCfg) {}

// cardIndex counts from 0. Both numbers are narrowed to 8 bits, so they have to stay below 256.
vcl::TForm* CreateSettingsDialog(vcl::TComponent* owner, int cardIndex, driverlink::DriverConfigBlock& block,
                                 int cardCount) {
    return new TdlgCfg(owner, block, std::uint8_t(cardIndex), std::uint8_t(cardCount));
}

// The dialog keeps a pointer to block, which therefore has to outlive it. The order of the calls
// matters: the names are published before LoadForm reads the form that refers to them, and Load
// comes last because it uses the controls.
TdlgCfg::TdlgCfg(vcl::TComponent* owner, driverlink::DriverConfigBlock& block, std::uint8_t cardIndex,
                 std::uint8_t cardCount)
    : TForm(owner), Block(&block), CardIndex(cardIndex), CardCount(cardCount) {
    Publish();
    LoadForm();
    Load();
}

// Ties the names used by the form to members of this class. They are plain strings, so the
// compiler does not notice a misspelled one; a control or handler renamed in the form has to be
// renamed here too, odd capitals included, as in btndigRecSS_Autonom.
void TdlgCfg::Publish() {
    PublishHandler("FormShow", &TdlgCfg::FormShow);
    PublishHandler("FormClose", &TdlgCfg::FormClose);
    PublishHandler("btnOkClick", &TdlgCfg::btnOkClick);
    PublishHandler("btnCancelClick", &TdlgCfg::btnCancelClick);
    PublishHandler("btnApplyClick", &TdlgCfg::btnApplyClick);
    PublishHandler("btnNextClick", &TdlgCfg::btnNextClick);
    PublishHandler("btnInfoClick", &TdlgCfg::btnInfoClick);
    PublishHandler("chkMasterClick", &TdlgCfg::chkMasterClick);
    PublishHandler("chkSyncBusClockClick", &TdlgCfg::chkSyncBusClockClick);
    PublishHandler("btnAnaSS_Click", &TdlgCfg::btnAnaSS_Click);
    PublishHandler("btnDigSS_Click", &TdlgCfg::btnDigSS_Click);
    PublishHandler("btnAnaClock_DCOClick", &TdlgCfg::btnAnaClock_DCOClick);
    PublishHandler("btnAnaClock_DINPClick", &TdlgCfg::btnAnaClock_DINPClick);
    PublishHandler("btnAnaClock_SYNCBUSClick", &TdlgCfg::btnAnaClock_SYNCBUSClick);
    PublishHandler("btnDigPlayClock_DCOClick", &TdlgCfg::btnDigPlayClock_DCOClick);
    PublishHandler("btnDigPlayClock_DINPClick", &TdlgCfg::btnDigPlayClock_DINPClick);
    PublishHandler("btnDigPlayClock_SYNCBUSClick", &TdlgCfg::btnDigPlayClock_SYNCBUSClick);
    PublishHandler("btnAutoLatencyClick", &TdlgCfg::btnAutoLatencyClick);
    PublishHandler("btnManLatencyClick", &TdlgCfg::btnManLatencyClick);
    PublishHandler("barLatencyChange", &TdlgCfg::barLatencyChange);
    PublishHandler("chkWriteIsPlayCursorClick", &TdlgCfg::chkWriteIsPlayCursorClick);
    PublishHandler("chkRestrictedClick", &TdlgCfg::chkRestrictedClick);
    PublishHandler("boxRestrictedRateChange", &TdlgCfg::boxRestrictedRateChange);
    PublishHandler("boxRestrictedResChange", &TdlgCfg::boxRestrictedResChange);
    PublishHandler("chkRestrictedDevClick", &TdlgCfg::chkRestrictedDevClick);
    PublishHandler("boxDevicesChange", &TdlgCfg::boxDevicesChange);
    PublishHandler("chkNoMsgRateClick", &TdlgCfg::chkNoMsgRateClick);
    PublishHandler("chkNoMsgDevConflictClick", &TdlgCfg::chkNoMsgDevConflictClick);
    PublishHandler("tckKerningChange", &TdlgCfg::tckKerningChange);
    PublishHandler("tckPreloadChange", &TdlgCfg::tckPreloadChange);

    PublishField("pgMain", &TdlgCfg::pgMain);
    PublishField("tabClock", &TdlgCfg::tabClock);
    PublishField("tabDsnd", &TdlgCfg::tabDsnd);
    PublishField("tabMisc", &TdlgCfg::tabMisc);
    PublishField("grpClock", &TdlgCfg::grpClock);
    PublishField("grpDsnd", &TdlgCfg::grpDsnd);
    PublishField("grpGsif", &TdlgCfg::grpGsif);
    PublishField("chkMaster", &TdlgCfg::chkMaster);
    PublishField("chkSyncBusClock_Internal", &TdlgCfg::chkSyncBusClock_Internal);
    PublishField("chkSyncBusClock_DINP", &TdlgCfg::chkSyncBusClock_DINP);
    PublishField("btnAnaRecSS_Autonom", &TdlgCfg::btnAnaRecSS_Autonom);
    PublishField("btnAnaRecSS_SyncBus", &TdlgCfg::btnAnaRecSS_SyncBus);
    PublishField("btnAnaPlaySS_Autonom", &TdlgCfg::btnAnaPlaySS_Autonom);
    PublishField("btnAnaPlaySS_SyncBus", &TdlgCfg::btnAnaPlaySS_SyncBus);
    PublishField("btndigRecSS_Autonom", &TdlgCfg::btndigRecSS_Autonom);
    PublishField("btnDigRecSS_SyncBus", &TdlgCfg::btnDigRecSS_SyncBus);
    PublishField("btnDigPlaySS_Autonom", &TdlgCfg::btnDigPlaySS_Autonom);
    PublishField("btnDigPlaySS_SyncBus", &TdlgCfg::btnDigPlaySS_SyncBus);
    PublishField("btnAnaClock_DCO", &TdlgCfg::btnAnaClock_DCO);
    PublishField("btnAnaClock_DINP", &TdlgCfg::btnAnaClock_DINP);
    PublishField("btnAnaClock_SyncBus", &TdlgCfg::btnAnaClock_SyncBus);
    PublishField("btnDigPlayClock_DCO", &TdlgCfg::btnDigPlayClock_DCO);
    PublishField("btnDigPlayClock_DINP", &TdlgCfg::btnDigPlayClock_DINP);
    PublishField("btnDigPlayClock_SyncBus", &TdlgCfg::btnDigPlayClock_SyncBus);
    PublishField("btnAutoLatency", &TdlgCfg::btnAutoLatency);
    PublishField("btnManLatency", &TdlgCfg::btnManLatency);
    PublishField("barLatency", &TdlgCfg::barLatency);
    PublishField("lbMs", &TdlgCfg::lbMs);
    PublishField("lbMsLabel", &TdlgCfg::lbMsLabel);
    PublishField("lb1ms", &TdlgCfg::lb1ms);
    PublishField("lb10ms", &TdlgCfg::lb10ms);
    PublishField("lb20ms", &TdlgCfg::lb20ms);
    PublishField("lb30ms", &TdlgCfg::lb30ms);
    PublishField("lb40ms", &TdlgCfg::lb40ms);
    PublishField("lb50ms", &TdlgCfg::lb50ms);
    PublishField("lb60ms", &TdlgCfg::lb60ms);
    PublishField("lb70ms", &TdlgCfg::lb70ms);
    PublishField("lb80ms", &TdlgCfg::lb80ms);
    PublishField("lb90ms", &TdlgCfg::lb90ms);
    PublishField("lb100ms", &TdlgCfg::lb100ms);
    PublishField("chkWriteIsPlayCursor", &TdlgCfg::chkWriteIsPlayCursor);
    PublishField("chkRestricted", &TdlgCfg::chkRestricted);
    PublishField("boxRestrictedRes", &TdlgCfg::boxRestrictedRes);
    PublishField("lbstereo", &TdlgCfg::lbstereo);
    PublishField("boxRestrictedRate", &TdlgCfg::boxRestrictedRate);
    PublishField("chkRestrictedDev", &TdlgCfg::chkRestrictedDev);
    PublishField("boxDevices", &TdlgCfg::boxDevices);
    PublishField("tckKerning", &TdlgCfg::tckKerning);
    PublishField("tckPreload", &TdlgCfg::tckPreload);
    PublishField("chkNoMsgRate", &TdlgCfg::chkNoMsgRate);
    PublishField("chkNoMsgDevConflict", &TdlgCfg::chkNoMsgDevConflict);
    PublishField("btnNext", &TdlgCfg::btnNext);
    PublishField("btnInfo", &TdlgCfg::btnInfo);
    PublishField("btnCancel", &TdlgCfg::btnCancel);
    PublishField("btnApply", &TdlgCfg::btnApply);
    PublishField("btnOk", &TdlgCfg::btnOk);
}

// The controls are set from the record as a user would set them, so that their handlers leave the
// working copy normalised; what loading enables of Apply is undone at the end.
void TdlgCfg::Load() {
    // A working copy: closing without OK or Apply drops it and leaves the block as it was.
    Config = Block->Cards[CardIndex];
    OkPressed = 0;
    // Cards are numbered from 1 on screen, so index 0 reads "#1".
    SetCaption("Zorv 7 Einstellungen Karte #" + std::to_string(CardIndex + 1));
    tabClock->SetCaption("Synchronisation");
    tabMisc->SetCaption("Sonstiges");
    // The last card has no successor. btnNextClick does not check the index itself and relies on
    // this.
    if (CardIndex + 1 == CardCount)
        btnNext->SetEnabled(false);
    // The boxes switch messages off while the fields switch them on, so a field of 0 gives a
    // checked box.
    chkNoMsgRate->SetChecked(Config.RateConflictMessages == 0);
    chkNoMsgDevConflict->SetChecked(Config.DeviceConflictMessages == 0);

    // Loaded stays 0 while the sync bus and clock controls are set, and becomes -1 once they all
    // show the record.
    Loaded = 0;
    chkMaster->SetChecked(Config.SyncBusMaster != 0);
    // A source other than 0 or 1 checks neither box.
    chkSyncBusClock_Internal->SetChecked(Config.SyncBusClockSource == 0);
    chkSyncBusClock_DINP->SetChecked(Config.SyncBusClockSource == 1);
    // In these pairs 0 selects the autonomous button and any other value the sync bus one, so one
    // of the two is always asked for.
    btnAnaRecSS_Autonom->SetChecked(Config.AnalogRecSS == 0);
    btnAnaRecSS_SyncBus->SetChecked(Config.AnalogRecSS != 0);
    btnAnaPlaySS_Autonom->SetChecked(Config.AnalogPlaySS == 0);
    btnAnaPlaySS_SyncBus->SetChecked(Config.AnalogPlaySS != 0);
    btndigRecSS_Autonom->SetChecked(Config.DigitalRecSS == 0);
    btnDigRecSS_SyncBus->SetChecked(Config.DigitalRecSS != 0);
    btnDigPlaySS_Autonom->SetChecked(Config.DigitalPlaySS == 0);
    btnDigPlaySS_SyncBus->SetChecked(Config.DigitalPlaySS != 0);
    // The stored clock value is the index into these arrays: 0 for DCO, 1 for DINP, 2 for the sync
    // bus. Values outside 0 to 2 are kept from indexing and check no button.
    vcl::TRadioButton* analogClock[] = {btnAnaClock_DCO, btnAnaClock_DINP, btnAnaClock_SyncBus};
    vcl::TRadioButton* digitalClock[] = {btnDigPlayClock_DCO, btnDigPlayClock_DINP, btnDigPlayClock_SyncBus};
    // The second field is read after the first one's handler may have written it.
    for (const std::int32_t* clock : {&Config.AnalogClock, &Config.AnalogClock2})
        if (*clock >= 0 && *clock < 3)
            analogClock[*clock]->SetChecked(true);
    if (Config.DigitalPlayClock >= 0 && Config.DigitalPlayClock < 3)
        digitalClock[Config.DigitalPlayClock]->SetChecked(true);
    Loaded = -1;

    chkWriteIsPlayCursor->SetChecked(Config.WriteIsPlayCursor != 0);
    // A latency of 0 stands for automatic and is not given to the bar. A record with 30 moves the
    // bar to 30 and selects manual.
    if (Config.DSoundLatency != 0) {
        barLatency->SetPosition(Config.DSoundLatency);
        btnManLatency->SetChecked(true);
    } else {
        btnAutoLatency->SetChecked(true);
    }
    // Read back from the bar, so the label agrees with it in automatic mode and also if the bar
    // did not take the stored value as it was.
    lbMs->SetCaption(std::to_string(barLatency->Position()));

    // A rate of 0 means no restriction. The boxes are then disabled and show their second item,
    // whatever resolution the record holds.
    bool restricted = Config.RestrictedRate != 0;
    chkRestricted->SetChecked(restricted);
    for (vcl::TControl* control :
         std::initializer_list<vcl::TControl*>{boxRestrictedRate, boxRestrictedRes, lbstereo})
        control->SetEnabled(restricted);
    boxRestrictedRate->SetItemIndex(restricted ? ItemOf(Config.RestrictedRate, kRestrictedRates) : 1);
    boxRestrictedRes->SetItemIndex(restricted ? ItemOf(Config.RestrictedResolution, kRestrictedResolutions)
                                              : 1);

    // Item 0 is the entry for no device, so devices are shifted by one: -1 selects item 0 and
    // device 0 selects item 1.
    boxDevices->SetItemIndex(Config.RestrictedDevice + 1);
    if (Config.RestrictedDevices != 0)
        chkRestrictedDev->SetChecked(true);
    else
        boxDevices->SetEnabled(false);
    boxDevices->Items()->SetStrings(0, kNoDeviceText);

    // TrackGuard is nonzero while the two track bars are positioned from the record, which lets a
    // change handler tell loading from a move by the user.
    TrackGuard = -1;
    tckKerning->SetPosition(Config.GsifGranularity);
    tckPreload->SetPosition(Config.GsifLatency);
    TrackGuard = 0;

    chkNoMsgRate->SetChecked(Config.RateConflictMessages == 0);
    // Has to stay the last step: setting a control above can enable the button again, and
    // ApplySettings would then take an untouched dialog for a changed one.
    btnApply->SetEnabled(false);
}

// Replacing the first item may have taken the selection.
void TdlgCfg::FormShow(vcl::TObject*) {
    boxDevices->SetItemIndex(Config.RestrictedDevice + 1);
}

// Runs however the dialog is closed, but saves only after OK. If saving fails, caNone keeps the
// dialog open with the user's input. OkPressed is cleared either way, so a later Cancel closes
// without another attempt.
void TdlgCfg::FormClose(vcl::TObject*, vcl::TCloseAction& action) {
    bool closing = true;
    if (OkPressed != 0) {
        closing = ApplySettings();
        OkPressed = 0;
    }
    if (!closing) {
        action = vcl::caNone;
        return;
    }
    // Posted rather than sent, so closing does not wait for the control window to handle the
    // message. The dialog's address tells that window which child has closed.
    if (shell::MixControlWnd)
        win::PostMessageA(shell::MixControlWnd->Handle(), shell::UM_CHILDCLOSED, 0,
                          reinterpret_cast<win::LPARAM>(this));
}

// Returns true when the settings are stored or there was nothing to store, and false after telling
// the user that they were refused. Callers use the result to decide whether to close or to disable
// Apply.
bool TdlgCfg::ApplySettings() {
    if (!btnApply->Enabled())
        return true;
    // Starts at 0, so a driver that answers the call without filling this in counts as not
    // reconfigurable.
    std::int32_t reconfigurable = 0;
    bool success = false;
    if (driverlink::CallDriverConfig(shell::DriverLinkEnabled, driverlink::kReconfigurable, &reconfigurable,
                                     sizeof(reconfigurable)) &&
        reconfigurable != 0) {
        // The track bars are read at this point, so their positions when saving are what counts,
        // whatever Config held for them before.
        Config.GsifGranularity = tckKerning->Position();
        Config.GsifLatency = tckPreload->Position();
        // The driver is sent the block with all cards, so this card's copy has to be in it before
        // the call.
        Block->Cards[CardIndex] = Config;
        success = driverlink::CallDriverConfig(shell::DriverLinkEnabled, driverlink::kSetConfig, Block,
                                               sizeof(*Block)) != 0;
    }
    // A failed query, a driver that cannot be reconfigured now and a rejected block all end here
    // with the same message.
    if (!success) {
        win::MessageBoxA(Handle(), kRefusedText, kRefusedCaption, win::MB_OK | win::MB_ICONERROR);
        return false;
    }
    return true;
}

// After a refusal the button stays enabled, so the user can try again.
void TdlgCfg::btnApplyClick(vcl::TObject*) {
    if (ApplySettings())
        btnApply->SetEnabled(false);
}

void TdlgCfg::btnOkClick(vcl::TObject*) {
    // Set before Close, because FormClose looks at it to tell OK from the other ways of closing.
    OkPressed = -1;
    Close();
}

void TdlgCfg::btnCancelClick(vcl::TObject*) {
    Close();
}

void TdlgCfg::btnNextClick(vcl::TObject*) {
    // Made for the following index on the same block, so what is applied there is also in the
    // block this dialog sends later. The unique_ptr deletes the dialog once ShowModal has
    // returned.
    std::unique_ptr<TdlgCfg> next(new TdlgCfg(this, *Block, std::uint8_t(CardIndex + 1), CardCount));
    // poDesigned makes the form keep the bounds set next. With this dialog at 100, 80 the new one
    // opens at 124, 104.
    next->SetPosition(vcl::poDesigned);
    next->SetBounds(Left() + kChainOffset, Top() + kChainOffset, next->Width(), next->Height());
    next->ShowModal();
}

void TdlgCfg::btnInfoClick(vcl::TObject*) {
    // The about box is shared by the program and may not have been created, in which case the
    // click does nothing.
    if (shell::AboutBox)
        shell::AboutBox->ShowModal();
}

} // namespace settings
