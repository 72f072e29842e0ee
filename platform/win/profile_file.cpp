#include "platform/win/profile_file.h"

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/win/errors.h"
#include "platform/win/files_host.h"
#include "platform/win/machine.h"

namespace win::ini {

namespace fs = std::filesystem;

namespace {

BOOL Fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now, reporting whether close succeeded (it can report a failed write).
    bool Close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// The whole content of a regular file, or the errno that prevented reading it.
struct ReadResult {
    std::string bytes;
    int error = 0;
};

ReadResult ReadAll(const fs::path& file) {
    Fd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        return {{}, errno};
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return {{}, errno};
    if (!S_ISREG(st.st_mode))
        return {{}, EISDIR};
    ReadResult result;
    char chunk[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {{}, errno};
        if (n == 0)
            return result;
        result.bytes.append(chunk, std::size_t(n));
    }
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

// Writes a temporary file beside the target and renames it over the target; the error or ERROR_SUCCESS.
DWORD Replace(const fs::path& file, const std::string& bytes, mode_t mode) {
    std::string temp = (file.parent_path() / ("." + file.filename().string() + ".XXXXXX")).string();
    Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0)
        return HostError(errno, file);
    DWORD error = ERROR_SUCCESS;
    if (!WriteAll(fd.get(), bytes) || ::fchmod(fd.get(), mode) != 0 || ::fsync(fd.get()) != 0 || !fd.Close())
        error = WriteError(errno);
    else if (::rename(temp.c_str(), file.c_str()) != 0)
        error = HostError(errno, file);
    if (error != ERROR_SUCCESS) {
        ::unlink(temp.c_str());
        return error;
    }
    // The rename itself is durable only once the folder is synced.
    Fd dir(::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0)
        ::fsync(dir.get());
    return ERROR_SUCCESS;
}

} // namespace

Document Load(const fs::path& file) {
    return Document::Parse(ReadAll(file).bytes);
}

BOOL Update(const fs::path& file, const std::function<bool(Document&)>& edit) {
    fs::path lockFile = EnsureRunDir() / "profiles.lock";
    Fd lock(::open(lockFile.c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600));
    if (lock.get() < 0)
        return Fail(HostError(errno, lockFile));
    while (::flock(lock.get(), LOCK_EX) != 0)
        if (errno != EINTR)
            return Fail(HostError(errno, lockFile));

    // What would make the write fail is only reported once the edit turns out to change something.
    DWORD refusal = ERROR_SUCCESS;
    mode_t mode = 0644;
    std::string bytes;
    struct stat st {};
    bool exists = ::stat(file.c_str(), &st) == 0;
    if (!exists && errno != ENOENT)
        refusal = HostError(errno, file);
    if (exists && (!S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR)))
        refusal = ERROR_ACCESS_DENIED;
    if (exists && S_ISREG(st.st_mode)) {
        mode = st.st_mode & 07777;
        ReadResult read = ReadAll(file);
        if (read.error)
            return Fail(HostError(read.error, file)); // never replace what could not be read
        bytes = std::move(read.bytes);
    }

    Document doc = Document::Parse(bytes);
    if (!edit(doc))
        return TRUE;
    if (refusal == ERROR_SUCCESS && !doc.Editable())
        refusal = ERROR_BAD_FORMAT;
    if (refusal != ERROR_SUCCESS)
        return Fail(refusal);
    if (DWORD error = Replace(file, doc.Serialize(), mode))
        return Fail(error);
    return TRUE;
}

} // namespace win::ini
