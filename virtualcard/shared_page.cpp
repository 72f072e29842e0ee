#include "virtualcard/shared_page.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/win/host_file.h"
#include "platform/win/machine.h"

namespace virtualcard {

namespace fs = std::filesystem;

namespace {

// Written last when the page is set up; a page of an older layout has another and is set up again.
constexpr std::uint64_t kMagic = 0x5A4F5256'43415203;

} // namespace

std::shared_ptr<SharedPage> SharedPage::Open(const fs::path& machineRoot) {
    fs::path run = win::RunDir(machineRoot);
    std::error_code ec;
    if (fs::create_directories(run, ec))
        fs::permissions(run, fs::perms::owner_all, ec);
    win::host::Fd opened = win::host::Open(run / "zorv7.card", O_RDWR | O_CREAT, 0600);
    if (!opened)
        return nullptr;
    int fd = opened.get();
    Layout* layout = nullptr;
    // The first process here sets the page up; the file lock keeps the others out meanwhile.
    if (win::host::LockExclusive(fd) && ::ftruncate(fd, sizeof(Layout)) == 0) {
        void* map = ::mmap(nullptr, sizeof(Layout), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
        if (map != MAP_FAILED)
            layout = static_cast<Layout*>(map);
    }
    if (layout && layout->magic != kMagic) {
        pthread_mutexattr_t attr;
        pthread_mutexattr_init(&attr);
        pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
        pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
        pthread_mutex_init(&layout->mutex, &attr);
        pthread_mutexattr_destroy(&attr);
        layout->traceSeq = 0;
        layout->traceGeneration = 0;
        layout->traceBytes = 0;
        layout->tracePendingBytes = 0;
        layout->traceLastWriteNs = 0;
        layout->stateGeneration = 0;
        std::atomic_ref(layout->magic).store(kMagic, std::memory_order_release);
    }
    // The mapping keeps the open file alive, and with it the lock: unlock explicitly.
    win::host::Unlock(fd);
    return layout ? std::shared_ptr<SharedPage>(new SharedPage(layout)) : nullptr;
}

SharedPage::~SharedPage() {
    ::munmap(layout_, sizeof(Layout));
}

bool SharedPage::Lock() {
    int rc = pthread_mutex_lock(&layout_->mutex);
    if (rc == EOWNERDEAD) // its holder died; what it guards is single stores, so it is sound
        rc = pthread_mutex_consistent(&layout_->mutex);
    return rc == 0;
}

void SharedPage::Unlock() {
    pthread_mutex_unlock(&layout_->mutex);
}

std::uint64_t& SharedPage::TraceSeq() {
    return layout_->traceSeq;
}

std::uint64_t& SharedPage::TraceGeneration() {
    return layout_->traceGeneration;
}

std::uint64_t& SharedPage::TraceBytes() {
    return layout_->traceBytes;
}

std::span<char> SharedPage::TracePendingRoom() {
    return layout_->tracePending;
}

std::uint64_t& SharedPage::TracePendingBytes() {
    return layout_->tracePendingBytes;
}

std::int64_t& SharedPage::TraceLastWriteNs() {
    return layout_->traceLastWriteNs;
}

std::uint64_t SharedPage::StateGeneration() const {
    return std::atomic_ref(layout_->stateGeneration).load(std::memory_order_acquire);
}

void SharedPage::RaiseStateGeneration() {
    std::atomic_ref(layout_->stateGeneration).fetch_add(1, std::memory_order_acq_rel);
}

} // namespace virtualcard
