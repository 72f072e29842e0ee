// TdlgCfg, the settings dialog of one card: clocking and sync bus, start/stop coupling, DirectSound
// latency and playback restrictions, GSIF timing and the driver's conflict messages. It edits a working
// copy of the card's record in the control window's configuration block and sends the whole block when
// the user applies; the GSIF track bars also act at once. ">>" opens the next card's dialog, modal, on
// the same block.
#pragma once

#include <cstdint>

#include "controls/bilingual_button.h"
#include "controls/bilingual_check_box.h"
#include "controls/bilingual_label.h"
#include "controls/bilingual_radio_button.h"
#include "driverlink/config_records.h"
#include "platform/vcl/button.h"
#include "platform/vcl/combo_box.h"
#include "platform/vcl/form.h"
#include "platform/vcl/group_box.h"
#include "platform/vcl/label.h"
#include "platform/vcl/page_control.h"
#include "platform/vcl/panel.h"
#include "platform/vcl/tab_sheet.h"
#include "platform/vcl/track_bar.h"

namespace settings {

inline constexpr const char* kRefusedText =
    "Die Einstellungen des Zorv 7 Treibers können derzeit nicht geändert werden.\r\nBeenden Sie erst alle "
    "Anwendungen, welche die Zorv 7 verwenden.";
inline constexpr const char* kRefusedCaption = "Fehler";

// What the items of the two restriction lists stand for.
inline constexpr std::int32_t kRestrictedRates[] = {22050, 44100, 48000};
inline constexpr std::int32_t kRestrictedResolutions[] = {1, 2};

class TdlgCfg : public vcl::TForm {
    VCL_CLASS(TdlgCfg, vcl::TForm)

    TdlgCfg(vcl::TComponent* owner, driverlink::DriverConfigBlock& block, std::uint8_t cardIndex,
            std::uint8_t cardCount);

    vcl::TPageControl* pgMain = nullptr;
    vcl::TTabSheet* tabClock = nullptr;
    vcl::TTabSheet* tabDsnd = nullptr;
    vcl::TTabSheet* tabMisc = nullptr;
    vcl::TGroupBox* grpClock = nullptr;
    vcl::TGroupBox* grpDsnd = nullptr;
    vcl::TGroupBox* grpGsif = nullptr;

    controls::TExtCheckBox* chkMaster = nullptr;
    controls::TExtRadioButton* chkSyncBusClock_Internal = nullptr;
    controls::TExtRadioButton* chkSyncBusClock_DINP = nullptr;
    controls::TExtRadioButton* btnAnaRecSS_Autonom = nullptr;
    controls::TExtRadioButton* btnAnaRecSS_SyncBus = nullptr;
    controls::TExtRadioButton* btnAnaPlaySS_Autonom = nullptr;
    controls::TExtRadioButton* btnAnaPlaySS_SyncBus = nullptr;
    controls::TExtRadioButton* btndigRecSS_Autonom = nullptr;
    controls::TExtRadioButton* btnDigRecSS_SyncBus = nullptr;
    controls::TExtRadioButton* btnDigPlaySS_Autonom = nullptr;
    controls::TExtRadioButton* btnDigPlaySS_SyncBus = nullptr;
    controls::TExtRadioButton* btnAnaClock_DCO = nullptr;
    controls::TExtRadioButton* btnAnaClock_DINP = nullptr;
    controls::TExtRadioButton* btnAnaClock_SyncBus = nullptr;
    controls::TExtRadioButton* btnDigPlayClock_DCO = nullptr;
    controls::TExtRadioButton* btnDigPlayClock_DINP = nullptr;
    controls::TExtRadioButton* btnDigPlayClock_SyncBus = nullptr;

