/*
 * Keeps a parsed tree for each hive file and carries changes back to disk. Refresh parses the file
 * again only when stat shows that it is not the one held open. Change locks, refreshes, runs the
 * callback and then writes, or inside a batch marks the hive dirty and leaves writing and
 * unlocking to EndBatch. The hives and the batch state belong to the whole process, so callers
 * hold RegistryMutex.
 */
#include "platform/win/registry_hive.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <vector>

#include "platform/win/errors.h"
#include "platform/win/regedit4.h"

namespace win::reg {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMaxHiveBytes = std::size_t(64) << 20;

struct Batch {
    bool open = false;
    std::vector<Hive*> hives; // locked by the batch
};

Batch& TheBatch() {
    static Batch batch;
    return batch;
}

LONG ErrorFromErrno(int e) {
    switch (e) {
    case EACCES:
    case EPERM:
    case EROFS:
        return ERROR_ACCESS_DENIED;
    case ENOENT:
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    default:
        return ERROR_CANTWRITE;
    }
}

// A file replaced by rename differs in its inode; one edited in place shows in its size or
// modification time.
bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// A file that cannot be read is tried again on each call, so without the set the same message
// would be printed every time.
void ReportOnce(const std::string& problem) {
    static std::set<std::string> reported;
    if (reported.insert(problem).second)
        std::fprintf(stderr,
                     "registry: %s (the hive is read as far as it is sound and is not written: mend the file "
                     "or put back a copy of it)\n",
                     problem.c_str());
}

} // namespace

Hive::Hive(fs::path file, std::string rootName) : file_(std::move(file)), rootName_(std::move(rootName)) {}

const Key& Hive::Read() {
    Refresh();
    return tree_;
}

const std::optional<std::string>& Hive::Problem() {
    Refresh();
    return problem_;
}

void Hive::Refresh() {
    if (dirty_)
        return; // the batch holds the lock, so the file is as it was read
    struct stat now {};
    bool present = ::stat(file_.c_str(), &now) == 0;
    // The tree is current in two cases: the file is there and is the one held, or it is missing
    // now and was missing at the last read. Any other stat error leads to a new attempt.
    if (fresh_ && (present ? heldFd_ && SameFile(now, stamp_) : !heldFd_ && errno == ENOENT))
        return;

    host::Fd fd = host::Open(file_, O_RDONLY);
    std::string text;
    struct stat opened {};
    std::string failure;
    // A missing file is no failure: text stays empty and is parsed as such.
    if (!fd && errno != ENOENT)
        failure = std::strerror(errno);
    else if (fd && (::fstat(fd.get(), &opened) != 0 || !host::ReadAll(fd.get(), text, kMaxHiveBytes)))
        failure = std::strerror(errno);

    heldFd_ = std::move(fd);
    // Taken from the opened file, not from the stat above, since the file may have been replaced
    // between the two.
    stamp_ = opened;
    problem_.reset();
    tree_ = Key();
    if (!failure.empty()) {
        problem_ = file_.string() + ": cannot be read: " + failure;
    } else {
        regedit4::Hive hive = regedit4::ParseHive(text, rootName_);
        tree_ = std::move(hive.root);
        if (hive.problem)
            problem_ =
                file_.string() + ":" + std::to_string(hive.problem->line) + ": " + hive.problem->message;
    }
    // After a failed read the next call tries again; a file that was read but has a problem in its
    // text is not parsed again until it changes.
    fresh_ = failure.empty();
    if (problem_)
        ReportOnce(*problem_);
}

LONG Hive::Change(const std::function<LONG(Key& root, bool& changed)>& change) {
    bool batch = TheBatch().open;
    // In a batch only the first change to a hive locks it, so the hive is listed once.
    if (!lock_) {
        if (LONG error = Lock())
            return error;
        if (batch)
            TheBatch().hives.push_back(this);
    }
    // Must follow the lock: a change made by another process before it was taken would otherwise
    // be overwritten by an older tree.
    Refresh();
    LONG result = problem_ ? LONG(ERROR_REGISTRY_CORRUPT) : LONG(ERROR_SUCCESS);
    bool changed = false;
    if (result == ERROR_SUCCESS)
        result = change(tree_, changed);
    if (result == ERROR_SUCCESS && changed) {
        if (batch)
            dirty_ = true;
        else
            result = Write();
    }
    if (!batch)
        Unlock();
    return result;
}

LONG Hive::Lock() {
    // system.reg is locked through system.lock. A lock on the hive file itself would stay with the
    // old file once a rename replaces it.
    fs::path lockFile = file_;
    lockFile.replace_extension(".lock");
    lock_ = host::FileLock(lockFile, 0666);
    return lock_ ? LONG(ERROR_SUCCESS) : ErrorFromErrno(lock_.error());
}

void Hive::Unlock() {
    lock_ = host::FileLock();
}

LONG Hive::Write() {
    host::Replaced replaced = host::ReplaceFile(file_, regedit4::Format(tree_, rootName_, false));
    if (!replaced) {
        fresh_ = false; // the tree holds a change the file does not
        return ErrorFromErrno(replaced.error);
    }
    ::fstat(replaced.file.get(), &stamp_);
    // Holding the file just written, with its stamp, spares the next Refresh from parsing it.
    heldFd_ = std::move(replaced.file);
    fresh_ = true;
    return ERROR_SUCCESS;
}

Hive& HiveAt(const fs::path& file, const std::string& rootName) {
    static std::map<std::string, std::unique_ptr<Hive>> hives;
    std::unique_ptr<Hive>& hive = hives[file.string()];
    if (!hive)
        hive = std::make_unique<Hive>(file, rootName);
    return *hive;
}

std::recursive_mutex& RegistryMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

bool BatchOpen() {
    return TheBatch().open;
}

void BeginBatch() {
    TheBatch().open = true;
}

LONG EndBatch(bool commit) {
    Batch& batch = TheBatch();
    LONG result = ERROR_SUCCESS;
    for (Hive* hive : batch.hives) {
        if (hive->dirty_) {
            // Cleared in either case, because Refresh does nothing while it is set. For dropped
            // changes fresh_ is cleared as well, so the next call reads the file again.
            hive->dirty_ = false;
            LONG written = ERROR_SUCCESS;
            if (commit)
                written = hive->Write();
            else
                hive->fresh_ = false;
            // Keeps the first failure, while the remaining hives are still written and unlocked.
            if (result == ERROR_SUCCESS)
                result = written;
        }
        hive->Unlock();
    }
    batch = Batch();
    return result;
}

} // namespace win::reg
