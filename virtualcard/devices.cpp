/*
 * Translates between a device's enum value, its card control key and its displayed name.
 */
#include "virtualcard/devices.h"

namespace virtualcard {

namespace {

constexpr std::array<std::string_view, kMaxCards> kNumerals{"I", "II", "III", "IV"};

} // namespace

// The index becomes the enum value, so kDevices must stay in enum order.
std::optional<Device> DeviceFromKey(std::string_view key) {
    for (int i = 0; i < kDeviceCount; ++i)
        if (kDevices[i].key == key)
            return Device(i);
    return std::nullopt;
}

Device DeviceOf(bool input, bool analog) {
    if (input)
        return analog ? Device::AnalogIn : Device::DigitalIn;
    return analog ? Device::AnalogOut : Device::DigitalOut;
}

// Card counts from 0 and must be below kMaxCards, as it indexes the numerals unchecked.
std::string DeviceName(Device device, int card) {
    return "Zorv 7 " + std::string(Info(device).label) + " " + std::string(kNumerals[card]);
}

} // namespace virtualcard
