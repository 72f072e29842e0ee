// DriverConfig calls through rundll.exe: the real program on a machine with virtual cards, and a stand-in
// rundll.exe that only records its parameter line.
#include <algorithm>
#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <unistd.h>

#include "driverlink/config_call.h"
#include "driverlink/config_records.h"
#include "platform/win/clock.h"
#include "platform/win/timers.h"
#include "platform/win/wow16.h"
#include "platform/win/wow16_arena.h"
#include "platform/win/wow16_owner.h"
#include "tests/support/card_machine.h"

namespace fs = std::filesystem;

namespace {

// Switches the clock back in the destructor, so a test that leaves early through a failed ASSERT
// does not leave the manual clock on for the next one.
struct ManualClock {
    ManualClock() { win::clock::UseManualClockForTesting(true); }
    ~ManualClock() { win::clock::UseManualClockForTesting(false); }
};

// A window's 40 ms timer, counting how often it fired.
struct TimerCount {
    // The callback receives this object's address, so the object must stay where it is until the
    // destructor has killed the timer. The counter is atomic because the callback may come from a
    // different thread than the one reading it.
    TimerCount() {
        id = win::timeSetEvent(
            40, 40,
            [](win::UINT, win::UINT, win::DWORD_PTR user, win::DWORD_PTR, win::DWORD_PTR) {
                ++reinterpret_cast<TimerCount*>(user)->fired;
            },
            win::DWORD_PTR(this), win::TIME_PERIODIC);
    }
    ~TimerCount() { win::timeKillEvent(id); }
    std::atomic<int> fired{0};
    win::MMRESULT id;
};

// Polls about once a millisecond, for at least a minute before the assertion fails. It uses real
// sleeps, since it waits for a real process that no manual clock drives.
void WaitUntilEnded(unsigned pid) {
    for (int polls = 0; polls < 60000 && win::wow16::IsRunning({pid, 0}); ++polls)
        ::usleep(1000);
    ASSERT_FALSE(win::wow16::IsRunning({pid, 0}));
}

class DriverConfigCall : public testing::Test {
protected:
    // rundll.exe becomes a script that records its parameter line in run/args and ends.
    void RecordInsteadOfRunning() const {
        fs::path rundll = machine.windows() / "rundll.exe";
        // printf '%s' adds no newline, so the file holds exactly the parameter. The script never
        // touches the flag, so a call that starts it reports failure.
        std::ofstream(rundll, std::ios::trunc)
            << "#!/bin/sh\nprintf '%s' \"$1\" > \"$ZORV_PREFIX/run/args\"\n";
        fs::permissions(rundll, fs::perms::owner_all);
    }
    // No value means that the script never ran, which is different from having run with an empty
    // parameter line.
    std::optional<std::string> RecordedLine() const {
        std::ifstream in(machine.root() / "run" / "args");
        if (!in)
            return std::nullopt;
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // A record full of a pattern, to see whether it came back unchanged.
    static driverlink::DriverConfigBlock Pattern() {
        driverlink::DriverConfigBlock block;
        // Fills the raw bytes, padding included, because Same compares the blocks with memcmp.
        std::memset(&block, 0x5C, sizeof block);
        return block;
    }
    static bool Same(const driverlink::DriverConfigBlock& a, const driverlink::DriverConfigBlock& b) {
        return std::memcmp(&a, &b, sizeof a) == 0;
    }

    zorvtest::CardMachine machine{2};
};

TEST_F(DriverConfigCall, GetStatesReadsTheDriversCodes) {
    machine.Set("overall", "-17");
    machine.Set("2.state", "-31");
    driverlink::DriverStates states{};
    EXPECT_NE(driverlink::CallDriverConfig(1, driverlink::kGetStates, &states, sizeof states), 0u);
    // The expected codes are read back from the machine, so the test compares the call's result
    // with what the virtual cards themselves hold.
    auto state = machine.State();
    EXPECT_EQ(states.Overall, state.overall);
    EXPECT_EQ(states.CardState[0], state.card[0].state);
    EXPECT_EQ(states.CardState[1], state.card[1].state);
    // The machine has two cards, so the third entry has to be left at zero.
    EXPECT_EQ(states.CardState[2], 0);
}

TEST_F(DriverConfigCall, SetConfigStoresTheBlockThatGetConfigReturns) {
    driverlink::DriverConfigBlock block{};
    ASSERT_NE(driverlink::CallDriverConfig(1, driverlink::kGetConfig, &block, sizeof block), 0u);
    // Checks the second card's part against the bytes the machine keeps, so that the later round
    // trip does not merely prove that the two calls agree with each other.
    EXPECT_EQ(std::memcmp(&block.Cards[1], machine.State().card[1].config.data(), sizeof block.Cards[1]), 0);
    block.Cards[0].RemovalFlag = -1;
    // Entry 3 lies beyond the machine's two cards; the comparison below therefore shows that the
    // block is stored whole and not just for the cards present.
    block.Cards[3].GsifLatency = 50;
    ASSERT_NE(driverlink::CallDriverConfig(1, driverlink::kSetConfig, &block, sizeof block), 0u);
    driverlink::DriverConfigBlock again{};
    ASSERT_NE(driverlink::CallDriverConfig(1, driverlink::kGetConfig, &again, sizeof again), 0u);
    EXPECT_TRUE(Same(again, block));
    // Starts at zero, so a non-zero value afterwards must have been written by the call.
    std::int32_t reconfigurable = 0;
    EXPECT_NE(driverlink::CallDriverConfig(1, driverlink::kReconfigurable, &reconfigurable, 4), 0u);
    EXPECT_NE(reconfigurable, 0);
    driverlink::GsifTiming timing{};
    EXPECT_NE(driverlink::CallDriverConfig(1, driverlink::kSetConfigOnTheFly, &timing, sizeof timing), 0u);
}

TEST_F(DriverConfigCall, TheParameterLineNamesTheEntryTheWordAndBothAddresses) {
    RecordInsteadOfRunning();
    driverlink::DriverConfigBlock block = Pattern();
    EXPECT_EQ(driverlink::CallDriverConfig(1, driverlink::kGetConfig, &block, sizeof block), 0u)
        << "the program ended without raising the flag";
    // A failed call must leave the caller's block as it was, even though the program was started
    // and ended.
    EXPECT_TRUE(Same(block, Pattern()));
    auto line = RecordedLine();
    ASSERT_TRUE(line);
    // regex_match has to cover the whole line: the entry, the word for the request, then one
    // address after $ and one after #, each as eight upper-case hex digits.
    EXPECT_TRUE(std::regex_match(
        *line, std::regex(R"(zorv7\.DRV,DriverConfig getconfig \$[0-9A-F]{8} #[0-9A-F]{8})")))
        << *line;
}

// Three calls give up before starting a program: one with a request code that is not accepted, one
// with 0 as the first argument and one whose allocation fails. The recording script is what proves
// it, since a start would have left run/args behind.
TEST_F(DriverConfigCall, CallsThatStartNothing) {
    RecordInsteadOfRunning();
    driverlink::DriverConfigBlock block = Pattern();
    EXPECT_EQ(driverlink::CallDriverConfig(1, 0x4006, &block, sizeof block), 0u);
    EXPECT_EQ(driverlink::CallDriverConfig(0, driverlink::kGetConfig, &block, sizeof block), 0u);
    // Applies to the next allocation, so it has to stand directly before the call that is meant to
    // fail.
    win::FailNextWow16Allocation();
    EXPECT_EQ(driverlink::CallDriverConfig(1, driverlink::kGetConfig, &block, sizeof block), 0u);
    EXPECT_TRUE(Same(block, Pattern()));
    EXPECT_FALSE(RecordedLine());
}

TEST_F(DriverConfigCall, AMissingProgramOrDriverFileFailsTheCall) {
    // The driver file goes first, while rundll.exe is still in place, so the first round fails on
    // the driver file alone.
    for (const fs::path& file : {machine.system() / "Zorv7.DRV", machine.windows() / "rundll.exe"}) {
        SCOPED_TRACE(file.string());
        fs::remove(file);
        driverlink::DriverConfigBlock block = Pattern();
        EXPECT_EQ(driverlink::CallDriverConfig(1, driverlink::kGetConfig, &block, sizeof block), 0u);
        EXPECT_TRUE(Same(block, Pattern()));
    }
}

// A driver entry that is still running when the bound runs out: its blocks must not come back before its
// program has ended, or its late write would land in the blocks of whoever allocates next.
TEST_F(DriverConfigCall, BlocksOfAnEntryThatOutlivesTheBoundAreNotReusedWhileItRuns) {
    fs::copy_file(LATE_DRIVER_ENTRY, machine.windows() / "rundll.exe", fs::copy_options::overwrite_existing);
    fs::path run = machine.root() / "run";
    driverlink::DriverConfigBlock block = Pattern();
    {
        // The scope ends the timer and the manual clock together before the rest of the test,
        // which waits for the process in real time.
        ManualClock manualClock; // the bound is real time: it is not the manual clock's to run out
        TimerCount timer;
        win::DWORD before = win::GetTickCount();
        // Returns only after the real bound has passed, because the entry stalls without raising
        // its flag. The two checks below show that this wait neither fired the timer nor moved the
        // manual clock.
        EXPECT_EQ(driverlink::CallDriverConfig(1, driverlink::kGetConfig, &block, sizeof block), 0u);
        EXPECT_EQ(timer.fired, 0);
        EXPECT_EQ(win::GetTickCount(), before);
    }
    EXPECT_TRUE(Same(block, Pattern())) << "nothing written yet: the data block still held the caller's";

    unsigned pid = 0, dataAddress = 0, flagAddress = 0;
    // The stalled entry leaves its process id and the two block addresses here. If the file is
    // missing, the values stay 0 and the next assertion stops the test.
    std::ifstream(run / "late_entry.stalled") >> pid >> dataAddress >> flagAddress;
    ASSERT_NE(pid, 0u);
    EXPECT_NE(win::WOWGetVDMPointer(dataAddress, sizeof block, win::TRUE), nullptr) << "still allocated";
    // More allocations than a reclaim interval, so a pass over the dead owners' blocks runs in between.
    std::vector<win::DWORD> windowBlocks;
    // Sizes alternate between that of the data block and 8 bytes, starting with the data block's,
    // so a block released too early would be a natural fit for reuse. The 0x11 fill makes a stray
    // write into one of them visible.
    for (int i = 0; i < 100; ++i) {
        win::DWORD size = i % 2 ? 8 : sizeof block;
        win::DWORD address = win::WOWGlobalAllocLock16(win::GMEM_ZEROINIT, size, nullptr);
        ASSERT_NE(address, 0u);
        std::memset(win::WOWGetVDMPointer(address, size, win::TRUE), 0x11, size);
        windowBlocks.push_back(address);
    }

    // Lets the entry go on to its late write. Waiting for its end comes before the checks, or they
    // could run ahead of that write and pass for no reason.
    std::ofstream(run / "late_entry.go").put('\n');
    WaitUntilEnded(pid);
    for (std::size_t i = 0; i < windowBlocks.size(); ++i) {
        // Must follow the same even and odd rule as the allocation loop, or the count would cover
        // the wrong number of bytes.
        win::DWORD size = i % 2 ? 8 : sizeof block;
        auto* bytes =
            static_cast<const unsigned char*>(win::WOWGetVDMPointer(windowBlocks[i], size, win::TRUE));
        ASSERT_NE(bytes, nullptr);
        EXPECT_EQ(std::count(bytes, bytes + size, 0x11), std::ptrdiff_t(size)) << "block " << i;
    }
    auto* late =
        static_cast<const unsigned char*>(win::WOWGetVDMPointer(dataAddress, sizeof block, win::TRUE));
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late[0], 0xEE) << "the late entry wrote its own block";

