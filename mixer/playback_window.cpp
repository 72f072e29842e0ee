#include "mixer/playback_window.h"

#include "driverlink/discovery.h"
#include "driverlink/messages.h"
#include "mixer/control_message.h"
#include "platform/vcl/class_publisher.h"
#include "platform/vcl/exceptions.h"

namespace mixer {

namespace {

constexpr int kProgram = 0;
constexpr int kPartnerOutput = 1;
constexpr int kAnalogInput = 2;
constexpr int kAnalogKind = 0;
constexpr int kDigitalKind = 1;
constexpr int kSourceByte = 0;
constexpr int kUseCountByte = 3;
// What the window's own two SourceHandles add to the use count while it meters the shared source.
constexpr int kOwnUsers = 2;
constexpr win::DWORD kWordSize = 4;

bool SourceIsOutput(int source) {
    return source == kPartnerOutput;
}

} // namespace

VCL_PUBLISH(TPlaybackWindow) {}

TPlaybackWindow::TPlaybackWindow(vcl::TComponent* owner, const WindowLayout& layout,
                                 std::int32_t& windowHeight, const PlaybackTraits& traits)
    : TMixerWindow(owner, layout, windowHeight), traits_(traits) {
    PublishHandler("btnRouteClick", &TPlaybackWindow::btnRouteClick);
    PublishHandler("btnRouteExit", &TPlaybackWindow::btnRouteExit);
    AddControlHandles({true, ControlHandles});
    AddControlHandles({true, PartnerHandles});
    Engine.SetCards(this);
}

TPlaybackWindow::~TPlaybackWindow() {
    *alive_ = false;
}

int TPlaybackWindow::Source(int card) const {
    const driverlink::SharedBlock& block = RoutingBlocks[std::size_t(card)];
    return block ? driverlink::RoutingByte(block.Word(0), kSourceByte) : kProgram;
}

bool TPlaybackWindow::IsSourceButton(const vcl::TRadioButton&) const {
    return true;
}

// Each card's four choices in component order; the strips are all cloned by the show.
void TPlaybackWindow::FindChoices() {
    for (auto& choices : choices_)
        choices.clear();
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* choice = dynamic_cast<vcl::TRadioButton*>(Components(i));
        if (!choice || !choice->Parent() || !IsSourceButton(*choice))
            continue;
        if (int card = choice->Parent()->Tag(); card >= 0 && card < Cards())
            choices_[std::size_t(card)].push_back(choice);
    }
}

bool TPlaybackWindow::ReadDriverState() {
    FindChoices();
    for (int card = 0; card < Cards(); ++card)
        for (driverlink::SharedBlock* block :
             {&RoutingBlocks[std::size_t(card)], &PartnerRoutingBlocks[std::size_t(card)]})
            if (!*block && !HoldBlock(*block, driverlink::kBlockZeroInitMovable, kWordSize))
                return false;
    RefreshPlayback();
    SecTimer->SetEnabled(true);
    return ReadOutputState();
}

void TPlaybackWindow::SecTimerTimer(vcl::TObject*) {
    RefreshPlayback();
}

void TPlaybackWindow::RefreshPlayback() {
    if (RefreshBusy || FallbackPending())
        return;
    RefreshBusy = true;
    // A switch that fails with an error other than the silent abort must not leave the refresh off.
    struct Done {
        bool& busy;
        ~Done() { busy = false; }
    } done{RefreshBusy};
    for (int card = 0; card < Cards(); ++card) {
        const driverlink::SharedBlock& own = RoutingBlocks[std::size_t(card)];
        const driverlink::SharedBlock& partner = PartnerRoutingBlocks[std::size_t(card)];
        if (!own || !partner) // a show that failed: nothing to read into
            continue;
        // The record of the source changes only through a switch; the driver's choice is compared.
        win::BYTE kept = driverlink::RoutingByte(own.Word(0), kSourceByte);
        SendControlMessage(true, ControlHandles[std::size_t(card) * 2], driverlink::WODM_GETROUTING,
                           own.address);
        int driverSource = driverlink::RoutingByte(own.Word(0), kSourceByte);
        own.SetWord(0, driverlink::WithRoutingByte(own.Word(0), kSourceByte, kept));
        SendControlMessage(true, PartnerHandles[std::size_t(card) * 2], driverlink::WODM_GETROUTING,
                           partner.address);
        for (vcl::TRadioButton* choice : choices_[std::size_t(card)]) {
            if (choice->Tag() == driverSource) {
                choice->SetChecked(true);
                // A refused choice is no fallback; the rest waits for the next refresh.
                if (FallbackPending())
                    return;
                LastChoice[std::size_t(card)] = choice;
            }
            if (choice->Tag() == traits_.gatedTags[0] || choice->Tag() == traits_.gatedTags[1])
                choice->SetEnabled(!Blocked(card));
        }
    }
}

