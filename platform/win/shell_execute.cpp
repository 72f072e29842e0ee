/*
 * Turns a shell request into a running host process and reports the outcome in ShellExecuteA's
 * terms. Both entry points go through Start, which checks the verb, locates the file, checks the
 * working directory and spawns the program; the first step that fails decides the result.
 * SetLastErrorOf then derives the last error from that result, and only ShellExecuteExA can hand
 * the process on to its caller.
 */
#include "platform/win/shell_execute.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/win/errors.h"
#include "platform/win/files_host.h"
#include "platform/win/paths.h"
#include "platform/win/process.h"
#include "platform/win/process_start.h"

namespace win {

namespace {

// Success is told by a result above 32, the bound SetLastErrorOf tests, so this must stay above
// it.
constexpr DWORD kStarted = 42;

// process is set only when result is kStarted; ShellExecuteExA relies on that to tell success from
// failure.
struct Launch {
    DWORD result = 0; // as ShellExecuteA returns it
    std::shared_ptr<Process> process;
};

struct Located {
    DWORD error = ERROR_SUCCESS;
    std::filesystem::path host;
};

// The names tried for file: a bare name in the Windows and then the system directory, a path as given;
// each also with ".exe" when it has no extension.
std::vector<std::string> Candidates(const std::string& file) {
    std::vector<std::string> bases{file};
    if (file.find_first_of("\\/:") == std::string::npos)
        bases = {std::string(kWindowsDirectory) + "\\" + file, std::string(kSystemDirectory) + "\\" + file};
    std::vector<std::string> names;
    for (const auto& base : bases) {
        names.push_back(base);
        // The search for a dot starts after the last separator, so a dot in a directory name is no
        // extension: "C:\my.dir\tool" is also tried as "C:\my.dir\tool.exe".
        size_t nameStart = base.find_last_of("\\/:") + 1;
        if (base.find('.', nameStart) == std::string::npos)
            names.push_back(base + ".exe");
    }
    return names;
}

// The first candidate that exists; otherwise the error of the name as given.
Located Locate(const std::string& file) {
    std::optional<DWORD> firstError;
    for (const auto& name : Candidates(file)) {
        DWORD error;
        if (auto host = HostPath(name)) {
            struct stat st {};
            // lstat does not follow a final symbolic link, so the link itself counts as an
            // existing file.
            if (::lstat(host->c_str(), &st) == 0)
                return {ERROR_SUCCESS, *host};
            error = MissingPathError(*host);
        } else {
            // Only these two errors of a failed HostPath are passed on; anything else is reported
            // as a missing file.
            error = GetLastError() == ERROR_PATH_NOT_FOUND || GetLastError() == ERROR_ACCESS_DENIED
                        ? GetLastError()
                        : ERROR_FILE_NOT_FOUND;
        }
        // Keeps the error of the first candidate, so a later failure on the ".exe" form does not
        // replace it.
        firstError = firstError.value_or(error);
    }
    return {firstError.value_or(ERROR_FILE_NOT_FOUND), {}};
}

// Maps an errno value to a ShellExecuteA result, where 0 means out of resources.
DWORD SpawnError(int error) {
    switch (error) {
    case ENOENT:
        return ERROR_FILE_NOT_FOUND; // also a stub's host program that is not there
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
        return ERROR_ACCESS_DENIED;
    case ENOEXEC:
        return ERROR_BAD_FORMAT;
    default: // EAGAIN, ENOMEM, E2BIG (an absurd parameter line), ...
        return 0;
    }
}

Launch Start(LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory) {
    if (verb && *verb && !EqualNoCase(verb, "open"))
        return {SE_ERR_NOASSOC, nullptr};
    if (!file || !*file)
        return {ERROR_FILE_NOT_FOUND, nullptr};
    Located located = Locate(file);
    if (located.error != ERROR_SUCCESS)
        return {located.error, nullptr};
    std::filesystem::path workDir;
    if (directory && *directory) {
        auto host = HostPath(directory);
        struct stat st {};
        // The link itself is examined here too, so a final symbolic link to a directory is
        // refused.
        if (!host || ::lstat(host->c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
            return {ERROR_PATH_NOT_FOUND, nullptr};
        workDir = *host;
    }
    ProgramToRun program = ProgramForMachineFile(located.host);
    if (program.error != ERROR_SUCCESS)
        return {program.error, nullptr};
    int error = 0;
    auto process = Process::Start(program.program, parameters ? parameters : "", workDir, error);
    return process ? Launch{kStarted, std::move(process)} : Launch{SpawnError(error), nullptr};
}

void SetLastErrorOf(const Launch& launch) {
    // A successful start leaves the last error as it was.
    if (launch.result > 32)
        return;
    // 31 and 0 are results rather than error codes and need translating; the others, such as
    // ERROR_FILE_NOT_FOUND (2), already are error codes.
    if (launch.result == SE_ERR_NOASSOC)
        SetLastError(ERROR_NO_ASSOCIATION);
    else
        SetLastError(launch.result == 0 ? ERROR_NOT_ENOUGH_MEMORY : launch.result);
}

} // namespace

HINSTANCE ShellExecuteA(HWND, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory, INT) {
    Launch launch = Start(verb, file, parameters, directory);
    SetLastErrorOf(launch);
    return HINSTANCE(launch.result);
}

BOOL ShellExecuteExA(SHELLEXECUTEINFOA* info) {
    // The size is checked before any other field is used, and on a mismatch the structure is left
    // unwritten.
    if (!info || info->cbSize != sizeof(SHELLEXECUTEINFOA)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Launch launch = Start(info->lpVerb, info->lpFile, info->lpParameters, info->lpDirectory);
    SetLastErrorOf(launch);
    info->hInstApp = HINSTANCE(launch.result);
    // Cleared first, so a failed start, or one without SEE_MASK_NOCLOSEPROCESS, leaves no stale
    // handle.
    info->hProcess = nullptr;
    if (!launch.process)
        return FALSE;
    if (info->fMask & SEE_MASK_NOCLOSEPROCESS)
        info->hProcess = AddKernelObject(std::move(launch.process));
    return TRUE;
}

} // namespace win
