#include "platform/win/file_in_use.h"

#include <string>
#include <sys/file.h>

#include "platform/win/files_io.h"

namespace win {

bool HoldFileInUse(std::string_view dosPath) {
    // The handle is never closed: it is what holds the file until the process ends.
    HANDLE held = CreateFileA(std::string(dosPath).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    return held != INVALID_HANDLE_VALUE;
}

bool LockInUse(int fd) {
    return ::flock(fd, LOCK_SH | LOCK_NB) == 0;
}

bool LockForDeletion(int fd) {
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

} // namespace win