bool TPlaybackWindow::Blocked(int card) const {
    win::DWORD own = RoutingBlocks[std::size_t(card)].Word(0);
    win::DWORD partner = PartnerRoutingBlocks[std::size_t(card)].Word(0);
    int limit = Engine.MetersRunning && Source(card) == traits_.sharedSource ? kOwnUsers : 0;
    return driverlink::RoutingByte(partner, kSourceByte) == traits_.sharedSource ||
           driverlink::RoutingByte(own, kUseCountByte) > limit;
}

// SecTimer is paused for the whole switch, the fallback included; a refused switch whose fallback
// waits (for the user to read why) keeps it paused until the fallback has run.
void TPlaybackWindow::btnRouteClick(vcl::TObject* sender) {
    auto* choice = vcl::As<vcl::TRadioButton>(sender);
    int card = choice->Parent()->Tag();
    // Without its blocks (a failed show) the card has no word to send and no refresh to resume.
    if (!RoutingBlocks[std::size_t(card)] || FallbackPending())
        return;
    SecTimer->SetEnabled(false);
    struct Resume {
        TPlaybackWindow& window;
        ~Resume() {
            if (!window.FallbackPending())
                window.SecTimer->SetEnabled(true);
        }
    } resume{*this};
    if (!choice->Checked())
        return;
    try {
        SwitchSource(card, choice->Tag());
    } catch (const vcl::EAbort&) {
        FallBack(card, LastChoice[std::size_t(card)]);
    } catch (...) {
        FallBack(card, LastChoice[std::size_t(card)]);
        throw;
    }
}

void TPlaybackWindow::SwitchSource(int card, int source) {
    const driverlink::SharedBlock& own = RoutingBlocks[std::size_t(card)];
    win::DWORD word = driverlink::WithRoutingByte(own.Word(0), kSourceByte, win::BYTE(source));
    SwitchStarting();
    if (!traits_.askDriverFirst) {
        StopSourceMeters(card);
        CloseSource(card);
    }
    if (SendControlMessage(true, ControlHandles[std::size_t(card) * 2], driverlink::WODM_SETROUTING, word) !=
        0) {
        // Kept now: a refresh that started this switch names its choice the fallback before the
        // waiting fallback runs.
        pending_ = {card, LastChoice[std::size_t(card)]};
        if (SwitchRefused(card)) {
            pending_ = {};
            vcl::Abort();
        }
        return;
    }
    if (traits_.askDriverFirst) {
        StopSourceMeters(card);
        CloseSource(card);
    }
    own.SetWord(0, driverlink::WithRoutingByte(own.Word(0), kSourceByte, win::BYTE(source)));
    OpenSource(card, source);
    StartSourceMeters(card);
    if (TPlaybackWindow* partner = PartnerWindow())
        partner->RefreshPlayback();
}

void TPlaybackWindow::RunPendingFallback() {
    PendingFallback pending = pending_;
    pending_ = {};
    if (pending.card >= 0)
        FallBack(pending.card, pending.previous);
}

// previous was read before the focus moves: the refused choice losing the focus is no fallback.
void TPlaybackWindow::FallBack(int card, vcl::TRadioButton* previous) {
    if (previous) {
        previous->SetChecked(true);
        // A hidden section or a window not shown yet has nothing to focus.
        if (previous->CanFocus())
            SetActiveControl(previous);
        LastChoice[std::size_t(card)] = previous;
    }
    if (!FallbackPending()) // unless falling back was refused too
        SecTimer->SetEnabled(true);
}