    // Once the program has ended its blocks go back like any ended process's.
    for (int i = 0; i < int(win::wow16::kReclaimInterval); ++i)
        windowBlocks.push_back(win::WOWGlobalAllocLock16(win::GMEM_ZEROINIT, 4, nullptr));
    // This many allocations are sure to include a reclaim pass, and the owner is dead by now. A
    // null pointer shows that the address no longer belongs to a block.
    EXPECT_EQ(win::WOWGetVDMPointer(dataAddress, sizeof block, win::TRUE), nullptr);
    EXPECT_EQ(win::WOWGetVDMPointer(flagAddress, 4, win::TRUE), nullptr);
    for (win::DWORD address : windowBlocks)
        win::WOWGlobalUnlockFree16(address);
}

// The flag is looked at before the program: with no program at all, a raised flag still gives true
// and a lowered one gives false. The unchanged tick count shows that neither wait slept on the
// manual clock.
TEST(DriverFlagWait, ARaisedFlagEndsTheWaitWithoutSleepingAndNoProgramEndsItAtOnce) {
    ManualClock manualClock;
    win::DWORD flag = 1;
    win::DWORD before = win::GetTickCount();
    EXPECT_TRUE(driverlink::WaitForDriverFlag(&flag, nullptr, driverlink::kDriverConfigTimeoutMs));
    flag = 0;
    EXPECT_FALSE(driverlink::WaitForDriverFlag(&flag, nullptr, driverlink::kDriverConfigTimeoutMs));
    EXPECT_EQ(win::GetTickCount(), before);
}

// Under the manual clock a command takes no time on it: the windows' timers fire only when time is
// advanced past them, never in the middle of a command.
TEST_F(DriverConfigCall, UnderTheManualClockACallMovesNoTime) {
    ManualClock manualClock;
    TimerCount timer;
    win::DWORD before = win::GetTickCount();
    // Several calls in a row, so that a small step of the clock per call would add up and show.
    for (int call = 0; call < 5; ++call) {
        driverlink::DriverConfigBlock block{};
        EXPECT_NE(driverlink::CallDriverConfig(1, driverlink::kGetConfig, &block, sizeof block), 0u);
    }
    EXPECT_EQ(win::GetTickCount(), before);
    EXPECT_EQ(timer.fired, 0);
    // Exactly one period, so the timer fires once. This also proves that the zero above came from
    // time standing still and not from a dead timer.
    win::AdvanceManualClock(40);
    EXPECT_EQ(timer.fired, 1);
}

} // namespace
