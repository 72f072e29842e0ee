#include "platform/win/files.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/win/errors.h"
#include "platform/win/file_in_use.h"
#include "platform/win/files_host.h"
#include "platform/win/paths.h"

namespace win {

namespace {

BOOL Fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

} // namespace

BOOL DeleteFileA(LPCSTR fileName) {
    if (!fileName)
        return Fail(ERROR_INVALID_PARAMETER);
    auto host = HostPath(fileName);
    if (!host)
        return FALSE;
    struct stat st {};
    if (::lstat(host->c_str(), &st) != 0)
        return Fail(HostError(errno, *host));
    // Checked here because the host lets root unlink anything and lets anyone unlink a read-only file.
    if (!S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR))
        return Fail(ERROR_ACCESS_DENIED);
    int fd = ::open(host->c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return Fail(HostError(errno, *host));
    // The exclusive lock is held across the unlink, so no process starts using the file in between.
    DWORD error = ERROR_SUCCESS;
    if (!LockForDeletion(fd))
        error = ERROR_SHARING_VIOLATION;
    else if (::unlink(host->c_str()) != 0)
        error = HostError(errno, *host);
    ::close(fd);
    return error == ERROR_SUCCESS ? TRUE : Fail(error);
}

BOOL CreateDirectoryA(LPCSTR pathName, SECURITY_ATTRIBUTES*) {
    if (!pathName)
        return Fail(ERROR_INVALID_PARAMETER);
    auto host = HostPath(pathName);
    if (!host)
        return FALSE;
    if (::mkdir(host->c_str(), 0777) != 0)
        return Fail(errno == EEXIST ? ERROR_ALREADY_EXISTS : HostError(errno, *host));
    return TRUE;
}

} // namespace win
