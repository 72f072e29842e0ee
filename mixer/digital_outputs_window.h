// TfrmDigOut, the digital outputs window: per card the playback selection of the card's digital
// output (TPlaybackWindow), the format of its stream (audio or non-audio) and two meters. A refused
// switch falls back to the previous choice without a word.
#pragma once

#include "controls/bilingual_check_box.h"
#include "controls/bilingual_label.h"
#include "controls/bilingual_radio_button.h"
#include "mixer/playback_window.h"
#include "platform/vcl/bevel.h"
#include "platform/vcl/scroll_box.h"

namespace mixer {

// The digital outputs window's outer height, kept while sections come and go.
extern std::int32_t DigOutWindowHeight;

class TfrmDigOut : public TPlaybackWindow {
    VCL_CLASS(TfrmDigOut, TPlaybackWindow)

    explicit TfrmDigOut(vcl::TComponent* owner);

    vcl::TPanel* pnGround = nullptr;
    vcl::TScrollBox* ScrollBox = nullptr;
    vcl::TPanel* pnPlaybackSel = nullptr;
    vcl::TPanel* pnRouteParent = nullptr;
    controls::TExtRadioButton* btnProgram = nullptr;
    controls::TExtRadioButton* btnAnaOut = nullptr;
    controls::TExtRadioButton* btnAnaInp = nullptr;
    controls::TExtRadioButton* btnDigInp = nullptr;
    vcl::TPanel* Panel1 = nullptr;
    controls::TExtRadioButton* ExtRadioButton3 = nullptr;
    controls::TExtRadioButton* ExtRadioButton4 = nullptr;
    vcl::TBevel* bvLine = nullptr;
    vcl::TPanel* pnLevel = nullptr;
    controls::TExtCheckBox* chkPlaybackSel = nullptr;
    controls::TExtCheckBox* chkPeakMeter = nullptr;

    // The format reply, also the last format sent; one for all cards.
    driverlink::SharedBlock FormatBlock;

private:
    void OpenControls() override;
    void AddSections() override;
    void PrepareClones() override;
    vcl::TControl* MainPanel() const override { return pnGround; }
    std::vector<vcl::TControl*> BelowHeader() const override { return {pnLevel}; }
    std::vector<vcl::TControl*> StripContainers() const override { return {pnLevel, pnPlaybackSel}; }
    void StripCloned(vcl::TControl*& clone) override;
    bool AllocateBlocks() override;
    bool ReadOutputState() override;
    bool IsSourceButton(const vcl::TRadioButton& button) const override;
    bool SwitchRefused(int card) override;
    TPlaybackWindow* PartnerWindow() const override;

    void btnFormatClick(vcl::TObject* sender);
    void chkPeakMeterClick(vcl::TObject* sender);
    void chkPlaybackSelClick(vcl::TObject* sender);
};

} // namespace mixer
