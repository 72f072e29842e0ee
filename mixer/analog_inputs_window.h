// TfrmAnalogInp, the analog inputs window: per card a fader pair for the input levels (position × 256
// to the driver), a mute button per channel, a link box coupling the faders, two meters, and the
// card's input monitoring (to the analog or digital output; never, while recording or while punch
// recording).
#pragma once

#include <array>
#include <cstdint>

#include "controls/bilingual_check_box.h"
#include "controls/bilingual_label.h"
#include "controls/bilingual_radio_button.h"
#include "mixer/mixer_window.h"
#include "platform/vcl/bevel.h"
#include "platform/vcl/scroll_box.h"
#include "platform/vcl/speed_button.h"

namespace mixer {

// The analog inputs window's outer height, kept while sections come and go.
extern std::int32_t AnalogInpWindowHeight;

class TfrmAnalogInp : public TMixerWindow {
    VCL_CLASS(TfrmAnalogInp, TMixerWindow)

    explicit TfrmAnalogInp(vcl::TComponent* owner);

    vcl::TPanel* grpInput = nullptr;
    vcl::TScrollBox* ScrollBox = nullptr;
    vcl::TPanel* pnInpMon = nullptr;
    vcl::TPanel* pnRouteParent = nullptr;
    vcl::TPanel* pnWhenToMonParent = nullptr;
    controls::TExtRadioButton* btnAnaMon = nullptr;
    controls::TExtRadioButton* btnDigMon = nullptr;
    controls::TExtRadioButton* btnNever = nullptr;
    controls::TExtRadioButton* btnOnRec = nullptr;
    controls::TExtRadioButton* btnOnPunch = nullptr;
    vcl::TBevel* bvLine = nullptr;
    vcl::TPanel* pnMeters = nullptr;
    vcl::TPanel* pnMeter = nullptr;
    vcl::TPanel* pnSlider12 = nullptr;
    controls::TSlider* Slider0 = nullptr;
    controls::TSlider* Slider1 = nullptr;
    vcl::TSpeedButton* btnMuteOut1 = nullptr;
    vcl::TSpeedButton* btnMuteOut2 = nullptr;
    vcl::TCheckBox* chkLink12 = nullptr;
    controls::TExtCheckBox* chkRouting = nullptr;
    controls::TExtCheckBox* chkPeakMeter = nullptr;

    // Control opens of each card's analog input device: index card × 2 + channel.
    std::array<driverlink::ControlHandle, 2 * driverlink::kMaxCards> ControlHandles{};
    driverlink::SharedBlock VolumeBlock;
    driverlink::SharedBlock MuteBlock;
    std::array<driverlink::SharedBlock, driverlink::kMaxCards> MonitorBlocks{};
    int NextMeterTag = 2;

private:
    void OpenControls() override;
    void AddSections() override;
    void PrepareClones() override;
    vcl::TControl* MainPanel() const override { return grpInput; }
    std::vector<vcl::TControl*> BelowHeader() const override { return {pnMeters, pnInpMon}; }
    std::vector<vcl::TControl*> StripContainers() const override { return {pnMeters, pnInpMon}; }
    void StripCloned(vcl::TControl*& clone) override;
    bool HasFaders() const override { return true; }
    void WireFader(controls::TSlider* fader, vcl::TCheckBox* box) override;
    bool AllocateBlocks() override;
    void ShowStarting() override { FaderUpdates = true; }
    bool ReadDriverState() override;
    void SettingsApplied() override;

    bool ReadMutes();
    bool ReadMonitoring();
    void ReadFaders();
    win::MMRESULT Send(int handleIndex, win::UINT msg, win::DWORD_PTR param1) const;
    // Sends the card's monitoring word with byte n replaced by the sender's Tag.
    void SendMonitorByte(vcl::TObject* sender, int n);

    void SliderChange(vcl::TObject* sender);
    void chkLinkClick(vcl::TObject* sender);
    void btnMuteClick(vcl::TObject* sender);
    void btnPunchRouteClick(vcl::TObject* sender);
    void btnWhenToMonClick(vcl::TObject* sender);
    void chkPeakMeterClick(vcl::TObject* sender);
    void chkRoutingClick(vcl::TObject* sender);
};

} // namespace mixer
