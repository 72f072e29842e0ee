/*
 * Carries fader, mute and monitoring settings between the analog inputs window and the driver.
 * Reading goes through shared memory blocks: the driver writes a word into a block, and ReadMutes,
 * ReadMonitoring and ReadFaders pass it on to the controls. Changes go the other way, packed into
 * the message parameter by the click and slider handlers. Both directions use ControlHandles, so
 * OpenControls must fill it first, and the reads need the blocks from AllocateBlocks. FaderUpdates
 * keeps positions that the code itself sets from being sent back as changes by the user.
 */
#include "mixer/analog_inputs_window.h"

#include <string>

#include "driverlink/discovery.h"
#include "driverlink/messages.h"
#include "mixer/control_message.h"
#include "mixer/fader_pairs.h"
#include "mixer/mute_buttons.h"
#include "mixer/routing_groups.h"
#include "platform/vcl/class_publisher.h"

namespace mixer {

std::int32_t AnalogInpWindowHeight = 0;

namespace {

constexpr WindowLayout kLayout{417, 173, 191, 191, 173, 24, false, false};
constexpr int kAnalogKind = 0;
// ReadFaders undoes this factor with a shift by 8, so the two must change together: position 200
// goes out as 51200, and 51200 >> 8 is 200 again.
constexpr int kFaderScale = 256;
constexpr win::DWORD kMutePrefill = driverlink::PackPair(0, driverlink::kPairFlagSet);
constexpr int kMonitorDestinationByte = 1;
constexpr int kMonitorTimingByte = 2;

} // namespace

VCL_PUBLISH(TfrmAnalogInp) {}

// LoadForm comes last, so that the handlers and fields are already published under the names the
// form description uses.
TfrmAnalogInp::TfrmAnalogInp(vcl::TComponent* owner) : TMixerWindow(owner, kLayout, AnalogInpWindowHeight) {
    PublishHandler("SliderChange", &TfrmAnalogInp::SliderChange);
    PublishHandler("chkLinkClick", &TfrmAnalogInp::chkLinkClick);
    PublishHandler("btnMuteClick", &TfrmAnalogInp::btnMuteClick);
    PublishHandler("btnPunchRouteClick", &TfrmAnalogInp::btnPunchRouteClick);
    PublishHandler("btnWhenToMonClick", &TfrmAnalogInp::btnWhenToMonClick);
    PublishHandler("chkPeakMeterClick", &TfrmAnalogInp::chkPeakMeterClick);
    PublishHandler("chkRoutingClick", &TfrmAnalogInp::chkRoutingClick);
    PublishField("grpInput", &TfrmAnalogInp::grpInput);
    PublishField("ScrollBox", &TfrmAnalogInp::ScrollBox);
    PublishField("pnInpMon", &TfrmAnalogInp::pnInpMon);
    PublishField("pnRouteParent", &TfrmAnalogInp::pnRouteParent);
    PublishField("pnWhenToMonParent", &TfrmAnalogInp::pnWhenToMonParent);
    PublishField("btnAnaMon", &TfrmAnalogInp::btnAnaMon);
    PublishField("btnDigMon", &TfrmAnalogInp::btnDigMon);
    PublishField("btnNever", &TfrmAnalogInp::btnNever);
    PublishField("btnOnRec", &TfrmAnalogInp::btnOnRec);
    PublishField("btnOnPunch", &TfrmAnalogInp::btnOnPunch);
    PublishField("bvLine", &TfrmAnalogInp::bvLine);
    PublishField("pnMeters", &TfrmAnalogInp::pnMeters);
    PublishField("pnMeter", &TfrmAnalogInp::pnMeter);
    PublishField("pnSlider12", &TfrmAnalogInp::pnSlider12);
    PublishField("Slider0", &TfrmAnalogInp::Slider0);
    PublishField("Slider1", &TfrmAnalogInp::Slider1);
    PublishField("btnMuteOut1", &TfrmAnalogInp::btnMuteOut1);
    PublishField("btnMuteOut2", &TfrmAnalogInp::btnMuteOut2);
    PublishField("chkLink12", &TfrmAnalogInp::chkLink12);
    PublishField("chkRouting", &TfrmAnalogInp::chkRouting);
    PublishField("chkPeakMeter", &TfrmAnalogInp::chkPeakMeter);
    AddControlHandles({false, ControlHandles});
    SetMeterTraffic({false, driverlink::WIDM_STARTMETER, driverlink::WIDM_STOPMETER, driverlink::WIDM_GETPEAK,
                     ControlHandles});
    LoadForm();
}

void TfrmAnalogInp::OpenControls() {
    driverlink::OpenControlRange(Handle(), kAnalogKind, false, 0, 1, 0, Cards() - 1, ControlHandles);
}

void TfrmAnalogInp::AddSections() {
    AddSection({chkRouting, pnInpMon, {}, {pnMeters}, false});
    AddSection({chkPeakMeter, pnMeters, {bvLine}, {}, true});
}

void TfrmAnalogInp::PrepareClones() {
    // These tags are the values SendMonitorByte puts into the monitoring word: the first two
    // belong to the destination byte, the other three to the timing byte. The two groups may share
    // values because each has a byte of its own.
    btnAnaMon->SetTag(1);
    btnDigMon->SetTag(2);
    btnNever->SetTag(0);
    btnOnRec->SetTag(1);
    btnOnPunch->SetTag(2);
    // The counters go on after the first card's strip, which has numbers 0 and 1, so the second
    // card's meters get tags 2 and 3.
    NextMeterTag = 2;
    NextFaderNumber = 2;
    NextLinkPair = 1;
}

void TfrmAnalogInp::StripCloned(vcl::TControl*& clone) {
    if (vcl::Is<controls::TLevelMeter>(clone))
        clone->SetTag(NextMeterTag++);
    else
        TMixerWindow::StripCloned(clone);
}

void TfrmAnalogInp::WireFader(controls::TSlider* fader, vcl::TCheckBox* box) {
    TMixerWindow::WireFader(fader, box);
    // Fader numbers count from 0, so the odd one is the right fader of a pair, and its number
    // equals the left fader's number counted from 1. Fader 3 thus gives the hint "3-4", and the
    // hint is set once per pair.
    if (int n = fader->Number(); n % 2 == 1)
        box->SetHint("Verbinde/Trenne Fader " + std::to_string(n) + "-" + std::to_string(n + 1));
}

bool TfrmAnalogInp::AllocateBlocks() {
    // Both blocks are requested before the results are combined, so a failure of the first does
    // not skip the second.
    bool volume = HoldBlock(VolumeBlock, driverlink::kBlockZeroInit, 4);
    bool mute = HoldBlock(MuteBlock, driverlink::kBlockZeroInit, 4);
    return volume && mute;
}

win::MMRESULT TfrmAnalogInp::Send(int handleIndex, win::UINT msg, win::DWORD_PTR param1) const {
    return SendControlMessage(false, ControlHandles[std::size_t(handleIndex)], msg, param1);
}

bool TfrmAnalogInp::ReadDriverState() {
    // A failed mute read ends the sequence here, and the monitoring words are then not read.
    return ReadMutes() && ReadMonitoring();
}

bool TfrmAnalogInp::ReadMutes() {
    MuteBlock.SetWord(0, kMutePrefill);
    for (int card = 0; card < Cards(); ++card) {
        // The card's even handle answers for both channels with one pair. The block is reused for
        // the next card, so its word goes to the buttons within the same pass.
        if (Send(card * 2, driverlink::WIDM_GETMUTE, MuteBlock.address) != 0)
            return false;
        SetMuteButtons(pnMeters, card, MuteBlock.Word(0));
    }
    return true;
}

bool TfrmAnalogInp::ReadMonitoring() {
    for (int card = 0; card < Cards(); ++card) {
        driverlink::SharedBlock& block = MonitorBlocks[std::size_t(card)];
        // A block already held is kept, so reading again allocates nothing. Each card has its own
        // block because SendMonitorByte later changes single bytes of the word kept there.
        if (!block && !HoldBlock(block, driverlink::kBlockZeroInitMovable, 4))
            return false;
        Send(card * 2, driverlink::WIDM_GETROUTING, block.address);
    }
    const RoutingGroup groups[] = {{pnRouteParent, kMonitorDestinationByte},
                                   {pnWhenToMonParent, kMonitorTimingByte}};
    // The buttons are set only after the loop, when every card's block has been queried.
    CheckRoutingGroups(*this, pnInpMon, groups, MonitorBlocks);
    return true;
}

void TfrmAnalogInp::SettingsApplied() {
    if (driverlink::DriverPresent)
        ReadFaders();
}

void TfrmAnalogInp::ReadFaders() {
    // While this is false, SliderChange returns at once, so SetPosition below cannot send a value
    // just read back to the driver.
    FaderUpdates = false;
    ForEachFader(this, [this](controls::TSlider* fader) {
        // This return leaves only the lambda: a fader whose query fails keeps its position, and
        // the next one is still read.
        if (Send(fader->Number(), driverlink::WIDM_GETVOLUME, VolumeBlock.address) != 0)
            return;
        win::DWORD pair = VolumeBlock.Word(0);
        // The answer holds both channels; even fader numbers take the left half, odd ones the
        // right.
        win::WORD word = fader->Number() % 2 ? driverlink::PairRight(pair) : driverlink::PairLeft(pair);
        fader->SetPosition(word >> 8);
    });
    FaderUpdates = true;
}

void TfrmAnalogInp::SliderChange(vcl::TObject* sender) {
    if (!FaderUpdates)
        return;
    // LinkPair may move the other fader of the pair, and its change event must not start a second
    // round through this handler.
    FaderUpdates = false;
    auto* fader = vcl::As<controls::TSlider>(sender);
    // Linking comes before sending, so that the packed pair already holds the partner's new
    // position.
    if (fader->LinkCheck() && fader->LinkCheck()->Checked())
        LinkPair(fader, fader->Parent());
    Send(fader->Number(), driverlink::WIDM_SETVOLUME, PackFaderPair(fader, kFaderScale));
    FaderUpdates = true;
}

void TfrmAnalogInp::chkLinkClick(vcl::TObject* sender) {
    auto* box = vcl::As<vcl::TCheckBox>(sender);
    // Clearing the box moves nothing. FaderUpdates is left alone here, so a fader moved by the
    // linking can still reach the driver through SliderChange.
    if (box->Checked())
        LinkPair(nullptr, box->Parent());
}

void TfrmAnalogInp::btnMuteClick(vcl::TObject* sender) {
    vcl::TWinControl* strip = vcl::As<vcl::TControl>(sender)->Parent();
    MuteValue mute = MuteValueOf(strip);
    // The strip's tag is its card, and the index is that of a pair's left channel: tag 1 with pair
    // 0 gives handle 2.
    Send(strip->Tag() * 2 + mute.pair * 2, driverlink::WIDM_SETMUTE, mute.value);
}

// A choice made before the blocks exist (the show failed) has no word to change.
void TfrmAnalogInp::SendMonitorByte(vcl::TObject* sender, int n) {
    // The whole word is sent, so the byte that was not chosen travels along with its stored value.
    if (auto change = ChangeRoutingByte(sender, n, MonitorBlocks))
        Send(change->card * 2, driverlink::WIDM_SETROUTING, change->word);
}

void TfrmAnalogInp::btnPunchRouteClick(vcl::TObject* sender) {
    SendMonitorByte(sender, kMonitorDestinationByte);
}

void TfrmAnalogInp::btnWhenToMonClick(vcl::TObject* sender) {
    SendMonitorByte(sender, kMonitorTimingByte);
}

void TfrmAnalogInp::chkPeakMeterClick(vcl::TObject*) {
    SectionClick(chkPeakMeter);
}

void TfrmAnalogInp::chkRoutingClick(vcl::TObject*) {
    SectionClick(chkRouting);
}

} // namespace mixer