    controls::TExtRadioButton* btnAutoLatency = nullptr;
    controls::TExtRadioButton* btnManLatency = nullptr;
    vcl::TTrackBar* barLatency = nullptr;
    vcl::TLabel* lbMs = nullptr;
    vcl::TLabel* lbMsLabel = nullptr;
    vcl::TLabel* lb1ms = nullptr;
    vcl::TLabel* lb10ms = nullptr;
    vcl::TLabel* lb20ms = nullptr;
    vcl::TLabel* lb30ms = nullptr;
    vcl::TLabel* lb40ms = nullptr;
    vcl::TLabel* lb50ms = nullptr;
    vcl::TLabel* lb60ms = nullptr;
    vcl::TLabel* lb70ms = nullptr;
    vcl::TLabel* lb80ms = nullptr;
    vcl::TLabel* lb90ms = nullptr;
    vcl::TLabel* lb100ms = nullptr;
    controls::TExtCheckBox* chkWriteIsPlayCursor = nullptr;
    controls::TExtCheckBox* chkRestricted = nullptr;
    vcl::TComboBox* boxRestrictedRes = nullptr;
    vcl::TLabel* lbstereo = nullptr;
    vcl::TComboBox* boxRestrictedRate = nullptr;
    controls::TExtCheckBox* chkRestrictedDev = nullptr;
    vcl::TComboBox* boxDevices = nullptr;
    vcl::TTrackBar* tckKerning = nullptr;
    vcl::TTrackBar* tckPreload = nullptr;

    controls::TExtCheckBox* chkNoMsgRate = nullptr;
    controls::TExtCheckBox* chkNoMsgDevConflict = nullptr;

    vcl::TButton* btnNext = nullptr;
    controls::TExtButton* btnInfo = nullptr;
    controls::TExtButton* btnCancel = nullptr;
    controls::TExtButton* btnApply = nullptr;
    controls::TExtButton* btnOk = nullptr;

    // The working copy of this card's record.
    driverlink::CardConfig Config{};
    // The control window's block, shared by every dialog of the chain.
    driverlink::DriverConfigBlock* Block;
    std::uint8_t CardIndex;
    std::uint8_t CardCount;
    std::int32_t OkPressed = 0;
    // 0 while the constructor sets the start/stop choices: their handlers wait.
    std::int32_t Loaded = 0;
    // -1 while code moves a GSIF track bar: their handlers wait.
    std::int32_t TrackGuard = 0;

    // True when nothing had to be applied or the driver took the settings; otherwise the failure box.
    bool ApplySettings();

private:
    void Load();
    void FormShow(vcl::TObject* sender);
    void FormClose(vcl::TObject* sender, vcl::TCloseAction& action);
    void btnOkClick(vcl::TObject* sender);
    void btnCancelClick(vcl::TObject* sender);
    void btnApplyClick(vcl::TObject* sender);
    void btnNextClick(vcl::TObject* sender);
    void btnInfoClick(vcl::TObject* sender);

    void chkMasterClick(vcl::TObject* sender);
    void chkSyncBusClockClick(vcl::TObject* sender);
    void btnAnaSS_Click(vcl::TObject* sender);
    void btnDigSS_Click(vcl::TObject* sender);
    void btnAnaClock_DCOClick(vcl::TObject* sender);
    void btnAnaClock_DINPClick(vcl::TObject* sender);
    void btnAnaClock_SYNCBUSClick(vcl::TObject* sender);
    void btnDigPlayClock_DCOClick(vcl::TObject* sender);
    void btnDigPlayClock_DINPClick(vcl::TObject* sender);
    void btnDigPlayClock_SYNCBUSClick(vcl::TObject* sender);
    void btnAutoLatencyClick(vcl::TObject* sender);
    void btnManLatencyClick(vcl::TObject* sender);
    void barLatencyChange(vcl::TObject* sender);
    void chkWriteIsPlayCursorClick(vcl::TObject* sender);
    void chkRestrictedClick(vcl::TObject* sender);
    void boxRestrictedRateChange(vcl::TObject* sender);
    void boxRestrictedResChange(vcl::TObject* sender);
    void chkRestrictedDevClick(vcl::TObject* sender);
    void boxDevicesChange(vcl::TObject* sender);
    void chkNoMsgRateClick(vcl::TObject* sender);
    void chkNoMsgDevConflictClick(vcl::TObject* sender);
    void tckKerningChange(vcl::TObject* sender);
    void tckPreloadChange(vcl::TObject* sender);

    void Publish();
    void SetAnalogClock(std::int32_t clock);
    void SetDigitalPlayClock(std::int32_t clock);
    void EnableLatencyControls(bool enabled);
    void RateRule();
    void ResolutionRule();
    // Keeps granularity at most latency - its minimum by moving the other bar, then sends the timing.
    void GsifChanged(vcl::TTrackBar* moved);
    void SendGsifTiming();
};

// The dialog of a card as the control window opens it (registered as its settings dialog class).
vcl::TForm* CreateSettingsDialog(vcl::TComponent* owner, int cardIndex, driverlink::DriverConfigBlock& block,
                                 int cardCount);

} // namespace settings
