/*
 * Checks that the 16-bit arena survives a process that dies inside its lock. The parent fills a
 * few blocks with a known byte, then in each round forks a child that uses the same arena, takes
 * the lock and reports over a pipe. The kill follows that report, so the lock is still held at the
 * child's death. The parent must then allocate and find its own blocks unchanged, and at the end
 * it fills the arena to measure what came back.
 */
#include "tests/win/arena_kill_harness.h"

#include <algorithm>
#include <csignal>
#include <optional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "platform/win/wow16.h"
#include "platform/win/wow16_arena.h"

namespace zorvtest {

using namespace win;

namespace {

constexpr DWORD kHeldBytes = 64;
constexpr int kHeldBlocks = 8;
constexpr BYTE kHeldFill = 0xA5;

// The child: some traffic of its own, then the lock, a half-done change, and a wait for the kill.
[[noreturn]] void Holder(unsigned seed, int ready) {
    std::mt19937 random(seed);
    for (int i = 0, n = int(random() % 20); i < n; ++i) {
        // About half of these blocks are not freed here, so they are still allocated when the
        // child dies and are what the parent later expects back.
        DWORD vp = WOWGlobalAllocLock16(GMEM_ZEROINIT, 1 + random() % 4096, nullptr);
        if (random() % 2)
            WOWGlobalUnlockFree16(vp);
    }
    wow16::Arena* arena = wow16::Arena::Current();
    static std::optional<wow16::Arena::Lock> held;
    held.emplace(arena->Acquire());
    if (!*held)
        ::_exit(1);
    // The parent passes seed + round, so rounds alternate: with seed 4, rounds 1 and 3 damage a
    // descriptor, rounds 0 and 2 do not.
    if (seed % 2) {
        // A descriptor set live before its place was written: it points past the data.
        wow16::BlockEntry& e = arena->Header().blocks[1 + random() % (wow16::kSelectorSlots - 1)];
        // A live slot may describe a block whose bytes the parent checks later, so it is left
        // alone.
        if (!e.live)
            e = {1, std::uint32_t(wow16::kDataBytes + 16 * (random() % 256)),
                 std::uint32_t(1 + random() % 4096), 1, 0};
    }
    char c = 1;
    (void)!::write(ready, &c, 1);
    for (;;)
        ::pause();
}

} // namespace

std::optional<std::string> KillArenaLockHolders(int kills, unsigned seed) {
    std::vector<DWORD> held;
    for (int i = 0; i < kHeldBlocks; ++i) {
        DWORD vp = WOWGlobalAllocLock16(GMEM_ZEROINIT, kHeldBytes, nullptr);
        auto* bytes = static_cast<BYTE*>(WOWGetVDMPointer(vp, kHeldBytes, TRUE));
        if (!bytes)
            return "could not allocate before the first kill";
        std::fill(bytes, bytes + kHeldBytes, kHeldFill);
        held.push_back(vp);
    }
    for (int round = 0; round < kills; ++round) {
        int ready[2];
        if (::pipe(ready) != 0)
            return "no pipe";
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            Holder(seed + unsigned(round), ready[1]);
        }
        ::close(ready[1]);
        char c = 0;
        // The parent's write end is closed by now, so a child that exits without the lock gives
        // end of file, a read of 0, and no hang.
        bool holding = ::read(ready[0], &c, 1) == 1;
        ::close(ready[0]);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        std::string at = "round " + std::to_string(round) + ": ";
        if (!holding)
            return at + "the child never held the lock";

        DWORD vp = WOWGlobalAllocLock16(GMEM_ZEROINIT, kHeldBytes, nullptr);
        if (!vp || !WOWGetVDMPointer(vp, kHeldBytes, TRUE))
            return at + "the next allocation failed";
        WOWGlobalUnlockFree16(vp);
        for (DWORD block : held) {
            auto* bytes = static_cast<const BYTE*>(WOWGetVDMPointer(block, kHeldBytes, TRUE));
            if (!bytes || std::count(bytes, bytes + kHeldBytes, kHeldFill) != std::ptrdiff_t(kHeldBytes))
                return at + "a block held across the kill lost its bytes";
        }
    }
    // The dead children's blocks come back: the arena has room for all of its data again.
    std::vector<DWORD> fill;
    for (DWORD vp; (vp = WOWGlobalAllocLock16(GMEM_FIXED, wow16::kMaxBlockBytes, nullptr)) != 0;)
        fill.push_back(vp);
    for (DWORD vp : fill)
        WOWGlobalUnlockFree16(vp);
    for (DWORD vp : held)
        WOWGlobalUnlockFree16(vp);
    // The held blocks were still allocated during the fill, so one block less than the quotient
    // passes: for a quotient of 16, 15 is enough and 14 is not.
    if (fill.size() + 1 < wow16::kDataBytes / wow16::kMaxBlockBytes)
        return "the dead children's blocks were not reclaimed: " + std::to_string(fill.size()) +
               " blocks of 64 KiB fit";
    return std::nullopt;
}

} // namespace zorvtest
