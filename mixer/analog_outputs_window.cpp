/*
 * Carries levels and mutes between the analog outputs window and the driver, and reports a refused
 * playback route. The constructor binds the form's names to handlers and fields, and
 * TPlaybackWindow supplies the shared playback behaviour that the overrides here adapt. Values are
 * read into VolumeBlock and MuteBlock and then shown; user changes are sent straight through
 * ControlHandles. FaderUpdates separates the two directions. A refusal takes a detour through a
 * posted message, so that the error box and the pending fallback run after the refusing call has
 * returned.
 */
#include "mixer/analog_outputs_window.h"

#include "driverlink/discovery.h"
#include "driverlink/messages.h"
#include "mixer/control_message.h"
#include "mixer/fader_pairs.h"
#include "mixer/mute_buttons.h"
#include "platform/vcl/class_publisher.h"
#include "platform/win/messages.h"
#include "platform/win/msgbox.h"
#include "shell/control_window.h"

namespace mixer {

std::int32_t AnalogOutWindowHeight = 0;

namespace {

constexpr WindowLayout kLayout{384, 175, 193, 193, 180, 8, true, true};
constexpr PlaybackTraits kPlayback{0, 1, 2, {1, 3}, false};
constexpr int kAnalogKind = 0;
constexpr int kDigitalKind = 1;
// The factor for sending and kPositionShift for reading belong together, as 512 is 2 to the power
// of 9. A 16-bit word therefore reads back as 127 at most.
constexpr int kFaderScale = 512;
constexpr int kLowestPosition = 4;
constexpr int kPositionShift = 9;
constexpr win::DWORD kMutePrefill = driverlink::PackPair(0, driverlink::kPairFlagSet);
constexpr win::DWORD kWordSize = 4;

} // namespace

VCL_PUBLISH(TfrmAnalogOut) {}

TfrmAnalogOut::TfrmAnalogOut(vcl::TComponent* owner)
    : TPlaybackWindow(owner, kLayout, AnalogOutWindowHeight, kPlayback) {
    PublishHandler("SecTimerTimer", &TfrmAnalogOut::SecTimerTimer);
    PublishHandler("SliderChange", &TfrmAnalogOut::SliderChange);
    PublishHandler("chkLinkClick", &TfrmAnalogOut::chkLinkClick);
    PublishHandler("btnMuteClick", &TfrmAnalogOut::btnMuteClick);
    PublishHandler("chkPeakMeterClick", &TfrmAnalogOut::chkPeakMeterClick);
    PublishHandler("chkPlaybackSelClick", &TfrmAnalogOut::chkPlaybackSelClick);
    PublishField("SecTimer", &TfrmAnalogOut::SecTimer);
    PublishField("pnGround", &TfrmAnalogOut::pnGround);
    PublishField("ScrollBox", &TfrmAnalogOut::ScrollBox);
    PublishField("pnPlaybackSel", &TfrmAnalogOut::pnPlaybackSel);
    PublishField("pnRouteParent", &TfrmAnalogOut::pnRouteParent);
    PublishField("btnProgram", &TfrmAnalogOut::btnProgram);
    PublishField("btnDigOut", &TfrmAnalogOut::btnDigOut);
    PublishField("btnAnaInp", &TfrmAnalogOut::btnAnaInp);
    PublishField("btnDigInp", &TfrmAnalogOut::btnDigInp);
    PublishField("bvLine", &TfrmAnalogOut::bvLine);
    PublishField("pnLevel", &TfrmAnalogOut::pnLevel);
    PublishField("pnMeters", &TfrmAnalogOut::pnMeters);
    PublishField("pnSlider12", &TfrmAnalogOut::pnSlider12);
    PublishField("Slider0", &TfrmAnalogOut::Slider0);
    PublishField("Slider1", &TfrmAnalogOut::Slider1);
    PublishField("SpeedButton31", &TfrmAnalogOut::SpeedButton31);
    PublishField("btnMuteOut2", &TfrmAnalogOut::btnMuteOut2);
    PublishField("chkLink12", &TfrmAnalogOut::chkLink12);
    PublishField("chkPlaybackSel", &TfrmAnalogOut::chkPlaybackSel);
    PublishField("chkPeakMeter", &TfrmAnalogOut::chkPeakMeter);
    // UMRouteRefused is reached only through the message that SwitchRefused posts to this window.
    RegisterMessageHandler(UM_ROUTEREFUSED, &TfrmAnalogOut::UMRouteRefused);
    LoadForm();
}

void TfrmAnalogOut::OpenControls() {
    driverlink::OpenControlRange(Handle(), kAnalogKind, true, 0, 1, 0, Cards() - 1, ControlHandles);
    // The digital outputs of the same cards are opened as well, with the same channel and card
    // ranges, so an index means the same card and channel in both arrays.
    driverlink::OpenControlRange(Handle(), kDigitalKind, true, 0, 1, 0, Cards() - 1, PartnerHandles);
}

void TfrmAnalogOut::AddSections() {
    AddSection({chkPeakMeter, pnLevel, {bvLine}, {}, true});
    AddSection({chkPlaybackSel, pnPlaybackSel, {}, {pnLevel}, false});
}

void TfrmAnalogOut::PrepareClones() {
    // The tags give each playback source its own value from 0 to 3; they do not follow the order
    // of the lines here.
    btnProgram->SetTag(0);
    btnAnaInp->SetTag(2);
    btnDigInp->SetTag(3);
    btnDigOut->SetTag(1);
    pnRouteParent->SetTag(0);
    // Numbers 0 and 1 belong to Slider0 and Slider1, so the second card's faders start at 2.
    // ReadFaders and SliderChange use a fader's number directly as a handle index.
    NextFaderNumber = 2;
    NextLinkPair = 1;
}

void TfrmAnalogOut::StripCloned(vcl::TControl*& clone) {
    // A cloned meter brings its original's tag along, and the card's offset is added: tag 1 cloned
    // for card 2 becomes 1 + 2 × 2 = 5. This gives the same card × 2 + channel order as the
    // handles.
    if (vcl::Is<controls::TLevelMeter>(clone))
        clone->SetTag(clone->Tag() + 2 * CloneCard);
    else
        TPlaybackWindow::StripCloned(clone);
}

// The design-time faders already point to chkLink12; a clone takes its strip's box.
void TfrmAnalogOut::WireFader(controls::TSlider* fader, vcl::TCheckBox* box) {
    if (!fader->LinkCheck())
        TPlaybackWindow::WireFader(fader, box);
}

bool TfrmAnalogOut::AllocateBlocks() {
    // Both requests are made even if the first fails; the window needs both blocks, so one failure
    // makes the result false.
    bool volume = HoldBlock(VolumeBlock, driverlink::kBlockZeroInitMovable, kWordSize);
    bool mute = HoldBlock(MuteBlock, driverlink::kBlockZeroInitMovable, kWordSize);
    return volume && mute;
}

bool TfrmAnalogOut::ReadOutputState() {
    MuteBlock.SetWord(0, kMutePrefill);
    for (int card = 0; card < Cards(); ++card) {
        // One query on the card's even handle fetches the mutes of both channels. The first
        // failure ends the read, and the buttons of the remaining cards are not updated.
        if (SendControlMessage(true, ControlHandles[std::size_t(card) * 2], driverlink::WODM_GETMUTE,
                               MuteBlock.address) != 0)
            return false;
        SetMuteButtons(pnLevel, card, MuteBlock.Word(0));
    }
    return true;
}

void TfrmAnalogOut::SettingsApplied() {
    if (driverlink::DriverPresent)
        ReadFaders();
}

// W >> 9, where a word below 4 × 512 gives the lowest position.
void TfrmAnalogOut::ReadFaders() {
    // Keeps SliderChange from sending the positions set below back to the driver, where rounding
    // to steps of 512 would alter the stored level.
    FaderUpdates = false;
    ForEachFader(this, [this](controls::TSlider* fader) {
        SendControlMessage(true, ControlHandles[std::size_t(fader->Number())], driverlink::WODM_GETVOLUME,
                           VolumeBlock.address);
        win::DWORD pair = VolumeBlock.Word(0);
        win::WORD word = fader->Number() % 2 ? driverlink::PairRight(pair) : driverlink::PairLeft(pair);
        // The quotient exceeds 3 from 2048 upwards, so a position below 4 is never set: 1535 gives
        // 4 by the fallback, 2048 gives 4 by the shift, and 2560 gives 5.
        fader->SetPosition(word / kFaderScale > 3 ? word >> kPositionShift : kLowestPosition);
    });
    FaderUpdates = true;
}

void TfrmAnalogOut::SliderChange(vcl::TObject* sender) {
    if (!FaderUpdates)
        return;
    // Blocks re-entry while LinkPair adjusts the partner fader. The pair is packed after that, so
    // one message carries both channels as they now stand.
    FaderUpdates = false;
    auto* fader = vcl::As<controls::TSlider>(sender);
    if (fader->LinkCheck() && fader->LinkCheck()->Checked())
        LinkPair(fader, fader->Parent());
    SendControlMessage(true, ControlHandles[std::size_t(fader->Number())], driverlink::WODM_SETVOLUME,
                       PackFaderPair(fader, kFaderScale));
    FaderUpdates = true;
}

void TfrmAnalogOut::chkLinkClick(vcl::TObject* sender) {
    auto* box = vcl::As<vcl::TCheckBox>(sender);
    // Only checking the box aligns the pair; null says that no fader was moved to lead the other.
    if (box->Checked())
        LinkPair(nullptr, box->Parent());
}

void TfrmAnalogOut::btnMuteClick(vcl::TObject* sender) {
    vcl::TWinControl* strip = vcl::As<vcl::TControl>(sender)->Parent();
    MuteValue mute = MuteValueOf(strip);
    // Selects the left channel's handle of the pair within the strip's card: a strip with tag 2
    // and pair 0 uses handle 4.
    SendControlMessage(true, ControlHandles[std::size_t(strip->Tag() * 2 + mute.pair * 2)],
                       driverlink::WODM_SETMUTE, mute.value);
}

void TfrmAnalogOut::chkPeakMeterClick(vcl::TObject*) {
    SectionClick(chkPeakMeter);
}

void TfrmAnalogOut::chkPlaybackSelClick(vcl::TObject*) {
    SectionClick(chkPlaybackSel);
}

void TfrmAnalogOut::SwitchStarting() {
    // The control window may not exist, in which case there are no boxes to enable.
    if (shell::MixControlWnd) {
        shell::MixControlWnd->chkDigitalInputs->SetEnabled(true);
        shell::MixControlWnd->chkDigitalOutputs->SetEnabled(true);
    }
}

bool TfrmAnalogOut::SwitchRefused(int) {
    // Posting instead of showing the box here lets the caller finish its switch first; the handler
    // runs when the message loop next delivers the message.
    win::PostMessageA(Handle(), UM_ROUTEREFUSED, 0, 0);
    return false;
}

void TfrmAnalogOut::UMRouteRefused(vcl::TMessage& message) {
    message.Result = 0;
    // The message box runs its own message loop, in which this window can be destroyed. The shared
    // flag is fetched beforehand because it outlives the window, while members may not be touched
    // afterwards until it has been tested.
    std::shared_ptr<const bool> alive = Alive();
    win::MessageBoxA(Handle(), kRouteRefusedText, kRouteRefusedCaption, win::MB_OK | win::MB_ICONERROR);
    if (!*alive) // closed while the box was open (its card removed, the session ended)
        return;
    // The fallback waits until the user has closed the box.
    RunPendingFallback();
}

TPlaybackWindow* TfrmAnalogOut::PartnerWindow() const {
    // The result is null both when there is no digital outputs window and when it is not a
    // TPlaybackWindow, so callers must test it.
    return dynamic_cast<TPlaybackWindow*>(shell::DigitalOutputsWindow);
}

} // namespace mixer
