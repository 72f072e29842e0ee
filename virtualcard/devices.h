// The devices of a virtual Zorv 7 card: per card an analog and a digital wave input and output.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace virtualcard {

inline constexpr int kMaxCards = 4;
inline constexpr std::uint16_t kManufacturerId = 613;

enum class Device { AnalogIn, DigitalIn, AnalogOut, DigitalOut };
inline constexpr int kDeviceCount = 4;

struct DeviceInfo {
    std::string_view key;   // as card control names it
    std::string_view label; // in the device name
    bool input;
    bool analog;
    std::uint16_t productId;
};

inline constexpr std::array<DeviceInfo, kDeviceCount> kDevices{{
    {"analog_in", "Analog In", true, true, 23},
    {"digital_in", "Digital In", true, false, 25},
    {"analog_out", "Analog Out", false, true, 24},
    {"digital_out", "Digital Out", false, false, 26},
}};

inline const DeviceInfo& Info(Device device) {
    return kDevices[int(device)];
}

std::optional<Device> DeviceFromKey(std::string_view key);

// The driver numbers a direction's devices card by card, analog before digital.
Device DeviceOf(bool input, bool analog);
inline int CardOfNumber(unsigned number) {
    return int(number / 2);
}
inline bool AnalogOfNumber(unsigned number) {
    return number % 2 == 0;
}

// "Zorv 7 Analog In II": the device's label and the card's Roman numeral (card 0 is "I").
std::string DeviceName(Device device, int card);

} // namespace virtualcard
