// The records of the DriverConfig commands, with their exact layouts.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace driverlink {

// "getstates": 1 = up; otherwise an error code (error_box.h). A card's 0 = no such card (ends the list).
struct DriverStates {
    std::int32_t Overall;
    std::array<std::int32_t, 4> CardState;
};
static_assert(sizeof(DriverStates) == 20 && offsetof(DriverStates, CardState) == 4);

// One card's settings. Flags are written -1/0 and read as non-zero/zero; the Reserved fields are carried
// through unchanged.
struct CardConfig {
    std::int32_t RemovalFlag; // -1 in the first card's record before a card is removed
    std::int32_t Reserved4;
    std::int32_t SyncBusMaster;      // flag
    std::int32_t SyncBusClockSource; // 0 internal clock, 1 digital input clock, to the sync bus
    std::int32_t Reserved16[3];
    std::int32_t RateConflictMessages;   // flag
    std::int32_t DeviceConflictMessages; // flag
    std::int32_t AnalogSSChanged0;       // both -1 when an analog start/stop choice changes
    std::int32_t AnalogSSChanged1;
    std::int32_t AnalogSSBothSyncBus; // flag
    std::int32_t AnalogPlaySS;        // 0 autonomous, -1 with the sync bus
    std::int32_t AnalogRecSS;         // likewise
    std::int32_t AnalogClock;         // 0 internal, 1 digital input, 2 sync bus
    std::int32_t AnalogClock2;        // written together with AnalogClock
    std::int32_t Reserved64;
    std::int32_t DigitalSSChanged0; // both -1 when a digital start/stop choice changes
    std::int32_t DigitalSSChanged1;
    std::int32_t DigitalSSBothSyncBus; // flag
    std::int32_t DigitalPlaySS;        // 0 autonomous, -1 with the sync bus
    std::int32_t DigitalRecSS;         // likewise
    std::int32_t Reserved88;
    std::int32_t DigitalPlayClock; // 0 internal, 1 digital input, 2 sync bus
    std::int32_t Reserved96[7];
    std::int32_t WriteIsPlayCursor;    // flag
    std::int32_t DSoundLatency;        // ms, 1 to 100; 0 automatic
    std::int32_t RestrictedRate;       // 0 or 22050, 44100, 48000
    std::int32_t RestrictedResolution; // 0, 1 (8 bit), 2 (16 bit)
    std::int32_t RestrictedDevices;    // flag
    std::int32_t RestrictedDevice;     // -1 none, 0 analog, 1 digital playback
    std::int32_t Reserved148[3];
    std::int32_t GsifGranularity; // track-bar position 0 to 3
    std::int32_t GsifLatency;     // track-bar position 2 to 50
    std::int32_t Reserved168;
};
static_assert(sizeof(CardConfig) == 172);
static_assert(offsetof(CardConfig, SyncBusMaster) == 8 && offsetof(CardConfig, SyncBusClockSource) == 12);
static_assert(offsetof(CardConfig, RateConflictMessages) == 28 &&
              offsetof(CardConfig, DeviceConflictMessages) == 32);
static_assert(offsetof(CardConfig, AnalogSSChanged0) == 36 &&
              offsetof(CardConfig, AnalogSSBothSyncBus) == 44);
static_assert(offsetof(CardConfig, AnalogPlaySS) == 48 && offsetof(CardConfig, AnalogRecSS) == 52);
static_assert(offsetof(CardConfig, AnalogClock) == 56 && offsetof(CardConfig, AnalogClock2) == 60);
static_assert(offsetof(CardConfig, DigitalSSChanged0) == 68 &&
              offsetof(CardConfig, DigitalSSBothSyncBus) == 76);
static_assert(offsetof(CardConfig, DigitalPlaySS) == 80 && offsetof(CardConfig, DigitalRecSS) == 84);
static_assert(offsetof(CardConfig, DigitalPlayClock) == 92 && offsetof(CardConfig, WriteIsPlayCursor) == 124);
static_assert(offsetof(CardConfig, DSoundLatency) == 128 && offsetof(CardConfig, RestrictedRate) == 132);
static_assert(offsetof(CardConfig, RestrictedResolution) == 136 &&
              offsetof(CardConfig, RestrictedDevices) == 140);
static_assert(offsetof(CardConfig, RestrictedDevice) == 144 && offsetof(CardConfig, GsifGranularity) == 160);
static_assert(offsetof(CardConfig, GsifLatency) == 164);

// "getconfig" / "setconfig": the four cards' records, card 1 first; written back whole.
struct DriverConfigBlock {
    std::array<CardConfig, 4> Cards;
};
static_assert(sizeof(DriverConfigBlock) == 688);

// "setconfig_onthefly": the GSIF positions scaled by 1000 / 800 (truncated); bytes 0-39 unset.
struct GsifTiming {
    std::array<std::int32_t, 10> Unset;
    std::int32_t Granularity;
    std::int32_t Latency;
};
static_assert(sizeof(GsifTiming) == 48 && offsetof(GsifTiming, Granularity) == 40 &&
              offsetof(GsifTiming, Latency) == 44);

} // namespace driverlink
