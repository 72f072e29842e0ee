#include "virtualcard/state.h"

#include <utility>

namespace virtualcard {

namespace {

// Device nodes as the system hands them out: distinct per card.
constexpr std::uint32_t kFirstDevNode = 0x1010;
constexpr std::uint32_t kDevNodeStep = 0x10;

constexpr std::uint32_t kDefaultPair = 0xA000A000; // both channels at the same, moderate level
constexpr std::uint32_t kMonitorToAnalogOut = 0x00000100;
constexpr std::uint32_t kOpticalInput = 0x00000001;

// Settings as the driver's setup leaves them: conflict messages on, no restricted playback device,
// medium GSIF timing.
ConfigRecord DefaultConfig() {
    ConfigRecord record{};
    for (auto [name, value] : {std::pair{"RateConflictMessages", -1},
                               {"DeviceConflictMessages", -1},
                               {"RestrictedDevice", -1},
                               {"GsifGranularity", 1},
                               {"GsifLatency", 8}})
        SetConfigField(record, *ConfigFieldOffset(name), value);
    return record;
}

} // namespace

CardsState DefaultState(int cards) {
    CardsState state;
    state.cards = cards;
    for (int c = 0; c < kMaxCards; ++c) {
        CardState& card = state.card[c];
        card.devnode = kFirstDevNode + kDevNodeStep * std::uint32_t(c);
        card.volume[int(Device::AnalogIn)] = kDefaultPair;
        card.volume[int(Device::AnalogOut)] = kDefaultPair;
        card.routing[int(Device::AnalogIn)] = kMonitorToAnalogOut;
        card.routing[int(Device::DigitalIn)] = kMonitorToAnalogOut | kOpticalInput;
        card.config = DefaultConfig();
    }
    return state;
}

} // namespace virtualcard
