// The virtual card driver as winmm loads it: the wave entries of every card's four devices and the
// DriverConfig entry that rundll.exe calls. One per process and machine; its handles and their
// metering belong to the process, everything else lives in the machine's state.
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
