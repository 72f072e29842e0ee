// TfrmAnalogOut, the analog outputs window: per card a fader pair for the output volume (position ×
// 512 to the driver), a mute button per channel, a link box, two meters, and the playback selection
// of the card's analog outputs (TPlaybackWindow). A refused switch tells the user why before it falls
// back to the previous choice.
#pragma once

#include "controls/bilingual_check_box.h"
#include "controls/bilingual_radio_button.h"
#include "mixer/playback_window.h"
#include "platform/vcl/bevel.h"
#include "platform/vcl/scroll_box.h"
#include "platform/vcl/speed_button.h"

namespace mixer {

// The analog outputs window's outer height, kept while sections come and go.
extern std::int32_t AnalogOutWindowHeight;

// Posted by a refused switch to the window itself: the box and the fallback run from the message
// loop, so no handler of the window is left waiting under the box when the window goes meanwhile.
inline constexpr win::UINT UM_ROUTEREFUSED = 0x0400 + 103;

inline constexpr const char* kRouteRefusedText =
    "Kein Adat-Monitoring möglich.\r\nDas Wiedergabegerät wird durch eine andere Anwendung benutzt.";
inline constexpr const char* kRouteRefusedCaption = "Zorv 7 Fehler";

class TfrmAnalogOut : public TPlaybackWindow {
    VCL_CLASS(TfrmAnalogOut, TPlaybackWindow)

    explicit TfrmAnalogOut(vcl::TComponent* owner);

    vcl::TPanel* pnGround = nullptr;
    vcl::TScrollBox* ScrollBox = nullptr;
    vcl::TPanel* pnPlaybackSel = nullptr;
    vcl::TPanel* pnRouteParent = nullptr;
    controls::TExtRadioButton* btnProgram = nullptr;
    controls::TExtRadioButton* btnDigOut = nullptr;
    controls::TExtRadioButton* btnAnaInp = nullptr;
    controls::TExtRadioButton* btnDigInp = nullptr;
    vcl::TBevel* bvLine = nullptr;
    vcl::TPanel* pnLevel = nullptr;
    vcl::TPanel* pnMeters = nullptr;
    vcl::TPanel* pnSlider12 = nullptr;
    controls::TSlider* Slider0 = nullptr;
    controls::TSlider* Slider1 = nullptr;
    vcl::TSpeedButton* SpeedButton31 = nullptr;
    vcl::TSpeedButton* btnMuteOut2 = nullptr;
    vcl::TCheckBox* chkLink12 = nullptr;
    controls::TExtCheckBox* chkPlaybackSel = nullptr;
    controls::TExtCheckBox* chkPeakMeter = nullptr;

    driverlink::SharedBlock VolumeBlock;
    driverlink::SharedBlock MuteBlock;

private:
    void OpenControls() override;
    void AddSections() override;
    void PrepareClones() override;
    vcl::TControl* MainPanel() const override { return pnGround; }
    std::vector<vcl::TControl*> BelowHeader() const override { return {pnLevel}; }
    std::vector<vcl::TControl*> StripContainers() const override { return {pnLevel, pnPlaybackSel}; }
    void StripCloned(vcl::TControl*& clone) override;
    bool HasFaders() const override { return true; }
    void WireFader(controls::TSlider* fader, vcl::TCheckBox* box) override;
    bool AllocateBlocks() override;
    bool ReadOutputState() override;
    void SettingsApplied() override;
    void SwitchStarting() override;
    bool SwitchRefused(int card) override;
    TPlaybackWindow* PartnerWindow() const override;

    void ReadFaders();
    void UMRouteRefused(vcl::TMessage& message);

    void SliderChange(vcl::TObject* sender);
    void chkLinkClick(vcl::TObject* sender);
    void btnMuteClick(vcl::TObject* sender);
    void chkPeakMeterClick(vcl::TObject* sender);
    void chkPlaybackSelClick(vcl::TObject* sender);
};

} // namespace mixer
