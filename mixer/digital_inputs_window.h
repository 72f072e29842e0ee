// TfrmDigInp, the digital inputs window: per card the input connector (optical, electrical, CD), the
// input monitoring (to the analog or digital output; never, while recording or while punch
// recording), two meters, and once a second the rate at which the digital input is locked.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "controls/bilingual_check_box.h"
#include "controls/bilingual_label.h"
#include "controls/bilingual_radio_button.h"
#include "mixer/mixer_window.h"
#include "platform/vcl/bevel.h"
#include "platform/vcl/scroll_box.h"
#include "platform/vcl/timer.h"

namespace mixer {

// The digital inputs window's outer height, kept while sections come and go.
extern std::int32_t DigInpWindowHeight;

// The text of a rate reply: the rate in Hz, or "No Lock" for 0.
std::string RateText(win::DWORD rate);

class TfrmDigInp : public TMixerWindow {
    VCL_CLASS(TfrmDigInp, TMixerWindow)

    explicit TfrmDigInp(vcl::TComponent* owner);

    vcl::TPanel* pnGround = nullptr;
    vcl::TScrollBox* ScrollBox = nullptr;
    vcl::TPanel* pnInpStat = nullptr;
    vcl::TPanel* pnInpSelParent = nullptr;
    vcl::TPanel* pnRouteParent = nullptr;
    vcl::TPanel* pnWhenToMonParent = nullptr;
    controls::TExtRadioButton* btnOptical = nullptr;
    controls::TExtRadioButton* btnElectrical = nullptr;
    controls::TExtRadioButton* btnCd = nullptr;
    controls::TExtRadioButton* btnAnaMon = nullptr;
    controls::TExtRadioButton* btnDigMon = nullptr;
    controls::TExtRadioButton* btnNever = nullptr;
    controls::TExtRadioButton* btnOnRec = nullptr;
    controls::TExtRadioButton* btnOnPunch = nullptr;
    vcl::TLabel* lbRate = nullptr;
    vcl::TBevel* bvLine = nullptr;
    vcl::TPanel* pnLevel = nullptr;
    controls::TLevelMeter* PlayLvMeter1 = nullptr;
    controls::TLevelMeter* PlayLvMeter2 = nullptr;
    controls::TExtCheckBox* chkInpSelRate = nullptr;
    controls::TExtCheckBox* chkPeakMeter = nullptr;
    vcl::TTimer* RateTimer = nullptr;

    // Control opens of each card's digital input device: index card × 2 + channel.
    std::array<driverlink::ControlHandle, 2 * driverlink::kMaxCards> ControlHandles{};
    driverlink::SharedBlock RateBlock;
    std::array<driverlink::SharedBlock, driverlink::kMaxCards> RoutingBlocks{};
    // The label of card c's rate text at index c + 1 (its Tag); null where the window has none.
    std::array<vcl::TLabel*, driverlink::kMaxCards + 1> RateLabels{};
    int NextMeterTag = 2;

private:
    void OpenControls() override;
    void AddSections() override;
    void PrepareClones() override;
    vcl::TControl* MainPanel() const override { return pnGround; }
    std::vector<vcl::TControl*> BelowHeader() const override { return {pnLevel}; }
    std::vector<vcl::TControl*> StripContainers() const override { return {pnLevel, pnInpStat}; }
    void StripCloned(vcl::TControl*& clone) override;
    void FillMeters() override;
    bool AllocateBlocks() override;
    bool ReadDriverState() override;
    void SettingsApplied() override;

    win::MMRESULT Send(int card, win::UINT msg, win::DWORD_PTR param1) const;
    // Sends the card's routing word with byte n replaced by the sender's Tag.
    void SendRoutingByte(vcl::TObject* sender, int n);

    void btnRouteClick(vcl::TObject* sender);
    void btnMonRouteClick(vcl::TObject* sender);
    void btnWhenToMonClick(vcl::TObject* sender);
    void chkPeakMeterClick(vcl::TObject* sender);
    void chkInpSelRateClick(vcl::TObject* sender);
    void RateTimerTimer(vcl::TObject* sender);
};

} // namespace mixer
