// The registry API.
//
// HKEY_LOCAL_MACHINE lives in registry/system.reg of the machine, HKEY_CURRENT_USER in
// registry/user.reg, HKEY_CLASSES_ROOT is a view of HKEY_LOCAL_MACHINE\Software\Classes. The files are
// REGEDIT4 text (regedit4.h), shared by every process of the machine: each call sees the changes
// other processes made before it, and each change is in the file when the call returns (in a
// RegistryTransaction: when it commits).
//
// Behaviour follows Windows NT where Windows 9x differs and callers can tell:
// - RegDeleteKeyA refuses a key that has subkeys (ERROR_ACCESS_DENIED); callers delete a subtree
//   from its leaves up, as the component library's TRegistry.DeleteKey does.
// - Access masks are enforced: a key opened with KEY_READ cannot be written.
// - The default value of a key that has none is missing (ERROR_FILE_NOT_FOUND), not "".
// As on Windows 9x, keys have no class and no last-write time (reported as "" and zero), and
// REG_OPTION_VOLATILE keys are kept like any other.
//
// Names compare without regard to ASCII case. A handle to a key that was deleted (by this or another
// process) gives ERROR_KEY_DELETED; a key deleted and created again under the same name is the same
// key again. Key and value names may not hold control characters (ERROR_INVALID_PARAMETER).
//
// A hive file that does not read soundly is never overwritten: reads give what was sound, changes
// fail with ERROR_REGISTRY_CORRUPT, and RegistryHiveProblem names the file and line.
#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "platform/win/types.h"

namespace win {

struct SECURITY_ATTRIBUTES;

using REGSAM = DWORD;
using PHKEY = HKEY*;
using LPDWORD = DWORD*;
using LPBYTE = BYTE*;

inline constexpr HKEY HKEY_CLASSES_ROOT{0x80000000u};
inline constexpr HKEY HKEY_CURRENT_USER{0x80000001u};
inline constexpr HKEY HKEY_LOCAL_MACHINE{0x80000002u};

// Value types; other numbers are kept as raw bytes too.
inline constexpr DWORD REG_NONE = 0;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_EXPAND_SZ = 2;
inline constexpr DWORD REG_BINARY = 3;
inline constexpr DWORD REG_DWORD = 4;
inline constexpr DWORD REG_DWORD_LITTLE_ENDIAN = 4;
inline constexpr DWORD REG_DWORD_BIG_ENDIAN = 5;
inline constexpr DWORD REG_LINK = 6;
inline constexpr DWORD REG_MULTI_SZ = 7;

inline constexpr REGSAM KEY_QUERY_VALUE = 0x0001;
inline constexpr REGSAM KEY_SET_VALUE = 0x0002;
inline constexpr REGSAM KEY_CREATE_SUB_KEY = 0x0004;
inline constexpr REGSAM KEY_ENUMERATE_SUB_KEYS = 0x0008;
inline constexpr REGSAM KEY_NOTIFY = 0x0010;
inline constexpr REGSAM KEY_CREATE_LINK = 0x0020;
inline constexpr REGSAM KEY_READ = 0x20019;
inline constexpr REGSAM KEY_WRITE = 0x20006;
inline constexpr REGSAM KEY_EXECUTE = KEY_READ;
inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;

inline constexpr DWORD REG_OPTION_RESERVED = 0;
inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_OPTION_VOLATILE = 1;

inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

LONG RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions,
                     REGSAM samDesired, const SECURITY_ATTRIBUTES* lpSecurityAttributes, PHKEY phkResult,
                     LPDWORD lpdwDisposition);
LONG RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);
LONG RegCloseKey(HKEY hKey);
LONG RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey);
LONG RegDeleteValueA(HKEY hKey, LPCSTR lpValueName);
LONG RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                   LPSTR lpClass, LPDWORD lpcchClass, FILETIME* lpftLastWriteTime);
LONG RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                   LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);
LONG RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                      LPDWORD lpcbData);
LONG RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                    DWORD cbData);
LONG RegQueryInfoKeyA(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved, LPDWORD lpcSubKeys,
                      LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                      LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                      FILETIME* lpftLastWriteTime);

// "<file>:<line>: <what>" when the hive of key (a root or an open key) did not read soundly.
std::optional<std::string> RegistryHiveProblem(HKEY key);

// The REGEDIT4 text of a key below a predefined key, with its subtree, named as stored.
LONG RegistryExportText(HKEY root, LPCSTR lpSubKey, std::string& text);

// Batches the registry changes of this thread: each hive touched stays locked from its first change
// to the end, and is written once, by Commit. Without Commit the changes are dropped. Other threads
// of the process wait for the end; other processes see the hives as they were until Commit. Not
// nestable (std::logic_error).
class RegistryTransaction {
public:
    RegistryTransaction();
    ~RegistryTransaction();
    RegistryTransaction(const RegistryTransaction&) = delete;
    RegistryTransaction& operator=(const RegistryTransaction&) = delete;

    // Writes every hive changed; ERROR_SUCCESS or the first failure.
    LONG Commit();

private:
    std::unique_lock<std::recursive_mutex> lock_;
    bool open_ = true;
};

} // namespace win
