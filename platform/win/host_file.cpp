/*
 * Wraps the POSIX calls for descriptors, whole reads and writes, file locks and file replacement,
 * and reports failures through errno or a saved copy of it. The read, write and lock loops try
 * again after EINTR. FileLock combines Open with LockExclusive and gives the lock up when its Fd
 * closes, while ReplaceFile builds on Open and WriteAll and takes no lock itself.
 */
#include "platform/win/host_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win::host {

namespace fs = std::filesystem;

Fd& Fd::operator=(Fd&& other) noexcept {
    if (this != &other) {
        Reset();
        // Leaves other at -1, so the two holders do not both close the descriptor.
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

void Fd::Reset() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

Fd Open(const fs::path& path, int flags, mode_t mode) {
    return Fd(::open(path.c_str(), flags | O_CLOEXEC, mode));
}

bool ReadAll(int fd, std::string& out, std::size_t limit) {
    char chunk[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        // Subtracting avoids the overflow that out.size() + n could meet near the largest limit.
        // With limit 100 and 90 bytes held, a chunk of 20 fails and out keeps its 90.
        if (std::size_t(n) > limit - out.size()) {
            errno = EFBIG;
            return false;
        }
        out.append(chunk, std::size_t(n));
    }
}

bool WriteAll(int fd, std::string_view bytes) {
    bool socket = true; // until the descriptor says otherwise: send is what keeps SIGPIPE away
    while (!bytes.empty()) {
        ssize_t n = socket ? ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) : -1;
        // A descriptor that is no socket answers ENOTSOCK once; write then takes over for this
        // pass and the rest.
        if (n < 0 && socket && errno == ENOTSOCK)
            socket = false;
        if (!socket)
            n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}

bool LockExclusive(int fd) {
    while (::flock(fd, LOCK_EX) != 0)
        if (errno != EINTR)
            return false;
    return true;
}

void Unlock(int fd) {
    ::flock(fd, LOCK_UN);
}

FileLock::FileLock(const fs::path& lockFile, mode_t mode) : fd_(Open(lockFile, O_RDWR | O_CREAT, mode)) {
    if (!fd_ || !LockExclusive(fd_.get())) {
        // Saved before Reset, because close may change errno.
        error_ = errno;
        fd_.Reset();
    }
}

Replaced ReplaceFile(const fs::path& file, std::string_view bytes, Sync sync) {
    // Staying in the same folder keeps both names on one file system, which rename needs. "hive"
    // becomes ".hive.tmp".
    fs::path temp = file.parent_path() / ("." + file.filename().string() + ".tmp");
    Replaced result;
    auto fail = [&](bool writing) {
        result.error = errno;
        result.writing = writing;
        result.file.Reset();
        ::unlink(temp.c_str());
        return std::move(result);
    };
    ::unlink(temp.c_str()); // what a killed writer left
    result.file = Open(temp, O_WRONLY | O_CREAT | O_EXCL, 0666);
    if (!result.file)
        return fail(false);
    struct stat old {};
    // The umask trims the mode given to open but not the one given to fchmod.
    if (::stat(file.c_str(), &old) == 0 && ::fchmod(result.file.get(), old.st_mode & 07777) != 0)
        return fail(false);
    bool durable = sync == Sync::Durable;
    // The sync must precede the rename, or a power cut could leave the final name on incomplete
    // bytes.
    if (!WriteAll(result.file.get(), bytes) || (durable && ::fsync(result.file.get()) != 0))
        return fail(true);
    if (::rename(temp.c_str(), file.c_str()) != 0)
        return fail(false);
    // The rename itself is durable only once the folder is synced.
    if (Fd dir = durable ? Open(file.parent_path(), O_RDONLY | O_DIRECTORY) : Fd())
        ::fsync(dir.get());
    return result;
}

} // namespace win::host
