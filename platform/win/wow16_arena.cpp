/*
 * Keeps 16-bit memory blocks in a file that the processes of a machine map shared. Current maps
 * the file and sets up its header if needed; after that, allocating, freeing, handing over and
 * resolving each take the mutex in the header and work on the descriptor table behind it. A
 * descriptor counts only while its live word is set, so that word is the switch between free and
 * used for the slot and its data alike. Space comes back through Free, or through ReclaimDead once
 * the owning process has ended.
 */
#include "platform/win/wow16_arena.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/win/host_file.h"
#include "platform/win/machine.h"
#include "platform/win/wow16_owner.h"

namespace win::wow16 {

namespace {

constexpr std::uint64_t kMagic = 0x36314D454D574F5Aull; // "ZOWMEM16"
// The header's size is part of the layout number, so a file made with another ArenaHeader size is
// set up anew instead of being misread.
constexpr std::uint32_t kLayout = 1u << 24 | std::uint32_t(sizeof(ArenaHeader));
constexpr std::size_t kDataOffset = (sizeof(ArenaHeader) + 4095) / 4096 * 4096;
constexpr std::size_t kFileBytes = kDataOffset + kDataBytes;

// Sizes 1 to 16 take 16 bytes and 17 takes 32.
constexpr std::uint32_t Rounded(std::uint32_t size) {
    return (size + kGranule - 1) / kGranule * kGranule;
}

std::atomic_ref<std::uint32_t> Live(BlockEntry& entry) {
    return std::atomic_ref<std::uint32_t>(entry.live);
}

// The slot of a selector this arena could have handed out, or 0.
std::uint32_t SlotOfSelector(WORD selector) {
    // 0x000F has the low bits 7 and gives slot 1; 0x0010 lacks them and gives 0. A 16-bit selector
    // shifted by 3 is at most 8191, so the slot lies inside the table.
    std::uint32_t slot = selector >> 3;
    return (selector & 7) == 7 && slot != 0 ? slot : 0;
}

// Runs under the file lock. The magic is stored last, so a process that dies in here leaves a
// header that the next Open sets up again.
void Initialise(ArenaHeader& header) {
    std::memset(static_cast<void*>(&header), 0, sizeof header);
    pthread_mutexattr_t attr;
    pthread_mutexattr_init(&attr);
    pthread_mutexattr_setpshared(&attr, PTHREAD_PROCESS_SHARED);
    pthread_mutexattr_setrobust(&attr, PTHREAD_MUTEX_ROBUST);
    pthread_mutex_init(&header.mutex, &attr);
    pthread_mutexattr_destroy(&attr);
    header.layout = kLayout;
    header.nextSlot = 1;
    std::atomic_ref<std::uint64_t>(header.magic).store(kMagic, std::memory_order_release);
}

} // namespace

Arena::Lock::~Lock() {
    if (mutex_)
        pthread_mutex_unlock(mutex_);
}

std::unique_ptr<Arena> Arena::Open() {
    std::filesystem::path file = EnsureRunDir() / "wow16.arena";
    host::Fd opened = host::Open(file, O_RDWR | O_CREAT, 0600);
    if (!opened)
        return nullptr;
    int fd = opened.get();
    // The flock serialises setting the arena up. It must be released explicitly: the mapping keeps
    // the open file alive past close.
    struct Unlocker {
        // Declared after opened, so it unlocks while the descriptor is still open.
        int fd;
        ~Unlocker() { host::Unlock(fd); }
    } unlocker{fd};
    ::fchmod(fd, 0600);
    if (!host::LockExclusive(fd))
        return nullptr;
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return nullptr;
    // Cutting the file to nothing first makes its bytes read as zero, so a wrong-sized file has no
    // magic and is initialised below.
    if (std::size_t(st.st_size) != kFileBytes &&
        (::ftruncate(fd, 0) != 0 || ::ftruncate(fd, kFileBytes) != 0))
        return nullptr;
    void* base = ::mmap(nullptr, kFileBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (base == MAP_FAILED)
        return nullptr;
    auto* header = static_cast<ArenaHeader*>(base);
    if (header->magic != kMagic || header->layout != kLayout)
        Initialise(*header); // new, or left by another build
    return std::unique_ptr<Arena>(new Arena(header, static_cast<BYTE*>(base) + kDataOffset));
}

Arena::~Arena() {
    ::munmap(header_, kFileBytes);
}

Arena* Arena::Current() {
    static std::mutex mutex;
    static std::unique_ptr<Arena> arena;
    static MachineRootChoice seen;
    std::lock_guard guard(mutex);
    // A failed Open is tried again at the next call. On a change of machine the old mapping goes
    // away, and with it the pointers Resolve gave out.
    if (MachineRootChanged(seen) || !arena) {
        arena.reset();
        arena = Open();
    }
    return arena.get();
}

Arena::Lock Arena::Acquire() {
    int rc = pthread_mutex_lock(&header_->mutex);
    if (rc == EOWNERDEAD) {
        Repair();
        // Without this call, the unlock would leave the mutex unusable for every process.
        pthread_mutex_consistent(&header_->mutex);
        rc = 0;
    }
    return Lock(rc == 0 ? &header_->mutex : nullptr);
}

// Run with the mutex of a process that died holding it: whatever it was doing may be half done.
void Arena::Repair() {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> placed; // offset, slot
    for (std::uint32_t slot = 0; slot < kSelectorSlots; ++slot) {
        BlockEntry& e = header_->blocks[slot];
        std::uint32_t live = Live(e).load();
        // The size is checked before it is subtracted, so the offset limit cannot wrap below zero.
        bool sound = live == 1 && slot != 0 && e.size >= 1 && e.size <= kMaxBlockBytes &&
                     e.offset % kGranule == 0 && e.offset <= kDataBytes - Rounded(e.size);
        if (sound)
            placed.emplace_back(e.offset, slot);
        else if (live != 0)
            Live(e).store(0);
    }
    std::sort(placed.begin(), placed.end());
    std::uint32_t end = 0;
    for (auto [offset, slot] : placed) {
        BlockEntry& e = header_->blocks[slot];
        // A 20-byte block at 0 ends at 32, so one at 16 is dropped and one at 32 stays.
        if (offset < end) {
            Live(e).store(0); // overlaps the block before it
            continue;
        }
        end = offset + Rounded(e.size);
    }
    if (header_->nextSlot == 0 || header_->nextSlot >= kSelectorSlots)
        header_->nextSlot = 1;
}

// The caller holds the mutex. An owner is looked up once per pass, however many blocks it has.
bool Arena::ReclaimDead() {
    std::map<std::pair<std::uint32_t, std::uint64_t>, bool> running;
    bool freed = false;
    for (std::uint32_t slot = 1; slot < kSelectorSlots; ++slot) {
        BlockEntry& e = header_->blocks[slot];
        if (!Live(e).load())
            continue;
        auto owner = std::make_pair(e.ownerPid, e.ownerStart);
        auto known = running.find(owner);
        if (known == running.end())
            known = running.emplace(owner, IsRunning({e.ownerPid, e.ownerStart})).first;
        if (!known->second) {
            Live(e).store(0, std::memory_order_release);
            freed = true;
        }
    }
    return freed;
}

WORD Arena::TryAllocate(DWORD size, bool zeroInit) {
    std::uint32_t slot = 0;
    for (std::uint32_t i = 0; i < kSelectorSlots - 1 && !slot; ++i) {
        // Runs through slots 1 to 8191 and wraps past 0: after slot 8191 the next candidate is 1.
        std::uint32_t candidate = (header_->nextSlot - 1 + i) % (kSelectorSlots - 1) + 1;
        if (!Live(header_->blocks[candidate]).load())
            slot = candidate;
    }
    if (!slot)
        return 0;

    // First fit between the live blocks.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> used; // offset, end
    for (BlockEntry& e : header_->blocks)
        if (Live(e).load())
            used.emplace_back(e.offset, e.offset + Rounded(e.size));
    std::sort(used.begin(), used.end());
    std::uint32_t need = Rounded(size), at = 0;
    for (auto [offset, end] : used) {
        // With blocks at 0 to 32 and 64 to 80, a need of 32 moves at to 32 and stops there,
        // because the gap up to 64 is just wide enough.
        if (offset >= at + need)
            break;
        at = std::max(at, end);
    }
    if (at + need > kDataBytes)
        return 0;

    // The descriptor is filled in while live is still 0, so a process that dies before the store
    // below leaves a free slot.
    BlockEntry& e = header_->blocks[slot];
    ProcessStamp owner = ThisProcess();
    e.offset = at;
    e.size = size;
    e.ownerPid = owner.pid;
    e.ownerStart = owner.startTime;
    std::memset(data_ + at, zeroInit ? 0 : 0xCD, size);
    Live(e).store(1, std::memory_order_release);
    header_->nextSlot = slot % (kSelectorSlots - 1) + 1;
    return SelectorOfSlot(slot);
}

WORD Arena::Allocate(DWORD size, bool zeroInit) {
    Lock lock = Acquire();
    if (!lock || size == 0 || size > kMaxBlockBytes)
        return 0;
    if (++header_->allocations % kReclaimInterval == 0)
        ReclaimDead();
    WORD selector = TryAllocate(size, zeroInit);
    if (!selector && ReclaimDead())
        selector = TryAllocate(size, zeroInit);
    return selector;
}

// The caller holds the mutex for as long as it uses the entry.
BlockEntry* Arena::LiveEntry(WORD selector) {
    std::uint32_t slot = SlotOfSelector(selector);
    BlockEntry* e = slot ? &header_->blocks[slot] : nullptr;
    return e && Live(*e).load() ? e : nullptr;
}

bool Arena::Free(WORD selector) {
    Lock lock = Acquire();
    BlockEntry* e = lock ? LiveEntry(selector) : nullptr;
    if (!e)
        return false;
    Live(*e).store(0, std::memory_order_release);
    return true;
}

bool Arena::HandOver(WORD selector, const ProcessStamp& owner) {
    Lock lock = Acquire();
    BlockEntry* e = lock ? LiveEntry(selector) : nullptr;
    if (!e)
        return false;
    if (!IsRunning(owner)) {
        Live(*e).store(0, std::memory_order_release);
        return true;
    }
    e->ownerPid = owner.pid;
    e->ownerStart = owner.startTime;
    return true;
}

BYTE* Arena::Resolve(DWORD address, DWORD size) {
    Lock lock = Acquire();
    BlockEntry* e = lock ? LiveEntry(HIWORD(address)) : nullptr;
    DWORD offset = LOWORD(address);
    // Subtracting avoids an overflow of offset + size: in a 100-byte block, offset 90 allows up to
    // 10 bytes.
    if (!e || offset >= e->size || size > e->size - offset)
        return nullptr;
    return data_ + e->offset + offset;
}

} // namespace win::wow16
