// The driver's DriverConfig entry: "WORD $DATA #FLAG", the two 16:16 block addresses in hex. The entry
// reads or fills the data block as the command says and then raises the flag block (stores 1). A
// command it cannot carry out (unknown word, bad address, a block too small) leaves the flag at 0.
//
// Commands: "getstates" (20 bytes: the overall code, then each card's code, 0 for cards not present),
// "reconfigurable" (4 bytes: 1 or 0), "getconfig" / "setconfig" (688 bytes: the four cards' 172-byte
// records, kept in the state), "setconfig_onthefly" (48 bytes, taken as it is).
#pragma once

#include <string_view>

#include "virtualcard/hardware.h"

namespace virtualcard {

void RunDriverConfig(Hardware& hardware, std::string_view parameters);

} // namespace virtualcard
