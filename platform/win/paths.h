// DOS paths on drive C:, mapped to the machine folder.
//
// Programs see "C:\WINDOWS\SYSTEM\Zorv7.DRV"; the host file is <machine>/drive_c/WINDOWS/SYSTEM/zorv7.drv
// or however the existing entries are spelled: names are case-insensitive and case-preserving. A path
// never leaves drive_c: ".." stops at the root, other drives and network paths do not exist, and
// symbolic links inside the machine are not followed.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win/types.h"

namespace win {

inline constexpr UINT MAX_PATH = 260;
inline constexpr const char* kWindowsDirectory = "C:\\WINDOWS";
inline constexpr const char* kSystemDirectory = "C:\\WINDOWS\\SYSTEM";

// "C:\DIR\NAME" for a path given absolute ("C:\x", "\x") or relative to the current directory
// (C:\WINDOWS). Separators may be "\" or "/"; "." and ".." are resolved; trailing dots and blanks of a
// name are dropped, as Windows does. On failure sets the last error (ERROR_PATH_NOT_FOUND for other
// drives and network paths, ERROR_INVALID_NAME for forbidden characters or wildcards unless allowed,
// ERROR_FILENAME_EXCED_RANGE past MAX_PATH) and returns nothing.
std::optional<std::string> FullDosPath(std::string_view path, bool allowWildcards = false);

// The host path for a DOS path. Existing components are matched case-insensitively; the rest keep
// the spelling given. Fails as FullDosPath does, and with ERROR_ACCESS_DENIED on a symbolic link.
std::optional<std::filesystem::path> HostPath(std::string_view path, bool allowWildcards = false);

// The entry of a host folder whose name equals name without regard to ASCII case (an exact match
// first), or nothing.
std::optional<std::string> FindEntryNoCase(const std::filesystem::path& dir, std::string_view name);

bool EqualNoCase(std::string_view a, std::string_view b);
std::string ToUpperAscii(std::string_view s);
std::string ToLowerAscii(std::string_view s);

// Windows wildcard matching of one file name, without regard to case: "*" any run of characters,
// "?" one character (or none at the end of the name or before its dot), "*.*" everything, a pattern
// ending in "." only names without an extension.
bool WildcardMatch(std::string_view pattern, std::string_view name);

UINT GetWindowsDirectoryA(LPSTR buffer, UINT size);
UINT GetSystemDirectoryA(LPSTR buffer, UINT size);
UINT GetCurrentDirectoryA(UINT size, LPSTR buffer);

} // namespace win
