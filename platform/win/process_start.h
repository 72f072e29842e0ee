// How a file of the machine is started. A machine's programs (rundll.exe, ...) are program stubs: a
// first line "ZORV7-PROGRAM <name>" naming a host program in HostProgramDir(), so a machine does not
// depend on where the build lives. Any other file runs itself when the host may execute it (a script,
// an ELF); the rest cannot be started.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/win/types.h"

namespace win {

inline constexpr std::string_view kProgramStubTag = "ZORV7-PROGRAM ";

// Writes a program stub to a host file. False when it cannot be written.
bool CreateProgramStub(const std::filesystem::path& hostFile, std::string_view programName);

struct ProgramToRun {
    DWORD error = 0; // ERROR_SUCCESS, or why the file cannot be started (as ShellExecuteA reports it)
    std::filesystem::path program;
};

// The host program that starting the machine file hostFile runs. Errors: ERROR_ACCESS_DENIED when the
// file cannot be read, ERROR_BAD_FORMAT for a program file (.exe, .com, ...) that is neither a stub nor
// executable, or a stub with a bad name; SE_ERR_NOASSOC for a document or a folder.
ProgramToRun ProgramForMachineFile(const std::filesystem::path& hostFile);

} // namespace win
