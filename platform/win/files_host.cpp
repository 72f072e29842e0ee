/*
 * Translates errno values into Windows error codes. Only ENOENT needs another look at the disk, to
 * tell a missing file from a missing folder.
 */
#include "platform/win/files_host.h"

#include <cerrno>
#include <sys/stat.h>

#include "platform/win/errors.h"

namespace win {

DWORD MissingPathError(const std::filesystem::path& host) {
    struct stat st {};
    // For a/b/c.txt the answer depends on a/b alone: a real folder there means the file is
    // missing, anything else, even a link to a folder, means the path is.
    bool folderExists = ::lstat(host.parent_path().c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    return folderExists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

DWORD HostError(int err, const std::filesystem::path& host) {
    switch (err) {
    case ENOENT:
        return MissingPathError(host);
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EEXIST:
        return ERROR_FILE_EXISTS;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case ENOSPC:
    case EDQUOT:
        return ERROR_DISK_FULL;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    // This is what a refused non-blocking flock reports.
    case EWOULDBLOCK:
        return ERROR_SHARING_VIOLATION;
    default: // EACCES, EPERM, EROFS, EISDIR, ELOOP (a link) and the rest
        return ERROR_ACCESS_DENIED;
    }
}

DWORD WriteError(int err) {
    return err == ENOSPC || err == EDQUOT ? ERROR_DISK_FULL : ERROR_WRITE_FAULT;
}

} // namespace win
