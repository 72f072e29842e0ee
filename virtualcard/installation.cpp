/*
 * Writes the tagged driver file, replacing earlier content, and makes the hardware folder before
 * handing StateStore the default cards.
 */
#include "virtualcard/installation.h"

#include <fstream>

#include "platform/win/machine.h"
#include "platform/win/winmm_driver.h"
#include "virtualcard/devices.h"
#include "virtualcard/state_store.h"

namespace virtualcard {

bool WriteDriverFile(const std::filesystem::path& hostFile) {
    std::ofstream out(hostFile, std::ios::binary | std::ios::trunc);
    out << win::kDriverFileTag << kDriverId << "\r\n"
        << "Zorv 7 wave driver (virtual card): wave devices of every card and the DriverConfig entry.\r\n";
    // Writes are buffered, so only after this flush does the stream show a full disk; a failed
    // open shows here too.
    return bool(out.flush());
}

bool CreateInitialState(const std::filesystem::path& machineRoot, int cards) {
    if (cards < 0 || cards > kMaxCards)
        return false;
    std::error_code ec;
    std::filesystem::create_directories(win::HardwareDir(machineRoot), ec);
    return StateStore(machineRoot).Write(DefaultState(cards));
}

} // namespace virtualcard
