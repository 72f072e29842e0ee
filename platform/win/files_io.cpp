/*
 * Implements Windows file handles on host descriptors. CreateFileA translates the path, opens the
 * file, checks it and registers an OpenFile as a kernel object; the other calls look that object
 * up again from the handle. Reads and writes share the descriptor's file position, so consecutive
 * calls continue where the last one stopped. ReadWholeFile is built on these same calls.
 */
#include "platform/win/files_io.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "platform/win/errors.h"
#include "platform/win/file_in_use.h"
#include "platform/win/files_host.h"
#include "platform/win/paths.h"
#include "platform/win/process_handles.h"

namespace win {

namespace {

// Owns the descriptor. Closing it in the destructor also drops the in-use lock, and a transfer
// holds a shared_ptr, so the descriptor stays open until the transfer is done.
class OpenFile : public KernelObject {
public:
    OpenFile(int fd, bool canRead, bool canWrite) : fd(fd), canRead(canRead), canWrite(canWrite) {}
    ~OpenFile() override { ::close(fd); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    const int fd;
    // The rights the caller asked for are kept apart from the host mode, which can allow more:
    // CREATE_ALWAYS without GENERIC_WRITE still opens the file writable in order to truncate it.
    const bool canRead;
    const bool canWrite;
};

HANDLE Fail(DWORD error) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
}

// The opened file when the call may go on: a handle of this kind, a buffer, no overlapped operation.
std::shared_ptr<OpenFile> FileForTransfer(HANDLE file, LPCVOID buffer, DWORD count, LPVOID overlapped) {
    auto open = KernelObjectOf<OpenFile>(file);
    if (!open)
        return nullptr;
    if (overlapped) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (!buffer && count > 0) {
        SetLastError(ERROR_NOACCESS);
        return nullptr;
    }
    return open;
}

} // namespace

HANDLE CreateFileA(LPCSTR fileName, DWORD desiredAccess, DWORD shareMode, SECURITY_ATTRIBUTES*,
                   DWORD creationDisposition, DWORD, HANDLE) {
    if (!fileName)
        return Fail(ERROR_INVALID_PARAMETER);
    int create = 0;
    // Any other disposition is refused before the disk is touched.
    switch (creationDisposition) {
    case CREATE_NEW:
        create = O_CREAT | O_EXCL;
        break;
    case CREATE_ALWAYS:
        create = O_CREAT | O_TRUNC;
        break;
    case OPEN_EXISTING:
        break;
    case OPEN_ALWAYS:
        create = O_CREAT;
        break;
    default:
        return Fail(ERROR_INVALID_PARAMETER);
    }
    auto host = HostPath(fileName);
    if (!host)
        return INVALID_HANDLE_VALUE;

    bool canRead = desiredAccess & GENERIC_READ;
    bool canWrite = desiredAccess & GENERIC_WRITE;
    // Truncating counts as writing even without GENERIC_WRITE, so CREATE_ALWAYS is refused on a
    // read-only file instead of emptying it.
    bool writes = canWrite || (create & O_TRUNC);
    struct stat st {};
    // Taken before the open, which may create the file; the last error set at the end depends on
    // it.
    bool existed = ::lstat(host->c_str(), &st) == 0;
    if (existed && S_ISDIR(st.st_mode))
        return Fail(ERROR_ACCESS_DENIED);
    // Checked here because the host ignores permissions for root.
    if (existed && writes && !(st.st_mode & S_IWUSR))
        return Fail(creationDisposition == CREATE_NEW ? ERROR_FILE_EXISTS : ERROR_ACCESS_DENIED);

    // Non-blocking only so that opening a pipe cannot hang; such files are refused below.
    int mode = writes ? (canRead || !canWrite ? O_RDWR : O_WRONLY) : O_RDONLY;
    // GENERIC_WRITE alone opens write-only; truncation without it opens read-write. O_NOFOLLOW
    // makes a link fail, which HostError reports as access denied.
    int fd = ::open(host->c_str(), mode | create | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0)
        return Fail(HostError(errno, *host));
    // From here on the object owns the descriptor, so the failure returns below close it without
    // further code.
    auto open = std::make_shared<OpenFile>(fd, canRead, canWrite);
    // Asks the descriptor rather than the path, so the check applies to what was really opened.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return Fail(ERROR_ACCESS_DENIED); // a folder, or a pipe or device that has no place on drive C:
    // Shared locks coexist, so other users of the file do not make this fail; a deletion's
    // exclusive lock does. With FILE_SHARE_DELETE no lock is taken and the file stays deletable.
    if (!(shareMode & FILE_SHARE_DELETE) && !LockInUse(fd))
        return Fail(ERROR_SHARING_VIOLATION);
    HANDLE handle = AddKernelObject(std::move(open));
    bool reported = creationDisposition == CREATE_ALWAYS || creationDisposition == OPEN_ALWAYS;
    // Set last, so that nothing earlier overwrites it. OPEN_ALWAYS on an existing file returns a
    // valid handle with code 183, OPEN_EXISTING one with 0.
    SetLastError(existed && reported ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD toRead, DWORD* read, LPVOID overlapped) {
    auto open = FileForTransfer(file, buffer, toRead, overlapped);
    if (!open)
        return FALSE;
    if (!open->canRead) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    DWORD done = 0;
    // The host may deliver fewer bytes than asked, so this repeats until the count is reached or
    // the file ends. A signal that interrupts the call before any data arrives only causes a
    // retry.
    while (done < toRead) {
        ssize_t n = ::read(open->fd, static_cast<char*>(buffer) + done, toRead - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            SetLastError(ERROR_READ_FAULT);
            return FALSE;
        }
        if (n == 0)
            break; // end of file: success with fewer bytes
        done += DWORD(n);
    }
    if (read)
        *read = done;
    return TRUE;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, DWORD* written, LPVOID overlapped) {
    auto open = FileForTransfer(file, buffer, toWrite, overlapped);
    if (!open)
        return FALSE;
    if (!open->canWrite) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    DWORD done = 0;
    while (done < toWrite) {
        ssize_t n = ::write(open->fd, static_cast<const char*>(buffer) + done, toWrite - done);
        if (n < 0 && errno == EINTR)
            continue;
        // A failed write still reports the bytes that went out before it, as they are already in
        // the file.
        if (n <= 0) {
            SetLastError(WriteError(errno));
            if (written)
                *written = done;
            return FALSE;
        }
        // If 4 of 10 bytes were taken, the next round writes the other 6 from offset 4.
        done += DWORD(n);
    }
    if (written)
        *written = done;
    return TRUE;
}

DWORD GetFileSize(HANDLE file, DWORD* sizeHigh) {
    auto open = KernelObjectOf<OpenFile>(file);
    struct stat st {};
    if (!open)
        return INVALID_FILE_SIZE;
    if (::fstat(open->fd, &st) != 0) {
        SetLastError(ERROR_ACCESS_DENIED);
        return INVALID_FILE_SIZE;
    }
    // A size of 5 GiB, 0x140000000, is split into high part 1 and low part 0x40000000. Without
    // sizeHigh the caller gets the low part only.
    auto size = static_cast<std::uint64_t>(st.st_size);
    if (sizeHigh)
        *sizeHigh = DWORD(size >> 32);
    SetLastError(ERROR_SUCCESS); // tells a size of 0xFFFFFFFF from a failure
    return DWORD(size);
}

std::optional<std::string> ReadWholeFile(std::string_view dosPath) {
    // Sharing deletion means no in-use lock is taken, so reading a file this way does not block
    // its deletion.
    HANDLE file = CreateFileA(std::string(dosPath).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::string bytes;
    char chunk[65536];
    DWORD got = 0;
    BOOL ok;
    // The loop ends with ok true and got 0 at the end of the file, or with ok false on an error.
    // An empty file therefore gives an empty string, while a failed read discards the bytes
    // collected so far.
    while ((ok = ReadFile(file, chunk, sizeof chunk, &got, nullptr)) && got > 0)
        bytes.append(chunk, got);
    CloseHandle(file);
    return ok ? std::optional(std::move(bytes)) : std::nullopt;
}

} // namespace win
