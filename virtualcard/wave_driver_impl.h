// The driver module's inside, shared by its entry (wave_driver.cpp) and its private messages
// (wave_messages.cpp).
#pragma once

#include <memory>
#include <span>
#include <unordered_map>

#include "platform/win/winmm_driver.h"
#include "virtualcard/catalogue.h"
#include "virtualcard/hardware.h"

namespace virtualcard {

class WaveDriver final : public win::DriverModule, public std::enable_shared_from_this<WaveDriver> {
public:
    explicit WaveDriver(const std::filesystem::path& machineRoot) : hardware_(machineRoot) {}

    win::DWORD wodMessage(win::UINT device, win::UINT msg, win::DWORD_PTR user, win::DWORD_PTR p1,
                          win::DWORD_PTR p2) override;
    win::DWORD widMessage(win::UINT device, win::UINT msg, win::DWORD_PTR user, win::DWORD_PTR p1,
                          win::DWORD_PTR p2) override;
    win::RunDllEntry Export(std::string_view name) override;

private:
    // A control handle.
    struct Instance {
        bool input;
        int card;
        bool analog;
        win::DWORD handle;     // winmm's
        bool metering = false; // started here; the device is measured while any handle's is set
        Device device() const { return DeviceOf(input, analog); }
    };

    win::DWORD Entry(bool input, win::UINT device, win::UINT msg, win::DWORD_PTR user, win::DWORD_PTR p1,
                     win::DWORD_PTR p2);
    win::DWORD Caps(bool input, win::UINT device, void* caps, win::DWORD size);
    win::DWORD Open(bool input, win::UINT device, win::DWORD_PTR* instance, const win::WAVEOPENDESC& desc,
                    win::DWORD flags);
    win::DWORD Close(win::DWORD_PTR instance);
    win::DWORD PrivateMessage(Instance& instance, win::UINT msg, win::DWORD_PTR p1, win::DWORD_PTR p2);
    // The answer of a catalogued message, given the cards' state; a block it filled goes to block.
    win::DWORD Answer(const CatalogueEntry& entry, const CardsState& state, Instance& instance,
                      win::DWORD_PTR p1, std::span<const std::uint8_t>& block);
    // The result the card was told to give msg instead of its answer; 0 when none.
    win::DWORD Failure(const CardsState& state, const Instance& instance, win::UINT msg);
    bool DeviceMetering(const Instance& instance) const;

    Hardware hardware_;
    std::unordered_map<win::DWORD_PTR, Instance> instances_; // looked up on every message
    win::DWORD_PTR nextInstance_ = 1;
};

// The trace fields that name a handle's device.
TraceLine& AddDeviceFields(TraceLine& line, int card, bool analog);

} // namespace virtualcard