void TPlaybackWindow::btnRouteExit(vcl::TObject* sender) {
    auto* choice = vcl::As<vcl::TRadioButton>(sender);
    LastChoice[std::size_t(choice->Parent()->Tag())] = choice;
}

std::span<driverlink::ControlHandle> TPlaybackWindow::CardSourceHandles(int card) {
    return std::span(SourceHandles).subspan(std::size_t(card) * 2, 2);
}

void TPlaybackWindow::OpenSource(int card, int source) {
    if (source == kProgram)
        return;
    int kind = source == kPartnerOutput ? traits_.partnerKind
               : source == kAnalogInput ? kAnalogKind
                                        : kDigitalKind;
    driverlink::OpenControlRange(Handle(), kind, SourceIsOutput(source), 0, 1, card, card,
                                 CardSourceHandles(card));
}

void TPlaybackWindow::CloseSource(int card) {
    if (int source = Source(card); source != kProgram)
        driverlink::CloseControls(SourceIsOutput(source), 2, CardSourceHandles(card));
}

void TPlaybackWindow::StopSourceMeters(int card) {
    if (!Engine.MetersRunning)
        return;
    StopCardMeters(card);
    Engine.StopPollTimer();
}

void TPlaybackWindow::StartSourceMeters(int card) {
    if (!Engine.MetersRunning)
        return;
    StartCardMeters(card);
    Engine.StartPollTimer(Handle());
}

void TPlaybackWindow::StartCardMeters(int card) {
    SendSourceMeters(card, true);
}

void TPlaybackWindow::StopCardMeters(int card) {
    SendSourceMeters(card, false);
}

// Source 0 meters on the output's own first handle; the others on both SourceHandles, on the side of
// their device. A handle that a refused switch closed gets nothing.
void TPlaybackWindow::SendSourceMeters(int card, bool start) {
    int source = Source(card);
    if (source == kProgram) {
        SendControlMessage(true, ControlHandles[std::size_t(card) * 2],
                           start ? driverlink::WODM_STARTMETER : driverlink::WODM_STOPMETER, 0);
        return;
    }
    bool output = SourceIsOutput(source);
    win::UINT msg = output ? (start ? driverlink::WODM_STARTMETER : driverlink::WODM_STOPMETER)
                           : (start ? driverlink::WIDM_STARTMETER : driverlink::WIDM_STOPMETER);
    for (driverlink::ControlHandle handle : CardSourceHandles(card))
        if (handle)
            SendControlMessage(output, handle, msg, 0);
}

bool TPlaybackWindow::ReadCardPeaks(int card) {
    int source = Source(card);
    auto sources = CardSourceHandles(card);
    driverlink::ControlHandle handle = 0;
    if (source == kProgram)
        handle = ControlHandles[std::size_t(card) * 2];
    else if (source == kPartnerOutput)
        handle = sources[0];
    else
        handle = sources[0] ? sources[0] : sources[1];
    if (!handle)
        return false;
    bool output = source == kProgram || SourceIsOutput(source);
    SendControlMessage(output, handle, output ? driverlink::WODM_GETPEAK : driverlink::WIDM_GETPEAK,
                       LevelBlock.address);
    return true;
}

// Meters are filed by their Tag, which cloning made the channel index card × 2 + channel.
void TPlaybackWindow::FillMeters() {
    Meters.assign(std::size_t(Cards()) * 2, nullptr);
    for (int i = 0; i < ComponentCount(); ++i)
        if (auto* meter = dynamic_cast<controls::TLevelMeter*>(Components(i));
            meter && meter->Tag() >= 0 && std::size_t(meter->Tag()) < Meters.size())
            Meters[std::size_t(meter->Tag())] = meter;
}

void TPlaybackWindow::ReleaseControls() {
    for (int card = 0; card < Cards(); ++card)
        CloseSource(card);
}

} // namespace mixer
