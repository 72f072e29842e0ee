// DriverConfig calls: the driver's configuration entry, run by starting rundll.exe with
// "zorv7.DRV,DriverConfig WORD $DATA #FLAG" (the 16:16 addresses of a data block that carries the
// command's record both ways and of a 4-byte flag block that the entry raises when it is done).
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/win/types.h"

namespace driverlink {

inline constexpr win::DWORD kGetStates = 0x4001;         // DriverStates, filled
inline constexpr win::DWORD kReconfigurable = 0x4002;    // 4 bytes, filled: non-zero = may change now
inline constexpr win::DWORD kGetConfig = 0x4003;         // DriverConfigBlock, filled
inline constexpr win::DWORD kSetConfig = 0x4004;         // DriverConfigBlock, read
inline constexpr win::DWORD kSetConfigOnTheFly = 0x4005; // GsifTiming, read

// How long a call waits for the flag when the started program neither raises it nor ends.
inline constexpr win::DWORD kDriverConfigTimeoutMs = 5000;

// Runs the command with size bytes of data in both directions: afterwards data holds what the data block
// holds at the end, also when the call failed after the blocks were set up. Non-zero when rundll.exe was
// started and raised the flag; 0 when enabled is 0 (data untouched), a block cannot be had (data
// untouched), the command is unknown, the program cannot be started, or it ended or timed out without
// raising the flag.
win::DWORD CallDriverConfig(std::int32_t enabled, win::DWORD command, void* data, win::DWORD size);

// Starts rundll.exe with the parameter line of the word and the two addresses. True when it started; with
// process given, the started program's handle goes there (the caller closes it).
bool StartDriverConfig(std::string_view word, win::DWORD dataAddress, win::DWORD flagAddress,
                       win::HANDLE* process = nullptr);

// Waits until the flag is non-zero (true), polling every millisecond; false once the process has ended
// (or is none) with the flag still 0, or after timeoutMs of real time, also under the manual clock, which
// the wait does not move. A flag already raised returns at once.
bool WaitForDriverFlag(const win::DWORD* flag, win::HANDLE process, win::DWORD timeoutMs);

} // namespace driverlink
