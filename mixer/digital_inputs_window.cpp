/*
 * Puts the digital input controls into the shared mixer window: the constructor binds handlers and
 * fields by name, and TMixerWindow calls the overrides while the window is created and shown. Each
 * card's routing is held as one word in its own block, read when the window is shown; a click
 * replaces one byte and sends the whole word back. Rate requests, routing and metering share the
 * card's first control handle. The rate timer is switched on only after the routing has been read
 * and the settings have been loaded.
 */
#include "mixer/digital_inputs_window.h"

#include "driverlink/messages.h"
#include "mixer/control_message.h"
#include "mixer/routing_groups.h"
#include "platform/vcl/class_publisher.h"

namespace mixer {

std::int32_t DigInpWindowHeight = 0;

namespace {

constexpr WindowLayout kLayout{486, 140, 155, 156, 140, 20, false, false};
constexpr int kDigitalKind = 1;
constexpr win::DWORD kWordSize = 4;
constexpr int kConnectorByte = 0;
constexpr int kMonitorDestinationByte = 1;
constexpr int kMonitorTimingByte = 2;

} // namespace

std::string RateText(win::DWORD rate) {
    // A reply of 48000 becomes "48000 Hz".
    return rate ? std::to_string(rate) + " Hz" : "No Lock";
}

VCL_PUBLISH(TfrmDigInp) {}

TfrmDigInp::TfrmDigInp(vcl::TComponent* owner) : TMixerWindow(owner, kLayout, DigInpWindowHeight) {
    PublishHandler("btnRouteClick", &TfrmDigInp::btnRouteClick);
    PublishHandler("btnMonRouteClick", &TfrmDigInp::btnMonRouteClick);
    PublishHandler("btnWhenToMonClick", &TfrmDigInp::btnWhenToMonClick);
    PublishHandler("chkPeakMeterClick", &TfrmDigInp::chkPeakMeterClick);
    PublishHandler("chkInpSelRateClick", &TfrmDigInp::chkInpSelRateClick);
    PublishHandler("RateTimerTimer", &TfrmDigInp::RateTimerTimer);
    PublishField("pnGround", &TfrmDigInp::pnGround);
    PublishField("ScrollBox", &TfrmDigInp::ScrollBox);
    PublishField("pnInpStat", &TfrmDigInp::pnInpStat);
    PublishField("pnInpSelParent", &TfrmDigInp::pnInpSelParent);
    PublishField("pnRouteParent", &TfrmDigInp::pnRouteParent);
    PublishField("pnWhenToMonParent", &TfrmDigInp::pnWhenToMonParent);
    PublishField("btnOptical", &TfrmDigInp::btnOptical);
    PublishField("btnElectrical", &TfrmDigInp::btnElectrical);
    PublishField("btnCd", &TfrmDigInp::btnCd);
    PublishField("btnAnaMon", &TfrmDigInp::btnAnaMon);
    PublishField("btnDigMon", &TfrmDigInp::btnDigMon);
    PublishField("btnNever", &TfrmDigInp::btnNever);
    PublishField("btnOnRec", &TfrmDigInp::btnOnRec);
    PublishField("btnOnPunch", &TfrmDigInp::btnOnPunch);
    PublishField("lbRate", &TfrmDigInp::lbRate);
    PublishField("bvLine", &TfrmDigInp::bvLine);
    PublishField("pnLevel", &TfrmDigInp::pnLevel);
    PublishField("PlayLvMeter1", &TfrmDigInp::PlayLvMeter1);
    PublishField("PlayLvMeter2", &TfrmDigInp::PlayLvMeter2);
    PublishField("chkInpSelRate", &TfrmDigInp::chkInpSelRate);
    PublishField("chkPeakMeter", &TfrmDigInp::chkPeakMeter);
    PublishField("RateTimer", &TfrmDigInp::RateTimer);
    // Hands the array to the base window, whose FormDestroy closes the registered handles; false
    // marks them as inputs.
    AddControlHandles({false, ControlHandles});
    SetMeterTraffic({false, driverlink::WIDM_STARTMETER, driverlink::WIDM_STOPMETER, driverlink::WIDM_GETPEAK,
                     ControlHandles});
    // Follows the publishing calls, because names in the form can only be bound to handlers and
    // fields registered by then.
    LoadForm();
}

void TfrmDigInp::OpenControls() {
    // Both channels of each card are opened, so card 1 owns entries 2 and 3.
    driverlink::OpenControlRange(Handle(), kDigitalKind, false, 0, 1, 0, Cards() - 1, ControlHandles);
}

void TfrmDigInp::AddSections() {
    AddSection({chkPeakMeter, pnLevel, {bvLine}, {}, true});
    // The meter panel lies below the input selection, so SectionClick moves it by the height of
    // pnInpStat when that section opens or closes.
    AddSection({chkInpSelRate, pnInpStat, {}, {pnLevel}, false});
}

// The button tags are the byte values that SendRoutingByte puts into the routing word. They are
// set before CloneStrips so that the clones start from the same tags.
void TfrmDigInp::PrepareClones() {
    btnOptical->SetTag(1);
    btnElectrical->SetTag(2);
    btnCd->SetTag(3);
    btnAnaMon->SetTag(1);
    btnDigMon->SetTag(2);
    btnNever->SetTag(0);
    btnOnRec->SetTag(1);
    btnOnPunch->SetTag(2);
    NextMeterTag = 2;
}

// A rate label of the first strip carries Tag 1; its clone in card c's strip is numbered c + 1.
void TfrmDigInp::StripCloned(vcl::TControl*& clone) {
    // Cloned meters are numbered through all strips: with two per card, card 1 gets 2 and 3, and
    // card 2 gets 4 and 5.
    if (vcl::Is<controls::TLevelMeter>(clone))
        clone->SetTag(NextMeterTag++);
    else if (vcl::Is<vcl::TLabel>(clone) && clone->Tag() > 0)
        clone->SetTag(CloneCard + 1);
    else
        TMixerWindow::StripCloned(clone);
}

// Runs after the strips are cloned, so the labels of all cards exist. Tag 0 means that a label
// shows no rate, which leaves entry 0 of RateLabels null.
void TfrmDigInp::FillMeters() {
    TMixerWindow::FillMeters();
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* label = dynamic_cast<vcl::TLabel*>(Components(i));
            label && label->Tag() > 0 && label->Tag() < int(RateLabels.size()))
            RateLabels[std::size_t(label->Tag())] = label;
}

