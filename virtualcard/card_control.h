// Card control: changing the cards' state by KEY=VALUE, as the hardware or another program would.
//
// Keys (N is the card, 1 to 4; DEVICE is analog_in, digital_in, analog_out or digital_out): cards (0 to 4),
// overall, reconfigurable (0 or 1), N.state, N.devnode, N.signal.DEVICE ("L,R" with 0 to 32767 each, "demo",
// or "file:PATH": an audio file's peaks, played in a loop from now), N.rate (Hz, 0 = no lock),
// N.routing.DEVICE (hex, byte 0 lowest), N.refuse_routing.DEVICE (output devices: 0 takes every playback
// source, 1 refuses a new one, 2 refuses every one, its current one too), N.use_count.DEVICE (0 to 255, byte
// 3 of an output device's routing word, the rest kept), N.volume.DEVICE and N.mute.DEVICE (packed pairs of
// the analog devices), N.format, N.fail.MSG (the result private message MSG gets on the card, 0 = its answer)
// and N.fail_open.DEVICE (the result of control opens of the device, 0 = they open), N.config (the whole
// 172-byte record in hex), N.config.FIELD (one named field of the record, config_record.h), fail.COMMAND (1:
// the DriverConfig command fails; COMMAND is getstates, reconfigurable, getconfig, setconfig or
// setconfig_onthefly). Numbers are decimal or 0x-prefixed hex; codes may be negative.
#pragma once

#include <string>
#include <string_view>

#include "virtualcard/state.h"

namespace virtualcard {

// Applies one setting; returns what is wrong with it (the state is then unchanged), or "".
std::string ApplyCardSetting(CardsState& state, std::string_view key, std::string_view value);

} // namespace virtualcard
