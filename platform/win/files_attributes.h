// File attributes. The host has no such bits, so they are derived: read-only is a file without the
// owner's write permission, hidden is a name beginning with ".", every plain file carries the archive
// bit, and nothing is a system file. Only read-only can be changed.
#pragma once

#include <string_view>
#include <sys/stat.h>

#include "platform/win/types.h"

namespace win {

inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
inline constexpr DWORD FILE_ATTRIBUTE_HIDDEN = 0x02;
inline constexpr DWORD FILE_ATTRIBUTE_SYSTEM = 0x04;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;

// The attributes of a host entry with that name and status.
DWORD HostEntryAttributes(std::string_view name, const struct stat& st);

DWORD GetFileAttributesA(LPCSTR fileName);

// Sets or clears read-only on a file (the owner's write permission); the other bits are ignored, and
// folders keep their permissions.
BOOL SetFileAttributesA(LPCSTR fileName, DWORD attributes);

} // namespace win
