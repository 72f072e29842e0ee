// What a machine needs for the virtual card: the driver file that winmm and rundll.exe load, and the
// cards' initial state.
#pragma once

#include <filesystem>
#include <string_view>

namespace virtualcard {

// The driver's id after win::kDriverFileTag on the first line of its file.
inline constexpr std::string_view kDriverId = "virtual-card";

// Writes the driver file ("ZORV7-DRIVER virtual-card" and a line saying what it is). False when it
// cannot be written.
bool WriteDriverFile(const std::filesystem::path& hostFile);

// Writes hardware/zorv7.state with cards (0 to 4) present: each with its own device node, a demo signal
// on every device, every state 1. False when cards is out of range or the file cannot be written.
bool CreateInitialState(const std::filesystem::path& machineRoot, int cards);

} // namespace virtualcard
