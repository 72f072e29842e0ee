// Files in use. A process that uses a file (a loaded driver, a file opened without FILE_SHARE_DELETE)
// holds a shared lock on its own open of it; a deletion takes an exclusive lock first, so no process of
// the machine deletes a file that any process (itself included) uses. The locks belong to the open
// files and vanish when the holder closes them or ends.
#pragma once

#include <string_view>

namespace win {

// The calling process holds the file in use until it ends, as a loaded driver holds its file. False,
// with the last error set, when the file cannot be opened or is being deleted.
bool HoldFileInUse(std::string_view dosPath);

// The lock protocol on host file descriptors: false when the other kind of lock is held.
bool LockInUse(int fd);
bool LockForDeletion(int fd);

} // namespace win
