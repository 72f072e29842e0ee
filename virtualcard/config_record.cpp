/*
 * Maps field names to byte offsets in a card's configuration record and reads or writes the 32-bit
 * value at an offset. Callers look the name up first and pass the offset on; the accessors do not
 * check it.
 */
#include "virtualcard/config_record.h"

namespace virtualcard {

namespace {

// Offsets are in bytes and multiples of 4. The gaps, such as 4 and 16 to 24, are fields without a
// name.
constexpr ConfigField kFields[] = {
    {"RemovalFlag", 0},
    {"SyncBusMaster", 8},
    {"SyncBusClockSource", 12},
    {"RateConflictMessages", 28},
    {"DeviceConflictMessages", 32},
    {"AnalogSSChanged0", 36},
    {"AnalogSSChanged1", 40},
    {"AnalogSSBothSyncBus", 44},
    {"AnalogPlaySS", 48},
    {"AnalogRecSS", 52},
    {"AnalogClock", 56},
    {"AnalogClock2", 60},
    {"DigitalSSChanged0", 68},
    {"DigitalSSChanged1", 72},
    {"DigitalSSBothSyncBus", 76},
    {"DigitalPlaySS", 80},
    {"DigitalRecSS", 84},
    {"DigitalPlayClock", 92},
    {"WriteIsPlayCursor", 124},
    {"DSoundLatency", 128},
    {"RestrictedRate", 132},
    {"RestrictedResolution", 136},
    {"RestrictedDevices", 140},
    {"RestrictedDevice", 144},
    {"GsifGranularity", 160},
    {"GsifLatency", 164},
};

} // namespace

std::span<const ConfigField> ConfigFields() {
    return kFields;
}

// The match is exact, including case.
std::optional<std::size_t> ConfigFieldOffset(std::string_view name) {
    for (const ConfigField& field : kFields)
        if (field.name == name)
            return field.offset;
    return std::nullopt;
}

// Put together byte by byte, so the result does not depend on the host's byte order. The offset
// must be at most 168.
std::int32_t GetConfigField(const ConfigRecord& record, std::size_t offset) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i)
        bits |= std::uint32_t(record[offset + i]) << (8 * i);
    return std::int32_t(bits);
}

// Shifting the unsigned bits keeps negative values intact: -2 is stored as FE FF FF FF.
void SetConfigField(ConfigRecord& record, std::size_t offset, std::int32_t value) {
    auto bits = std::uint32_t(value);
    for (std::size_t i = 0; i < 4; ++i)
        record[offset + i] = std::uint8_t(bits >> (8 * i));
}

} // namespace virtualcard
