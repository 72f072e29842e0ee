#include "platform/win/registry_hive.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <set>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

#include "platform/win/errors.h"
#include "platform/win/regedit4.h"

namespace win::reg {

namespace fs = std::filesystem;

namespace {

constexpr off_t kMaxHiveBytes = off_t(64) << 20;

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

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

bool ReadAll(int fd, std::string& out) {
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            return true;
        if (n < 0 && errno != EINTR)
            return false;
        if (n > 0)
            out.append(buffer, size_t(n));
        if (out.size() > size_t(kMaxHiveBytes)) {
            errno = EFBIG;
            return false;
        }
    }
}

bool WriteAll(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno != EINTR)
            return false;
        if (n > 0)
            data.remove_prefix(size_t(n));
    }
    return true;
}

void ReportOnce(const std::string& problem) {
    static std::set<std::string> reported;
    if (reported.insert(problem).second)
        std::fprintf(stderr, "registry: %s (the hive is read as far as it is sound and is not written)\n",
                     problem.c_str());
}

} // namespace

Hive::Hive(fs::path file, std::string rootName) : file_(std::move(file)), rootName_(std::move(rootName)) {}

Hive::~Hive() {
    if (heldFd_ >= 0)
        ::close(heldFd_);
    if (lockFd_ >= 0)
        ::close(lockFd_);
}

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
    if (fresh_ && (present ? heldFd_ >= 0 && SameFile(now, stamp_) : heldFd_ < 0 && errno == ENOENT))
        return;

    int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
    std::string text;
    struct stat opened {};
    std::string failure;
    if (fd < 0 && errno != ENOENT)
        failure = std::strerror(errno);
    else if (fd >= 0 && (::fstat(fd, &opened) != 0 || !ReadAll(fd, text)))
        failure = std::strerror(errno);

    if (heldFd_ >= 0)
        ::close(heldFd_);
    heldFd_ = fd;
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
    fresh_ = failure.empty();
    if (problem_)
        ReportOnce(*problem_);
}

LONG Hive::Change(const std::function<LONG(Key& root, bool& changed)>& change) {
    bool batch = TheBatch().open;
    if (lockFd_ < 0) {
        if (LONG error = Lock())
            return error;
        if (batch)
            TheBatch().hives.push_back(this);
    }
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
    fs::path lockFile = file_;
    lockFile.replace_extension(".lock");
    int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0)
        return ErrorFromErrno(errno);
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            int e = errno;
            ::close(fd);
            return ErrorFromErrno(e);
        }
    }
    lockFd_ = fd;
    return ERROR_SUCCESS;
}

void Hive::Unlock() {
    ::close(lockFd_);
    lockFd_ = -1;
}

LONG Hive::Write() {
    std::string text = regedit4::Format(tree_, rootName_, false);
    fs::path temp = file_;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0 || !WriteAll(fd, text) || ::fsync(fd) != 0 || ::rename(temp.c_str(), file_.c_str()) != 0) {
        int e = errno;
        if (fd >= 0)
            ::close(fd);
        fresh_ = false; // the tree holds a change the file does not
        return ErrorFromErrno(e);
    }
    // The new file is in place; syncing the folder makes the rename itself durable.
    if (int dir = ::open(file_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    ::fstat(fd, &stamp_);
    if (heldFd_ >= 0)
        ::close(heldFd_);
    heldFd_ = fd;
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
            hive->dirty_ = false;
            LONG written = ERROR_SUCCESS;
            if (commit)
                written = hive->Write();
            else
                hive->fresh_ = false;
            if (result == ERROR_SUCCESS)
                result = written;
        }
        hive->Unlock();
    }
    batch = Batch();
    return result;
}

} // namespace win::reg
