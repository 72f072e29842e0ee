// Which process owns a 16-bit block, in a form that survives pid reuse: the pid together with the
// process's start time (clock ticks since boot, from /proc/<pid>/stat).
#pragma once

#include <cstdint>

namespace win::wow16 {

struct ProcessStamp {
    std::uint32_t pid = 0;
    std::uint64_t startTime = 0; // 0 when /proc could not tell
};

ProcessStamp ThisProcess();
// The stamp of a running process; start time 0 when it cannot be read (it may have ended).
ProcessStamp StampOf(std::uint32_t pid);

// False once the process has ended (a zombie counts as ended) or its pid belongs to a newer process.
bool IsRunning(const ProcessStamp& process);

} // namespace win::wow16
