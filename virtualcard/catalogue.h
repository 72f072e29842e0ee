// The driver's private messages (and the two standard volume messages) with what each one does.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/win/types.h"
#include "virtualcard/devices.h"

namespace virtualcard {

enum class Op {
    GetWord,            // 4-byte block := the field
    SetWord,            // field := the value
    SetPlaybackRouting, // bytes 0-2 := the value's, unless the device refuses a new source (byte 0);
                        // byte 3 is the use count
    StartMeter,
    StopMeter,
    GetPeak, // 8-byte block := left, right
};

enum class Field { None, Volume, Mute, Routing, Format, DevNode, Rate };

struct CatalogueEntry {
    win::UINT number;
    std::string_view name;
    bool input;
    unsigned devices; // DeviceBit()s of the devices that answer it
    Op op;
    Field field = Field::None;
};

constexpr unsigned DeviceBit(Device d) {
    return 1u << int(d);
}

// The entry of a message number on that side, or nullptr.
const CatalogueEntry* FindMessage(bool input, win::UINT number);

// The block size a message takes, 0 for those without a block.
win::DWORD BlockSize(Op op);

} // namespace virtualcard
