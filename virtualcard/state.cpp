#include "virtualcard/state.h"

namespace virtualcard {

namespace {

// Device nodes as the system hands them out: distinct per card.
constexpr std::uint32_t kFirstDevNode = 0x1010;
constexpr std::uint32_t kDevNodeStep = 0x10;

constexpr std::uint32_t kDefaultPair = 0xA000A000; // both channels at the same, moderate level
constexpr std::uint32_t kMonitorToAnalogOut = 0x00000100;
constexpr std::uint32_t kOpticalInput = 0x00000001;

void PutLong(std::array<std::uint8_t, kConfigRecordBytes>& record, std::size_t offset, std::int32_t value) {
    auto bits = std::uint32_t(value);
    for (std::size_t i = 0; i < 4; ++i)
        record[offset + i] = std::uint8_t(bits >> (8 * i));
}

// Settings as the driver's setup leaves them: conflict messages on, no restricted playback device,
// medium GSIF timing.
std::array<std::uint8_t, kConfigRecordBytes> DefaultConfig() {
    std::array<std::uint8_t, kConfigRecordBytes> record{};
    PutLong(record, 28, -1);  // RateConflictMessages
    PutLong(record, 32, -1);  // DeviceConflictMessages
    PutLong(record, 144, -1); // RestrictedDevice: none
    PutLong(record, 160, 1);  // GsifGranularity
    PutLong(record, 164, 8);  // GsifLatency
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
