// How the file and ini-file functions turn what the host reports into Windows error codes.
#pragma once

#include <filesystem>

#include "platform/win/types.h"

namespace win {

// For a host path that does not exist: ERROR_FILE_NOT_FOUND when its folder exists, else
// ERROR_PATH_NOT_FOUND.
DWORD MissingPathError(const std::filesystem::path& host);

// The error for an errno from an operation on host (ENOENT is told apart by MissingPathError).
DWORD HostError(int err, const std::filesystem::path& host);

// The error for an errno from writing a file's bytes: ERROR_DISK_FULL or ERROR_WRITE_FAULT.
DWORD WriteError(int err);

} // namespace win
