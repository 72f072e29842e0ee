// Opening, reading and writing files through handles.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/win/files_attributes.h"
#include "platform/win/process_handles.h" // CloseHandle
#include "platform/win/types.h"

namespace win {

struct SECURITY_ATTRIBUTES; // accepted and ignored: the machine has no security

inline constexpr DWORD GENERIC_READ = 0x80000000;
inline constexpr DWORD GENERIC_WRITE = 0x40000000;

inline constexpr DWORD FILE_SHARE_READ = 0x1;
inline constexpr DWORD FILE_SHARE_WRITE = 0x2;
inline constexpr DWORD FILE_SHARE_DELETE = 0x4;

inline constexpr DWORD CREATE_NEW = 1;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD OPEN_ALWAYS = 4;

inline constexpr DWORD INVALID_FILE_SIZE = 0xFFFFFFFF;

// Opens or creates a file. Only FILE_SHARE_DELETE of the share mode has an effect: without it the file
// is in use while the handle is open, and DeleteFileA fails. CREATE_ALWAYS and OPEN_ALWAYS set
// ERROR_ALREADY_EXISTS when the file was there. Folders, read-only files opened for writing and
// files beyond drive C: fail.
HANDLE CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode, SECURITY_ATTRIBUTES* security,
                   DWORD creationDisposition, DWORD flagsAndAttributes, HANDLE templateFile);

// Overlapped operation does not exist here; overlapped must be null.
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, DWORD* read, LPVOID overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, DWORD* written, LPVOID overlapped);
DWORD GetFileSize(HANDLE file, DWORD* sizeHigh);

// The bytes of a file, or nothing with the last error set as CreateFileA or ReadFile set it.
std::optional<std::string> ReadWholeFile(std::string_view dosPath);

} // namespace win
