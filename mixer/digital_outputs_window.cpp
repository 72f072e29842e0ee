/*
 * Adds the digital output controls to the playback window: source selection, stream format and
 * meters for each card. The base classes drive creation and showing through the overrides, while
 * the source selection itself is left to TPlaybackWindow. Source and format buttons are both radio
 * buttons owned by the window, so the caption tells the two kinds apart and the parent panel's tag
 * tells the card. One format block serves all cards, and so its content belongs to the card
 * handled last.
 */
#include "mixer/digital_outputs_window.h"

#include "driverlink/messages.h"
#include "mixer/control_message.h"
#include "platform/vcl/class_publisher.h"
#include "shell/manager_state.h"

namespace mixer {

std::int32_t DigOutWindowHeight = 0;

namespace {

constexpr WindowLayout kLayout{436, 138, 155, 155, 148, 8, true, true};
constexpr PlaybackTraits kPlayback{1, 0, 3, {1, 2}, true};
constexpr int kAnalogKind = 0;
constexpr int kDigitalKind = 1;
constexpr win::DWORD kWordSize = 4;
constexpr std::string_view kFormatMark = "Audio";

} // namespace

VCL_PUBLISH(TfrmDigOut) {}

TfrmDigOut::TfrmDigOut(vcl::TComponent* owner)
    : TPlaybackWindow(owner, kLayout, DigOutWindowHeight, kPlayback) {
    PublishHandler("secTimerTimer", &TfrmDigOut::SecTimerTimer);
    PublishHandler("btnFormatClick", &TfrmDigOut::btnFormatClick);
    PublishHandler("chkPeakMeterClick", &TfrmDigOut::chkPeakMeterClick);
    PublishHandler("chkPlaybackSelClick", &TfrmDigOut::chkPlaybackSelClick);
    PublishField("secTimer", &TfrmDigOut::SecTimer);
    PublishField("pnGround", &TfrmDigOut::pnGround);
    PublishField("ScrollBox", &TfrmDigOut::ScrollBox);
    PublishField("pnPlaybackSel", &TfrmDigOut::pnPlaybackSel);
    PublishField("pnRouteParent", &TfrmDigOut::pnRouteParent);
    PublishField("btnProgram", &TfrmDigOut::btnProgram);
    PublishField("btnAnaOut", &TfrmDigOut::btnAnaOut);
    PublishField("btnAnaInp", &TfrmDigOut::btnAnaInp);
    PublishField("btnDigInp", &TfrmDigOut::btnDigInp);
    PublishField("Panel1", &TfrmDigOut::Panel1);
    PublishField("ExtRadioButton3", &TfrmDigOut::ExtRadioButton3);
    PublishField("ExtRadioButton4", &TfrmDigOut::ExtRadioButton4);
    PublishField("bvLine", &TfrmDigOut::bvLine);
    PublishField("pnLevel", &TfrmDigOut::pnLevel);
    PublishField("chkPlaybackSel", &TfrmDigOut::chkPlaybackSel);
    PublishField("chkPeakMeter", &TfrmDigOut::chkPeakMeter);
    // Loading comes after publishing, because the form's names are bound to the handlers and
    // fields registered above.
    LoadForm();
}

void TfrmDigOut::OpenControls() {
    // The window needs both ends of each card: its own digital outputs in ControlHandles and the
    // analog outputs of the same cards in PartnerHandles.
    driverlink::OpenControlRange(Handle(), kDigitalKind, true, 0, 1, 0, Cards() - 1, ControlHandles);
    driverlink::OpenControlRange(Handle(), kAnalogKind, true, 0, 1, 0, Cards() - 1, PartnerHandles);
}

void TfrmDigOut::AddSections() {
    AddSection({chkPeakMeter, pnLevel, {bvLine}, {}, true});
    AddSection({chkPlaybackSel, pnPlaybackSel, {}, {pnLevel}, false});
}

void TfrmDigOut::PrepareClones() {
    btnProgram->SetTag(0);
    btnAnaInp->SetTag(2);
    btnDigInp->SetTag(3);
    btnAnaOut->SetTag(1);
    // Tag 0 makes this the panel of card 0. TMixerWindow::StripCloned replaces a tag of 0 on a
    // cloned plain panel with the card number.
    pnRouteParent->SetTag(0);
}

void TfrmDigOut::StripCloned(vcl::TControl*& clone) {
    // Meter tags advance by two per card: a meter with Tag 1 in the first strip gets Tag 5 in the
    // strip of card 2.
    if (vcl::Is<controls::TLevelMeter>(clone))
        clone->SetTag(clone->Tag() + 2 * CloneCard);
    else
        TPlaybackWindow::StripCloned(clone);
}

bool TfrmDigOut::AllocateBlocks() {
    return HoldBlock(FormatBlock, driverlink::kBlockZeroInitMovable, kWordSize);
}

bool TfrmDigOut::IsSourceButton(const vcl::TRadioButton& button) const {
    // A caption containing "Audio" marks a format button. The search is case-sensitive, so a
    // changed caption can move a button into the other group.
    return button.Caption().find(kFormatMark) == std::string::npos;
}

// Checking a format button sends the value back (btnFormatClick); a failed read leaves the block's
// previous value.
bool TfrmDigOut::ReadOutputState() {
    for (int card = 0; card < Cards(); ++card) {
        SendControlMessage(true, ControlHandles[std::size_t(card) * 2], driverlink::WODM_GETDIGFORMAT,
                           FormatBlock.address);
        // The components of all strips are in one list, so the parent's tag picks out the card. A
        // reply of 1 checks the card's format button with Tag 1 and unchecks the other.
        for (int i = 0; i < ComponentCount(); ++i)
            if (auto* button = dynamic_cast<vcl::TRadioButton*>(Components(i));
                button && !IsSourceButton(*button) && button->Parent()->Tag() == card)
                button->SetChecked(FormatBlock.Word(0) == win::DWORD(button->Tag()));
    }
    return true;
}

void TfrmDigOut::btnFormatClick(vcl::TObject* sender) {
    auto* button = vcl::As<vcl::TRadioButton>(sender);
    int card = button->Parent()->Tag();
    // The block takes the value being sent, so it holds the latest format whether that was read or
    // chosen.
    FormatBlock.SetWord(0, win::DWORD(button->Tag()));
    SendControlMessage(true, ControlHandles[std::size_t(card) * 2], driverlink::WODM_SETDIGFORMAT,
                       win::DWORD(button->Tag()));
}

void TfrmDigOut::chkPeakMeterClick(vcl::TObject*) {
    SectionClick(chkPeakMeter);
}

void TfrmDigOut::chkPlaybackSelClick(vcl::TObject*) {
    SectionClick(chkPlaybackSel);
}

// Gives the same answer for every card and shows no message.
bool TfrmDigOut::SwitchRefused(int) {
    return true;
}

TPlaybackWindow* TfrmDigOut::PartnerWindow() const {
    // The cast gives null when there is no analog outputs window.
    return dynamic_cast<TPlaybackWindow*>(shell::AnalogOutputsWindow);
}

} // namespace mixer