bool TfrmDigInp::AllocateBlocks() {
    // A failed allocation leaves the window not Ready, and FormShow then returns before it reads
    // or polls anything.
    return HoldBlock(RateBlock, driverlink::kBlockZeroInitMovable, kWordSize);
}

win::MMRESULT TfrmDigInp::Send(int card, win::UINT msg, win::DWORD_PTR param1) const {
    // The first channel's handle speaks for the whole card: card 1 uses entry 2.
    return SendControlMessage(false, ControlHandles[std::size_t(card * 2)], msg, param1);
}

bool TfrmDigInp::ReadDriverState() {
    for (int card = 0; card < Cards(); ++card) {
        driverlink::SharedBlock& block = RoutingBlocks[std::size_t(card)];
        // The block is allocated on the first show and reused on later ones, since FormDestroy is
        // what frees it. It has to exist before the request, which passes its address for the
        // reply. Returning false makes FormShow give up before it loads settings.
        if (!block && !HoldBlock(block, driverlink::kBlockZeroInitMovable, kWordSize))
            return false;
        Send(card, driverlink::WIDM_GETROUTING, block.address);
    }
    // Each entry pairs a button panel with the byte of the routing word it stands for; the click
    // handlers use the same byte numbers.
    const RoutingGroup groups[] = {{pnInpSelParent, kConnectorByte},
                                   {pnRouteParent, kMonitorDestinationByte},
                                   {pnWhenToMonParent, kMonitorTimingByte}};
    CheckRoutingGroups(*this, pnInpStat, groups, RoutingBlocks);
    return true;
}

// The rate poll starts once the show has succeeded; what the frame does after this point sends
// nothing that the poll would precede.
void TfrmDigInp::SettingsApplied() {
    RateTimer->SetEnabled(true);
}

void TfrmDigInp::SendRoutingByte(vcl::TObject* sender, int n) {
    // An empty result sends nothing. A click on btnCd (Tag 3) changes byte 0 to 3 and leaves the
    // monitoring bytes 1 and 2 as they were.
    if (auto change = ChangeRoutingByte(sender, n, RoutingBlocks))
        Send(change->card, driverlink::WIDM_SETROUTING, change->word);
}

void TfrmDigInp::btnRouteClick(vcl::TObject* sender) {
    SendRoutingByte(sender, kConnectorByte);
}

void TfrmDigInp::btnMonRouteClick(vcl::TObject* sender) {
    SendRoutingByte(sender, kMonitorDestinationByte);
}

void TfrmDigInp::btnWhenToMonClick(vcl::TObject* sender) {
    SendRoutingByte(sender, kMonitorTimingByte);
}

void TfrmDigInp::chkPeakMeterClick(vcl::TObject*) {
    SectionClick(chkPeakMeter);
}

void TfrmDigInp::chkInpSelRateClick(vcl::TObject*) {
    SectionClick(chkInpSelRate);
}

// One block serves every card, so the reply of a failed request would be the card before's rate: that
// card's label keeps what it showed.
void TfrmDigInp::RateTimerTimer(vcl::TObject*) {
    for (int card = 0; card < Cards(); ++card) {
        if (Send(card, driverlink::WIDM_GETINPUTRATE, RateBlock.address) != 0)
            continue;
        // Card 0 uses entry 1, matching the label tags; a card without a rate label is skipped.
        if (vcl::TLabel* label = RateLabels[std::size_t(card + 1)])
            label->SetCaption(RateText(RateBlock.Word(0)));
    }
}

} // namespace mixer
