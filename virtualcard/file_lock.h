// An exclusive lock on a lock file (flock), held while the object lives and dropped by the system when
// its holder dies.
#pragma once

#include <filesystem>

namespace virtualcard {

class FileLock {
public:
    explicit FileLock(const std::filesystem::path& lockFile);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    explicit operator bool() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace virtualcard
