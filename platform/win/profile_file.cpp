/*
 * Loads ini files into a Document and carries out edits as one locked cycle of read, parse, edit
 * and replace. Update holds the lock until it returns, so the text it edits is the text it
 * replaces. Host errors leave as the thread's last error, through Fail.
 */
#include "platform/win/profile_file.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>

#include "platform/win/errors.h"
#include "platform/win/files_host.h"
#include "platform/win/host_file.h"
#include "platform/win/machine.h"

namespace win::ini {

namespace fs = std::filesystem;

namespace {

BOOL Fail(DWORD error) {
    SetLastError(error);
    return FALSE;
}

// The whole content of a regular file, or the errno that prevented reading it.
struct ReadResult {
    std::string bytes;
    int error = 0;
};

ReadResult ReadAll(const fs::path& file) {
    host::Fd fd = host::Open(file, O_RDONLY);
    if (!fd)
        return {{}, errno};
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        return {{}, errno};
    // No call has failed here, so errno says nothing; EISDIR stands in for everything that is not
    // a regular file.
    if (!S_ISREG(st.st_mode))
        return {{}, EISDIR};
    ReadResult result;
    if (!host::ReadAll(fd.get(), result.bytes))
        return {{}, errno};
    return result;
}

} // namespace

Document Load(const fs::path& file) {
    return Document::Parse(ReadAll(file).bytes);
}

BOOL Update(const fs::path& file, const std::function<bool(Document&)>& edit) {
    fs::path lockFile = EnsureRunDir() / "profiles.lock";
    host::FileLock lock(lockFile, 0600);
    if (!lock)
        return Fail(HostError(lock.error(), lockFile));

    // What would make the write fail is only reported once the edit turns out to change something.
    DWORD refusal = ERROR_SUCCESS;
    std::string bytes;
    struct stat st {};
    // A missing file is no refusal: bytes stays empty, the edit starts from an empty document, and
    // the replace creates the file.
    bool exists = ::stat(file.c_str(), &st) == 0;
    if (!exists && errno != ENOENT)
        refusal = HostError(errno, file);
    if (exists && (!S_ISREG(st.st_mode) || !(st.st_mode & S_IWUSR)))
        refusal = ERROR_ACCESS_DENIED;
    if (exists && S_ISREG(st.st_mode)) {
        ReadResult read = ReadAll(file);
        if (read.error)
            return Fail(HostError(read.error, file)); // never replace what could not be read
        bytes = std::move(read.bytes);
    }

    Document doc = Document::Parse(bytes);
    // An edit that changes nothing succeeds even on a read-only file, because refusal is not
    // looked at yet.
    if (!edit(doc))
        return TRUE;
    // An earlier refusal is kept, so a read-only UTF-16 file reports access denied, not bad
    // format.
    if (refusal == ERROR_SUCCESS && !doc.Editable())
        refusal = ERROR_BAD_FORMAT;
    if (refusal != ERROR_SUCCESS)
        return Fail(refusal);
    host::Replaced replaced = host::ReplaceFile(file, doc.Serialize());
    if (!replaced)
        return Fail(replaced.writing ? WriteError(replaced.error) : HostError(replaced.error, file));
    return TRUE;
}

} // namespace win::ini
