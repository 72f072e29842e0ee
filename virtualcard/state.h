// The state of a machine's virtual cards, shared by all its processes: what the hardware reports and
// keeps (card control changes it as the hardware or another program would).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "virtualcard/config_record.h"
#include "virtualcard/devices.h"

namespace virtualcard {

inline constexpr std::uint16_t kMaxPeak = 32767;
// Byte 3 of an output device's routing word: the use count that the driver reports; a new playback
// source leaves it alone.
inline constexpr std::uint32_t kUseCountMask = 0xFF000000;
// How a file signal is set and stored: file:PATH.
inline constexpr std::string_view kFileSignalPrefix = "file:";

// What a device's peak measurement reports while it runs.
struct Signal {
    enum class Kind : std::uint8_t {
        Demo,  // a moving test signal
        Fixed, // left and right
        File,  // the peaks of an audio file played in a loop
    };
    Kind kind = Kind::Demo;
    std::uint16_t left = 0;
    std::uint16_t right = 0;
    std::string file;          // absolute
    std::uint64_t startMs = 0; // clock::Now() when set: the file begins then, in every process

    static Signal Fixed(std::uint16_t left, std::uint16_t right) { return {Kind::Fixed, left, right, {}, 0}; }
    static Signal File(std::string file, std::uint64_t startMs) {
        return {Kind::File, 0, 0, std::move(file), startMs};
    }
    friend bool operator==(const Signal&, const Signal&) = default;
};

// What an output device answers to a new playback source.
enum RefuseRouting : std::uint8_t {
    kTakeEverySource = 0,
    kRefuseNewSource = 1, // its current source again is taken
    kRefuseEverySource = 2,
};

// Per device; fields that a device kind does not have stay at their defaults.
struct CardState {
    std::int32_t state = 1; // as "getstates" reports it
    std::uint32_t devnode = 0;
    std::uint32_t rate = 44100; // digital input's locked rate, 0 = no lock
    std::uint32_t format = 1;   // digital output: 1 audio, 0 non-audio
    std::array<Signal, kDeviceCount> signal{};
    std::array<std::uint32_t, kDeviceCount> routing{};
    std::array<std::uint8_t, kDeviceCount> refuseRouting{}; // outputs: a RefuseRouting value
    std::array<std::uint32_t, kDeviceCount> volume{};       // analog devices: packed pair
    std::array<std::uint32_t, kDeviceCount> mute{};         // analog devices: packed pair
    ConfigRecord config{};
    // Failures made on purpose: the result a private message number gets instead of its answer (on
    // any device of the card), and the result of a control open of a device (0 = it opens).
    std::map<std::uint32_t, std::uint32_t> fail;
    std::array<std::uint32_t, kDeviceCount> failOpen{};
    friend bool operator==(const CardState&, const CardState&) = default;
};

// The DriverConfig commands, by the word the entry receives.
enum class ConfigCommand { GetStates, Reconfigurable, GetConfig, SetConfig, SetConfigOnTheFly };
inline constexpr std::array<std::string_view, 5> kConfigCommandWords{
    "getstates", "reconfigurable", "getconfig", "setconfig", "setconfig_onthefly"};

// The GSIF timing that setconfig_onthefly gave last (the record's fields at 40 and 44), and how many
// such records the driver took.
struct GsifTiming {
    std::int32_t granularity = 0;
    std::int32_t latency = 0;
    std::uint32_t count = 0;
    friend bool operator==(const GsifTiming&, const GsifTiming&) = default;
};

struct CardsState {
    int cards = 0; // cards present: the first ones of card[]
    std::int32_t overall = 1;
    bool reconfigurable = true;
    std::array<CardState, kMaxCards> card{};
    GsifTiming onTheFly{};
    // Commands that fail: the entry does nothing and leaves the flag down.
    std::array<bool, kConfigCommandWords.size()> failConfig{};
    friend bool operator==(const CardsState&, const CardsState&) = default;
};

// A machine with cards present, each with its own device node, every state 1 and a demo signal on
// every device.
CardsState DefaultState(int cards);

} // namespace virtualcard
