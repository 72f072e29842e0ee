// Files of the host that several processes share: a descriptor holder, whole reads and writes, an
// exclusive lock that waits, and replacing a file so that a power cut or a writer killed at any point
// leaves the old file or the new one, never a torn or empty one.
#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <utility>

namespace win::host {

// An open descriptor, closed with its holder.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() { Reset(); }
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept;

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes now.
    void Reset();

private:
    int fd_ = -1;
};

// open(2) with O_CLOEXEC added; an empty holder with errno set when it fails.
Fd Open(const std::filesystem::path& path, int flags, mode_t mode = 0);

// Appends everything up to the end of fd to out; false with errno set on a failure or when out would
// grow past limit (EFBIG).
bool ReadAll(int fd, std::string& out, std::size_t limit = std::numeric_limits<std::size_t>::max());

// Writes all of bytes to a file, pipe or socket, going on after interruptions and short writes; false
// with errno set. A peer that has gone is an error (EPIPE), not a signal.
bool WriteAll(int fd, std::string_view bytes);

// Takes an exclusive flock on fd, waiting for it; false with errno set.
bool LockExclusive(int fd);
// Drops the flock early: needed where a mapping keeps the file open past its descriptor.
void Unlock(int fd);

// An exclusive lock on a lock file (made with mode when missing), held while the object lives and
// dropped by the system when its holder dies.
class FileLock {
public:
    FileLock() = default;
    FileLock(const std::filesystem::path& lockFile, mode_t mode);

    explicit operator bool() const { return bool(fd_); }
    // The errno that kept the lock from being taken.
    int error() const { return error_; }

private:
    Fd fd_;
    int error_ = 0;
};

// What ReplaceFile did.
struct Replaced {
    Fd file;              // the new file in place (open for writing), or empty when it failed
    int error = 0;        // the errno of the step that failed
    bool writing = false; // that step was writing or syncing the bytes, not making or renaming the file
    explicit operator bool() const { return bool(file); }
};

// Durable: the new bytes survive a power loss once ReplaceFile returns. AtomicOnly: readers and killed
// writers see the old or the new file whole, but a power loss may bring the old one back; no disk
// flush is waited for.
enum class Sync { Durable, AtomicOnly };

// Replaces file with bytes: writes them to a temporary file beside it (with the old file's permissions,
// a new file's by default), syncs it, renames it over file and syncs the folder (the syncs only when
// Durable). The caller holds the file's lock: the temporary file has one name per file, so a killed
// writer leaves at most one behind, for the next writer to reuse. On failure the file is unchanged and
// the temporary file gone.
Replaced ReplaceFile(const std::filesystem::path& file, std::string_view bytes, Sync sync = Sync::Durable);

} // namespace win::host
