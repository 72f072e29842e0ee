/*
 * Runs the metering of one window: Start tells each card to meter and sets two periodic timers,
 * whose callbacks post messages that the window passes to Tick and Poll. Poll reads peaks into the
 * shared level block and hands them to the meters, and Tick lets the meters fall back. Driver
 * requests go through MeterCards if one is set, otherwise through the plain traffic messages.
 */
#include "mixer/meter_engine.h"

#include "mixer/control_message.h"
#include "platform/win/messages.h"
#include "platform/win/timers.h"

namespace mixer {

namespace {

template <win::UINT Message>
void PostToWindow(win::UINT timerId, win::UINT, win::DWORD_PTR user, win::DWORD_PTR, win::DWORD_PTR) {
    // Multimedia timer callbacks run outside the window's thread, so posting moves the work into
    // its message loop. The user value carries the window handle.
    win::PostMessageA(win::HWND{std::uint32_t(user)}, Message, timerId, 0);
}

} // namespace

void MeterEngine::Start(win::HWND window, int cards) {
    if (MetersRunning)
        return;
    for (int card = 0; card < cards; ++card)
        StartCard(card);
    MetersRunning = true;
    if (!DecayTimer)
        DecayTimer = win::timeSetEvent(DecayPeriod, DecayPeriod, &PostToWindow<kMeterTick>, window.value,
                                       win::TIME_PERIODIC);
    StartPollTimer(window);
}

void MeterEngine::StartPollTimer(win::HWND window) {
    // An id of 0 means no timer, so a second call cannot start another one.
    if (!PollTimer)
        PollTimer = win::timeSetEvent(PollPeriod, PollPeriod, &PostToWindow<kPeakPoll>, window.value,
                                      win::TIME_PERIODIC);
}

void MeterEngine::StopPollTimer() {
    if (PollTimer) {
        win::timeKillEvent(PollTimer);
        PollTimer = 0;
    }
}

void MeterEngine::StartCard(int card) {
    if (cards_)
        cards_->StartCardMeters(card);
    else
        SendControlMessage(traffic_.isOutput, traffic_.handles[std::size_t(card) * 2], traffic_.start, 0);
}

void MeterEngine::StopCard(int card) {
    if (cards_)
        cards_->StopCardMeters(card);
    else
        SendControlMessage(traffic_.isOutput, traffic_.handles[std::size_t(card) * 2], traffic_.stop, 0);
}

// The reply is not checked: a failed request leaves the block's last values.
bool MeterEngine::ReadPeaks(int card) {
    if (cards_)
        return cards_->ReadCardPeaks(card);
    SendControlMessage(traffic_.isOutput, traffic_.handles[std::size_t(card) * 2], traffic_.peak,
                       levelBlock_.address);
    return true;
}

void MeterEngine::Stop(int cards) {
    if (!MetersRunning)
        return;
    for (int card = 0; card < cards; ++card)
        StopCard(card);
    KillTimers();
    MetersRunning = false;
}

// Clearing each id makes a repeated call harmless, as when the destructor follows Stop.
void MeterEngine::KillTimers() {
    if (DecayTimer) {
        win::timeKillEvent(DecayTimer);
        DecayTimer = 0;
    }
    StopPollTimer();
}

void MeterEngine::Tick(vcl::TMessage& message, int cards) {
    for (int i = 0; i < 2 * cards && i < int(meters_.size()); ++i)
        if (controls::TLevelMeter* meter = meters_[std::size_t(i)])
            meter->Tick(message);
    message.Result = 1;
}

void MeterEngine::Poll(vcl::TMessage& message, int cards) {
    for (int card = 0; card < cards; ++card) {
        // On false the block holds nothing for this card, so its meters stay untouched.
        if (!ReadPeaks(card))
            continue;
        // Words 0 and 1 are the two channels: card 1 fills meters 2 and 3.
        for (std::size_t channel = 0; channel < 2; ++channel)
            if (std::size_t i = std::size_t(card) * 2 + channel; i < meters_.size() && meters_[i])
                meters_[i]->SetLevel(std::int32_t(levelBlock_.Word(int(channel))));
    }
    message.Result = 1;
}

} // namespace mixer
