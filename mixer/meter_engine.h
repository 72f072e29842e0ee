// The meter engine of a mixer window: a 40 ms decay timer and a 100 ms poll timer whose callbacks only
// post 0x401 and 0x465 to the window; the window hands those messages to Tick and Poll. The meters
// keep their own timers off.
#pragma once

#include <span>
#include <vector>

#include "controls/level_meter.h"
#include "driverlink/control_opens.h"
#include "driverlink/shared_block.h"
#include "platform/vcl/message.h"

namespace mixer {

// The meter tick (every meter falls back one LED) and the peak poll.
inline constexpr win::UINT kMeterTick = controls::kMeterTick; // 0x401
inline constexpr win::UINT kPeakPoll = 0x0400 + 101;          // 0x465

// How a window's metering reaches the driver: per card, one message on handles[card × 2].
struct MeterTraffic {
    bool isOutput = false;
    win::UINT start = 0;
    win::UINT stop = 0;
    win::UINT peak = 0;
    std::span<const driverlink::ControlHandle> handles;
};

// What a window's metering sends per card when it is more than the one message of MeterTraffic on
// the card's first handle (the output windows meter whatever source the card plays).
class MeterCards {
public:
    virtual void StartCardMeters(int card) = 0;
    virtual void StopCardMeters(int card) = 0;
    // Reads the card's peaks into the level block; false leaves the card's meters alone.
    virtual bool ReadCardPeaks(int card) = 0;

protected:
    ~MeterCards() = default;
};

class MeterEngine {
public:
    // meters: index card × 2 + channel; levelBlock: the 8-byte peak reply.
    MeterEngine(const std::vector<controls::TLevelMeter*>& meters, const driverlink::SharedBlock& levelBlock)
        : meters_(meters), levelBlock_(levelBlock) {}
    ~MeterEngine() { KillTimers(); }
    MeterEngine(const MeterEngine&) = delete;
    MeterEngine& operator=(const MeterEngine&) = delete;

    void SetTraffic(const MeterTraffic& traffic) { traffic_ = traffic; }
    // Per-card metering of its own instead of the traffic.
    void SetCards(MeterCards* cards) { cards_ = cards; }

    bool MetersRunning = false;
    win::UINT DecayTimer = 0;
    win::UINT PollTimer = 0;
    win::UINT DecayPeriod = 0;
    win::UINT PollPeriod = 0;

    // Start-metering per card, then the timers post to window. Nothing while running.
    void Start(win::HWND window, int cards);
    // Stop-metering per card and both timers killed. Nothing while stopped.
    void Stop(int cards);
    // The poll timer alone, around a card's change of source while the engine runs.
    void StartPollTimer(win::HWND window);
    void StopPollTimer();
    // 0x401: every meter of the cards falls back one step.
    void Tick(vcl::TMessage& message, int cards);
    // 0x465: each card's peaks into its two meters; a failed request leaves the block's last values.
    void Poll(vcl::TMessage& message, int cards);

private:
    void KillTimers();
    void StartCard(int card);
    void StopCard(int card);
    bool ReadPeaks(int card);

    const std::vector<controls::TLevelMeter*>& meters_;
    const driverlink::SharedBlock& levelBlock_;
    MeterTraffic traffic_;
    MeterCards* cards_ = nullptr;
};

} // namespace mixer
