// The virtual card driver as winmm loads it: the wave entries of every card's four devices and the
// DriverConfig entry that rundll.exe calls. One per process and machine; its handles and their
// metering belong to the process, everything else lives in the machine's state.
//
// Metering is the device's, as on the card: a start or stop message marks its own handle, and the
// device is measured (its peak message answers the signal, on any of its handles) while at least one
// of its handles has started metering and neither stopped it nor been closed. Two windows that meter
// the same device thus do not end each other's measurement.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/win/winmm_driver.h"

namespace virtualcard {

std::shared_ptr<win::DriverModule> CreateWaveDriver(const std::filesystem::path& machineRoot);

// Builds the driver into this process, so that winmm and rundll.exe load a machine's driver file
// (kDriverId) as it. Every program that loads drivers calls it at start.
void RegisterWaveDriver();

} // namespace virtualcard
