#include "mixer/meter_engine.h"

#include "mixer/control_message.h"
#include "platform/win/messages.h"
#include "platform/win/timers.h"

namespace mixer {

namespace {

template <win::UINT Message>
void PostToWindow(win::UINT timerId, win::UINT, win::DWORD_PTR user, win::DWORD_PTR, win::DWORD_PTR) {
    win::PostMessageA(win::HWND{std::uint32_t(user)}, Message, timerId, 0);
}

void SendPerCard(const MeterTraffic& traffic, win::UINT msg, int cards) {
    for (int card = 0; card < cards; ++card)
        SendControlMessage(traffic.isOutput, traffic.handles[std::size_t(card) * 2], msg, 0);
}

} // namespace

void MeterEngine::Start(win::HWND window, int cards) {
    if (MetersRunning)
        return;
    SendPerCard(traffic_, traffic_.start, cards);
    MetersRunning = true;
    win::DWORD_PTR user = window.value;
    if (!DecayTimer)
        DecayTimer =
            win::timeSetEvent(DecayPeriod, DecayPeriod, &PostToWindow<kMeterTick>, user, win::TIME_PERIODIC);
    if (!PollTimer)
        PollTimer =
            win::timeSetEvent(PollPeriod, PollPeriod, &PostToWindow<kPeakPoll>, user, win::TIME_PERIODIC);
}

void MeterEngine::Stop(int cards) {
    if (!MetersRunning)
        return;
    SendPerCard(traffic_, traffic_.stop, cards);
    KillTimers();
    MetersRunning = false;
}

void MeterEngine::KillTimers() {
    if (DecayTimer) {
        win::timeKillEvent(DecayTimer);
        DecayTimer = 0;
    }
    if (PollTimer) {
        win::timeKillEvent(PollTimer);
        PollTimer = 0;
    }
}

void MeterEngine::Tick(vcl::TMessage& message, int cards) {
    for (int i = 0; i < 2 * cards && i < int(meters_.size()); ++i)
        meters_[std::size_t(i)]->Tick(message);
    message.Result = 1;
}

void MeterEngine::Poll(vcl::TMessage& message, int cards) {
    for (int card = 0; card < cards; ++card) {
        SendControlMessage(traffic_.isOutput, traffic_.handles[std::size_t(card) * 2], traffic_.peak,
                           levelBlock_.address);
        std::size_t left = std::size_t(card) * 2;
        if (left + 1 < meters_.size()) {
            meters_[left]->SetLevel(std::int32_t(levelBlock_.Word(0)));
            meters_[left + 1]->SetLevel(std::int32_t(levelBlock_.Word(1)));
        }
    }
    message.Result = 1;
}

} // namespace mixer
