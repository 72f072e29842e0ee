/*
 * Tests the 16:16 memory blocks that processes of one machine share through an arena file.
 * Allocation yields an address with the selector in the high word and the offset in the low word,
 * which is then turned into a flat pointer for access. Some tests stay in this process, others run
 * a peer program or fork children that end or are killed, to check that blocks are shared,
 * reclaimed and repaired. The last test checks how a process is recognised as still running.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "platform/win/errors.h"
#include "platform/win/wow16.h"
#include "platform/win/wow16_arena.h"
#include "platform/win/wow16_owner.h"
#include "tests/support/temp_machine.h"
#include "tests/win/arena_kill_harness.h"

using namespace win;

namespace {

// Each test gets its own TempMachine, so blocks left allocated by one test do not take room from
// the next.
class Wow16 : public testing::Test {
protected:
    zorvtest::TempMachine machine;

    // The handle must equal the selector in the address. This also holds on failure, where both
    // are 0.
    static DWORD Alloc(DWORD size, WORD flags = GMEM_ZEROINIT) {
        HGLOBAL16 handle = 0;
        DWORD vp = WOWGlobalAllocLock16(flags, size, &handle);
        EXPECT_EQ(handle, HIWORD(vp));
        return vp;
    }
    static BYTE* Flat(DWORD vp, DWORD size) { return static_cast<BYTE*>(WOWGetVDMPointer(vp, size, TRUE)); }

    // Runs the peer program (another process of the machine) and returns its output lines.
    static std::vector<std::string> Peer(const std::string& args, const std::string& env = "") {
        // The environment assignment stands before the program in the shell command, so it applies
        // to the peer alone and not to this process.
        std::string command = env + " '" WOW16_PEER "' " + args;
        FILE* out = ::popen(command.c_str(), "r");
        std::vector<std::string> lines;
        char line[256];
        while (out && std::fgets(line, sizeof line, out))
            lines.emplace_back(line, std::strcspn(line, "\n"));
        // A status of 0 means the peer exited normally with code 0. A failed popen counts as -1.
        EXPECT_EQ(out ? ::pclose(out) : -1, 0) << command;
        return lines;
    }
    // The 0x prefix matters: the peer parses numbers with base 0, which would otherwise read the
    // digits as decimal or octal.
    static std::string Hex(DWORD vp) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%08X", unsigned(vp));
        return text;
    }
};

// A forked child that runs body, reports on a pipe that it got there, and then waits to be told to end
// (or to be killed).
class Child {
public:
    // Returns once the child has finished body and sent its byte, so the test can rely on what
    // body did.
    template <class Body> explicit Child(Body body) {
        EXPECT_EQ(::pipe(ready_), 0);
        EXPECT_EQ(::pipe(finish_), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            body();
            char c = 1;
            (void)!::write(ready_[1], &c, 1);
            (void)!::read(finish_[0], &c, 1);
            ::_exit(0);
        }
        ::close(std::exchange(ready_[1], -1)); // so that a child that dies early is noticed
        ::close(std::exchange(finish_[0], -1));
        char c = 0;
        // If the child ended before writing, no write end is left open and read returns 0 instead
        // of blocking.
        EXPECT_EQ(::read(ready_[0], &c, 1), 1);
    }
    // Closes descriptors only; Finish or Kill must be called to end and reap the child. Entries of
    // -1 were closed earlier.
    ~Child() {
        for (int fd : {ready_[0], ready_[1], finish_[0], finish_[1]})
            if (fd >= 0)
                ::close(fd);
    }
    void Finish() {
        char c = 1;
        EXPECT_EQ(::write(finish_[1], &c, 1), 1);
        Reap();
    }
    void Kill() {
        ::kill(pid_, SIGKILL);
        Reap();
    }

private:
    // Waiting here means the child has really ended before the test goes on, not merely been told
    // to.
    void Reap() { EXPECT_EQ(::waitpid(pid_, nullptr, 0), pid_); }
    pid_t pid_ = -1;
    int ready_[2] = {-1, -1};
    int finish_[2] = {-1, -1};
};

} // namespace

TEST_F(Wow16, AllocatesSeparateLockedBlocks) {
    struct Case {
        WORD flags;
        DWORD size;
    };
    // The sizes run from a single byte to 65536, a whole segment.
    const std::vector<Case> cases = {{0x40, 1}, {0x40, 4}, {0x42, 8}, {0x40, 688}, {0x42, 65536}, {0, 100}};
    std::vector<DWORD> blocks;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        DWORD vp = Alloc(c.size, c.flags);
        ASSERT_NE(vp, 0u);
        // Offset 0 leaves the full 16-bit range for addressing within the block.
        EXPECT_EQ(LOWORD(vp), 0);
        // The low three bits hold privilege level 3 and the bit that selects the local table.
        EXPECT_EQ(HIWORD(vp) & 7, 7) << "a ring-3 LDT selector";
        BYTE* p = Flat(vp, c.size);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(WOWGetVDMPointerFix(vp, c.size, TRUE), p);
        if (c.flags & GMEM_ZEROINIT) {
            EXPECT_EQ(std::count(p, p + c.size, 0), std::ptrdiff_t(c.size));
        }
        blocks.push_back(vp);
    }
    // All blocks are filled before any is checked. Each has its own value, so an overlap would
    // leave a later block's value in an earlier one.
    for (std::size_t i = 0; i < blocks.size(); ++i)
        std::memset(Flat(blocks[i], cases[i].size), int(i + 1), cases[i].size);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        BYTE* p = Flat(blocks[i], cases[i].size);
        EXPECT_EQ(std::count(p, p + cases[i].size, BYTE(i + 1)), std::ptrdiff_t(cases[i].size)) << "overlap";
        WOWGetVDMPointerUnfix(blocks[i]);
        // 0 means success; a failed free returns the selector instead.
        EXPECT_EQ(WOWGlobalUnlockFree16(blocks[i]), 0);
    }
}

TEST_F(Wow16, RefusesSizesOutsideOneSegment) {
    for (DWORD size : {0u, 65537u, 0xFFFFFFFFu}) {
        // A nonzero start value shows that the failed call clears the handle.
        HGLOBAL16 handle = 0x1234;
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(WOWGlobalAllocLock16(GMEM_ZEROINIT, size, &handle), 0u) << size;
        EXPECT_EQ(handle, 0);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
}

TEST_F(Wow16, PointersOnlyInsideLiveBlocks) {
    DWORD vp = Alloc(16);
    DWORD freed = Alloc(16);
    ASSERT_EQ(WOWGlobalUnlockFree16(freed), 0);
    BYTE* base = Flat(vp, 16);
    ASSERT_NE(base, nullptr);
    // The cases probe the edges of a 16-byte block. Offset 8 with size 9 ends at 17, one too far.
    // Size 0 is accepted at offset 4 but not at 16, because the start itself must lie inside.
    // Offset 1 plus 0xFFFFFFFF wraps to 0 in 32 bits, so a plain sum would seem to fit.
    struct Case {
        DWORD vp;
        DWORD size;
        BOOL protectedMode;
        BYTE* expected;
    };
    for (const Case& c : {
             Case{vp + 15, 1, TRUE, base + 15},
             Case{vp + 4, 0, TRUE, base + 4},
             Case{vp, 17, TRUE, nullptr},
             Case{vp + 8, 9, TRUE, nullptr},
             Case{vp + 16, 0, TRUE, nullptr},
             Case{vp + 1, 0xFFFFFFFF, TRUE, nullptr},
             Case{vp, 16, FALSE, nullptr},
             Case{freed, 1, TRUE, nullptr},
             Case{vp ^ 0x00010000, 1, TRUE, nullptr}, // same slot, other privilege bits
             Case{vp + 0x00080000, 1, TRUE, nullptr}, // a selector never handed out
             Case{0, 1, TRUE, nullptr},
         }) {
        EXPECT_EQ(WOWGetVDMPointer(c.vp, c.size, c.protectedMode), c.expected)
            << std::hex << c.vp << "+" << c.size;
        EXPECT_EQ(WOWGetVDMPointerFix(c.vp, c.size, c.protectedMode), c.expected);
    }
}

TEST_F(Wow16, FreedAddressesAreNotHandedOutAgainSoon) {
    std::vector<DWORD> seen;
    for (int i = 0; i < 200; ++i) {
        DWORD vp = Alloc(32);
        ASSERT_NE(vp, 0u);
        // Each block is freed at once, so an allocator that took the first free slot would repeat
        // an address by the second round.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), vp), 0) << std::hex << vp;
        seen.push_back(vp);
        ASSERT_EQ(WOWGlobalUnlockFree16(vp), 0);
    }
    SetLastError(ERROR_SUCCESS);
    // Freeing twice returns the selector as the failure value. For address 0 that value is 0 too,
    // so the result below does not tell success from failure.
    EXPECT_EQ(WOWGlobalUnlockFree16(seen.back()), HIWORD(seen.back()));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
    EXPECT_EQ(WOWGlobalUnlockFree16(0), 0);
}

TEST_F(Wow16, ZeroInitClearsReusedMemory) {
    // Filled with 0xAB and freed, so that leftovers would show if the next block gets the same
    // memory.
    DWORD dirty = Alloc(4096, GMEM_FIXED);
    std::memset(Flat(dirty, 4096), 0xAB, 4096);
    ASSERT_EQ(WOWGlobalUnlockFree16(dirty), 0);
    DWORD clean = Alloc(4096);
    BYTE* p = Flat(clean, 4096);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::count(p, p + 4096, 0), 4096);
}

TEST_F(Wow16, FailureSwitchFailsTheNextAllocationOnly) {
    FailNextWow16Allocation();
    HGLOBAL16 handle = 1;
    EXPECT_EQ(WOWGlobalAllocLock16(GMEM_ZEROINIT, 4, &handle), 0u);
    EXPECT_EQ(handle, 0);
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_NE(Alloc(4), 0u);

    // The value 2 makes the peer's second allocation fail, while those before and after it
    // succeed.
    auto lines = Peer("alloc 0x40 4 4 4", "ZORV_WOW16_FAIL=2");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0], "00000000");
    EXPECT_EQ(lines[1], "00000000");
    EXPECT_NE(lines[2], "00000000");
}

TEST_F(Wow16, AnotherProcessSeesTheSameBytes) {
    DWORD vp = Alloc(8);
    BYTE* p = Flat(vp, 8);
    ASSERT_NE(p, nullptr);
    for (int i = 0; i < 8; ++i)
        p[i] = BYTE(0x11 * (i + 1));
    EXPECT_EQ(Peer("read " + Hex(vp) + " 8"), std::vector<std::string>{"1122334455667788"});
    // Offset 6 covers the last two bytes of the block, so p[5] must keep its 0x66.
    EXPECT_EQ(Peer("write " + Hex(vp + 6) + " A0B0"), std::vector<std::string>{"ok"});
    EXPECT_EQ(p[5], 0x66);
    EXPECT_EQ(p[6], 0xA0);
    EXPECT_EQ(p[7], 0xB0);
    // Three bytes from offset 6 would end at 9 in a block of 8, so the peer gets no pointer and
    // writes nothing.
    EXPECT_EQ(Peer("write " + Hex(vp + 6) + " A0B0C0"), std::vector<std::string>{"null"});
    ASSERT_EQ(WOWGlobalUnlockFree16(vp), 0);
    EXPECT_EQ(Peer("read " + Hex(vp) + " 1"), std::vector<std::string>{"null"});

    struct stat st {};
    ASSERT_EQ(::stat((machine.root() / "run" / "wow16.arena").c_str(), &st), 0);
    // Only the owning user may read or write the arena file.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(Wow16, BlocksOfEndedProcessesAreReclaimed) {
    DWORD mine = Alloc(16);
    std::memset(Flat(mine, 16), 0x5A, 16);
    Child child([] {
        for (int i = 0; i < 60; ++i)
            WOWGlobalAllocLock16(GMEM_ZEROINIT, 65536, nullptr);
    });
    // While the child runs its blocks stay, so the arena fills up.
    int fitted = 0;
    // The limit of 64 ends the loop even if allocation never fails.
    while (fitted < 64 && Alloc(65536))
        ++fitted;
    EXPECT_LT(fitted, 64);
    child.Finish();
    // This process has freed nothing, so the room must come from the ended child's blocks.
    EXPECT_NE(Alloc(65536), 0u);
    // Reclaiming must leave the blocks of a running process untouched.
    BYTE* p = Flat(mine, 16);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::count(p, p + 16, 0x5A), 16);
}

TEST_F(Wow16, ArenaSurvivesAKilledLockHolder) {
    DWORD mine = Alloc(16);
    std::memset(Flat(mine, 16), 0x3C, 16);
    // Shifting out the three low bits turns a selector into its slot number, for example 0x0F into
    // 1.
    const std::uint32_t slot = HIWORD(mine) >> 3;
    // The child dies holding the lock halfway through bookkeeping: one descriptor points past the
    // data, another at a block that is already in use.
    Child child([slot] {
        auto* arena = wow16::Arena::Current();
        // Static, so that the lock outlives body and is still held while the child waits to be
        // killed.
        static std::optional<wow16::Arena::Lock> held;
        held.emplace(arena->Acquire());
        if (!*held)
            ::_exit(1);
        wow16::BlockEntry* blocks = arena->Header().blocks;
        // An offset of kDataBytes is the first one past the data area.
        blocks[slot + 1] = {1, wow16::kDataBytes, 16, 1, 0};
        blocks[slot + 2] = {1, blocks[slot].offset, 16, 1, 0};
    });
    child.Kill();
    // Neither half-written slot may yield a pointer once the next user has taken over the arena.
    for (std::uint32_t bad : {slot + 1, slot + 2})
        EXPECT_EQ(Flat(MAKELONG(0, wow16::SelectorOfSlot(bad)), 1), nullptr) << bad;
    BYTE* p = Flat(mine, 16);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(std::count(p, p + 16, 0x3C), 16);
    // A further allocation shows that the dead child's lock no longer blocks others.
    EXPECT_NE(Alloc(16), 0u);
}

// The short version of arena_kill_stress.
TEST_F(Wow16, EveryKilledLockHolderLeavesAnArenaTheNextProcessCanUse) {
    EXPECT_EQ(zorvtest::KillArenaLockHolders(40, 1), std::nullopt);
}

TEST(Wow16Owner, TellsEndedProcessesAndReusedPids) {
    pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    wow16::ProcessStamp self = wow16::ThisProcess();
    siginfo_t info{};
    ASSERT_EQ(::waitid(P_PID, id_t(child), &info, WEXITED | WNOWAIT), 0); // ended, not reaped: a zombie
    // A start time of 0 matches whichever process has the pid, as the second case shows, so the
    // zombie is rejected for its state and not for a wrong start time.
    wow16::ProcessStamp zombie{std::uint32_t(child), 0};
    struct Case {
        wow16::ProcessStamp process;
        bool running;
    };
    for (const Case& c : {
             Case{self, true},
             Case{{self.pid, 0}, true},
             Case{{self.pid, self.startTime + 1}, false}, // the pid now names another process
             Case{zombie, false},
             Case{{0, 0}, false},
         }) {
        EXPECT_EQ(wow16::IsRunning(c.process), c.running) << c.process.pid << "/" << c.process.startTime;
    }
    // Reaping removes the zombie, so the last check covers a pid that has no process entry.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    EXPECT_FALSE(wow16::IsRunning(zombie));
}
