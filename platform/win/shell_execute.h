// Starting programs through the shell: ShellExecuteA and ShellExecuteExA. Only the verb "open" (the
// default) exists, and no file associations: documents cannot be opened. How a machine file becomes a
// host process: process_start.h. The started program receives the parameter line as its one argument,
// exactly as given, and parses it as a Windows command line itself; it inherits the environment.
#pragma once

#include "platform/win/types.h"

namespace win {

// ShellExecuteA's results at or below 32 (besides 0, out of resources, and ERROR_FILE_NOT_FOUND,
// ERROR_PATH_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_BAD_FORMAT).
inline constexpr DWORD SE_ERR_NOASSOC = 31;

inline constexpr DWORD SEE_MASK_NOCLOSEPROCESS = 0x40;

struct SHELLEXECUTEINFOA {
    DWORD cbSize;
    DWORD fMask;
    HWND hwnd;
    LPCSTR lpVerb;
    LPCSTR lpFile;
    LPCSTR lpParameters;
    LPCSTR lpDirectory;
    INT nShow;
    HINSTANCE hInstApp; // out: as ShellExecuteA's result
    LPVOID lpIDList;
    LPCSTR lpClass;
    HKEY hkeyClass;
    DWORD dwHotKey;
    HANDLE hIcon;
    HANDLE hProcess; // out, with SEE_MASK_NOCLOSEPROCESS: the started process
};

// Starts file (a bare name is looked for in the Windows directory, then the system directory; a name
// without extension also as name.exe). Above 32 on success; otherwise the error (also the last error,
// where SE_ERR_NOASSOC is ERROR_NO_ASSOCIATION and 0 is ERROR_NOT_ENOUGH_MEMORY). The owner window and
// the show command have no effect.
HINSTANCE ShellExecuteA(HWND hwnd, LPCSTR verb, LPCSTR file, LPCSTR parameters, LPCSTR directory,
                        INT showCmd);

BOOL ShellExecuteExA(SHELLEXECUTEINFOA* info);

} // namespace win
