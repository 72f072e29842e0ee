/*
 * Derives Windows attributes from a host entry's mode and name, and maps the read-only bit back to
 * write permissions. Both public calls go through StatEntry, which checks the name, translates it
 * and reads the status, so they fail with the same error codes.
 */
#include "platform/win/files_attributes.h"

#include <cerrno>

#include "platform/win/errors.h"
#include "platform/win/files_host.h"
#include "platform/win/paths.h"

namespace win {

namespace {

// The host path and status of an existing entry, or nothing with the last error set.
std::optional<std::filesystem::path> StatEntry(LPCSTR fileName, struct stat& st) {
    if (!fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return std::nullopt;
    }
    auto host = HostPath(fileName);
    if (!host)
        return std::nullopt;
    // lstat describes a link itself, not the file it points to.
    if (::lstat(host->c_str(), &st) != 0) {
        SetLastError(HostError(errno, *host));
        return std::nullopt;
    }
    return host;
}

} // namespace

// A file named .a with mode 0444 gives archive, read-only and hidden: 0x20 + 0x01 + 0x02 = 0x23.
DWORD HostEntryAttributes(std::string_view name, const struct stat& st) {
    DWORD attributes = 0;
    if (S_ISDIR(st.st_mode))
        attributes |= FILE_ATTRIBUTE_DIRECTORY;
    else
        attributes |= FILE_ATTRIBUTE_ARCHIVE | ((st.st_mode & S_IWUSR) ? 0 : FILE_ATTRIBUTE_READONLY);
    if (name.size() > 1 && name[0] == '.')
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    return attributes;
}

DWORD GetFileAttributesA(LPCSTR fileName) {
    struct stat st {};
    auto host = StatEntry(fileName, st);
    if (!host)
        return INVALID_FILE_ATTRIBUTES;
    return HostEntryAttributes(host->filename().string(), st);
}

BOOL SetFileAttributesA(LPCSTR fileName, DWORD attributes) {
    struct stat st {};
    auto host = StatEntry(fileName, st);
    if (!host)
        return FALSE;
    if (S_ISDIR(st.st_mode))
        return TRUE;
    // Setting read-only removes write permission for everyone, clearing it restores only the
    // owner's: 0664 becomes 0444, then 0644.
    mode_t mode = (attributes & FILE_ATTRIBUTE_READONLY) ? st.st_mode & ~(S_IWUSR | S_IWGRP | S_IWOTH)
                                                         : st.st_mode | S_IWUSR;
    // st_mode also holds the file type, which the mask removes before the mode goes to chmod.
    if (::chmod(host->c_str(), mode & 07777) != 0) {
        SetLastError(HostError(errno, *host));
        return FALSE;
    }
    return TRUE;
}

} // namespace win
