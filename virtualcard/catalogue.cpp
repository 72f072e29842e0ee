/*
 * Holds a fixed table that says, for each driver message, which devices answer it, what it does
 * and to which field. FindMessage searches a compact list of keys built from the table at compile
 * time and uses the position found to pick the full entry. BlockSize goes by an entry's operation
 * alone, so messages that share an operation share a block size.
 */
#include "virtualcard/catalogue.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/win/winmm_driver.h"

namespace virtualcard {

namespace {

// One bit per device in enum order: 1, 2, 4 and 8, so kInputs is 3 and kOutputs is 12.
constexpr unsigned kAnalogIn = DeviceBit(Device::AnalogIn);
constexpr unsigned kDigitalIn = DeviceBit(Device::DigitalIn);
constexpr unsigned kAnalogOut = DeviceBit(Device::AnalogOut);
constexpr unsigned kDigitalOut = DeviceBit(Device::DigitalOut);
constexpr unsigned kInputs = kAnalogIn | kDigitalIn;
constexpr unsigned kOutputs = kAnalogOut | kDigitalOut;

constexpr win::UINT kUser = win::DRV_USER;

// The array size must equal the number of rows: with too few, the rest would be zeroed entries
// that match message 0 on the output side. Rows without a field get Field::None. Playback routing
// has an operation of its own because a device may refuse the source and byte 3 is not the
// caller's to set; recording routing is a plain word.
constexpr std::array<CatalogueEntry, 22> kCatalogue{{
    {win::WODM_GETVOLUME, "WODM_GETVOLUME", false, kAnalogOut, Op::GetWord, Field::Volume},
    {win::WODM_SETVOLUME, "WODM_SETVOLUME", false, kAnalogOut, Op::SetWord, Field::Volume},
    {kUser + 0x01, "WODM_GETMUTE", false, kAnalogOut, Op::GetWord, Field::Mute},
    {kUser + 0x02, "WODM_SETMUTE", false, kAnalogOut, Op::SetWord, Field::Mute},
    {kUser + 0x07, "WODM_STARTMETER", false, kOutputs, Op::StartMeter},
    {kUser + 0x08, "WODM_STOPMETER", false, kOutputs, Op::StopMeter},
    {kUser + 0x09, "WODM_GETPEAK", false, kOutputs, Op::GetPeak},
    {kUser + 0x0A, "WODM_GETROUTING", false, kOutputs, Op::GetWord, Field::Routing},
    {kUser + 0x0B, "WODM_SETROUTING", false, kOutputs, Op::SetPlaybackRouting, Field::Routing},
    {kUser + 0x0D, "WODM_GETDIGFORMAT", false, kDigitalOut, Op::GetWord, Field::Format},
    {kUser + 0x0E, "WODM_SETDIGFORMAT", false, kDigitalOut, Op::SetWord, Field::Format},
    {kUser + 0x11, "WODM_GETDEVNODE", false, kAnalogOut, Op::GetWord, Field::DevNode},
    {kUser + 0x32, "WIDM_GETVOLUME", true, kAnalogIn, Op::GetWord, Field::Volume},
    {kUser + 0x33, "WIDM_SETVOLUME", true, kAnalogIn, Op::SetWord, Field::Volume},
    {kUser + 0x34, "WIDM_GETROUTING", true, kInputs, Op::GetWord, Field::Routing},
    {kUser + 0x35, "WIDM_SETROUTING", true, kInputs, Op::SetWord, Field::Routing},
    {kUser + 0x38, "WIDM_STARTMETER", true, kInputs, Op::StartMeter},
    {kUser + 0x39, "WIDM_STOPMETER", true, kInputs, Op::StopMeter},
    {kUser + 0x3A, "WIDM_GETPEAK", true, kInputs, Op::GetPeak},
    {kUser + 0x3F, "WIDM_GETINPUTRATE", true, kDigitalIn, Op::GetWord, Field::Rate},
    {kUser + 0x42, "WIDM_GETMUTE", true, kAnalogIn, Op::GetWord, Field::Mute},
    {kUser + 0x43, "WIDM_SETMUTE", true, kAnalogIn, Op::SetWord, Field::Mute},
}};

// The side goes in bit 32, above the message number, so one comparison checks both. Input message
// 0x4034 becomes 0x100004034.
constexpr std::uint64_t KeyOf(bool input, win::UINT number) {
    return std::uint64_t(input) << 32 | number;
}

// What a lookup scans: three cache lines instead of the entries' fourteen. Every meter poll looks
// its message up, after 100 ms in which the catalogue went cold.
constexpr auto kKeys = [] {
    // Keys stand in the same order as the entries, which FindMessage relies on to get from one to
    // the other.
    std::array<std::uint64_t, kCatalogue.size()> keys{};
    for (std::size_t i = 0; i < kCatalogue.size(); ++i)
        keys[i] = KeyOf(kCatalogue[i].input, kCatalogue[i].number);
    return keys;
}();

} // namespace

// A number asked for on the wrong side is not found. The result points into the constant table, so
// it stays valid and is not to be freed.
const CatalogueEntry* FindMessage(bool input, win::UINT number) {
    const auto found = std::find(kKeys.begin(), kKeys.end(), KeyOf(input, number));
    return found == kKeys.end() ? nullptr : &kCatalogue[std::size_t(found - kKeys.begin())];
}

win::DWORD BlockSize(Op op) {
    switch (op) {
    case Op::GetWord:
        return 4;
    case Op::GetPeak:
        return 8;
    // Setting a word and starting or stopping a meter use no block, hence 0.
    default:
        return 0;
    }
}

} // namespace virtualcard
