// The 16-bit global memory of a machine: one arena file, run/wow16.arena (mode 0600), that every
// process of the machine maps shared, so a 16:16 address means the same bytes in each of them.
//
// Layout: a header with a robust process-shared mutex and one descriptor per selector, then 4 MiB of
// block data. A block is 1 byte to 64 KiB, placed on 16-byte boundaries, and owns one selector; its
// 16:16 address is selector:0000. Selectors look like real LDT selectors of ring 3 (index << 3 | 7)
// and are handed out round-robin, so a freed address is not reused until all others were.
//
// Crash safety: a process killed while it holds the mutex leaves it to the next locker, which checks
// the descriptors and drops any that are not sound before it goes on. Each block records its
// allocating process (pid and start time); blocks whose process has ended are freed every
// kReclaimInterval allocations and whenever an allocation finds no room.
#pragma once

#include <cstdint>
#include <memory>
#include <pthread.h>

#include "platform/win/types.h"
#include "platform/win/wow16_owner.h"

namespace win::wow16 {

inline constexpr std::uint32_t kDataBytes = 4u << 20;
inline constexpr std::uint32_t kMaxBlockBytes = 0x10000;
inline constexpr std::uint32_t kGranule = 16;
inline constexpr std::uint32_t kSelectorSlots = 8192; // a descriptor table's 13-bit index; slot 0 unused
inline constexpr std::uint32_t kReclaimInterval = 64;

inline constexpr WORD SelectorOfSlot(std::uint32_t slot) {
    return WORD(slot << 3 | 7);
}

struct BlockEntry {
    std::uint32_t live;   // through std::atomic_ref: set last when allocating, cleared first when freeing
    std::uint32_t offset; // into the data area
    std::uint32_t size;   // as requested
    std::uint32_t ownerPid;
    std::uint64_t ownerStart;
};

struct ArenaHeader {
    std::uint64_t magic; // written last when the arena is set up
    std::uint32_t layout;
    std::uint32_t nextSlot; // where the round-robin search for a free selector starts
    std::uint32_t allocations;
    pthread_mutex_t mutex;
    BlockEntry blocks[kSelectorSlots];
};

class Arena {
public:
    // The arena of this process's machine (ZORV_PREFIX), mapped on first use and again when the
    // machine changes. nullptr when it cannot be opened.
    static Arena* Current();

    // Holds the arena's mutex; empty when the mutex is unusable.
    class Lock {
    public:
        Lock(Lock&& other) noexcept : mutex_(other.mutex_) { other.mutex_ = nullptr; }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        ~Lock();
        explicit operator bool() const { return mutex_ != nullptr; }

    private:
        friend class Arena;
        explicit Lock(pthread_mutex_t* mutex) : mutex_(mutex) {}
        pthread_mutex_t* mutex_;
    };
    Lock Acquire();

    // A block's selector, or 0 when there is no room. Blocks that are not zero-initialised are
    // filled with 0xCD, so that reliance on zeros shows.
    WORD Allocate(DWORD size, bool zeroInit);
    bool Free(WORD selector);
    // The live block passes to owner, or is freed at once when owner is no longer running.
    bool HandOver(WORD selector, const ProcessStamp& owner);
    // The flat address of selector:offset when size bytes from there lie within a live block.
    BYTE* Resolve(DWORD address, DWORD size);

    ArenaHeader& Header() { return *header_; }

    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    ~Arena();

private:
    Arena(ArenaHeader* header, BYTE* data) : header_(header), data_(data) {}
    static std::unique_ptr<Arena> Open();
    BlockEntry* LiveEntry(WORD selector);
    WORD TryAllocate(DWORD size, bool zeroInit);
    void Repair();
    bool ReclaimDead();

    ArenaHeader* header_;
    BYTE* data_;
};

} // namespace win::wow16
