// Ending the Windows session. Nothing is restarted or shut down here: the request is recorded as one
// JSON line in run/exitwindows.log of the machine, {"flags":6,"program":"zorv7ui","pid":123,
// "time":"2024-01-31T12:00:00Z"}, for whoever runs the machine to see.
#pragma once

#include <string>
#include <vector>

#include "platform/win/types.h"

namespace win {

inline constexpr UINT EWX_LOGOFF = 0;
inline constexpr UINT EWX_SHUTDOWN = 1;
inline constexpr UINT EWX_REBOOT = 2;
inline constexpr UINT EWX_FORCE = 4;
inline constexpr UINT EWX_POWEROFF = 8;

// TRUE once recorded; FALSE with ERROR_WRITE_FAULT when the log cannot be written.
BOOL ExitWindowsEx(UINT flags, DWORD reserved);

struct ExitWindowsRequest {
    UINT flags = 0;
    std::string program;
    long long pid = 0;
    std::string time; // ISO 8601, UTC
};

// The requests recorded on this process's machine, oldest first; lines that are no such record are
// skipped.
std::vector<ExitWindowsRequest> ReadExitWindowsRequests();

} // namespace win
