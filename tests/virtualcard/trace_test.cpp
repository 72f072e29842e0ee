// The driver trace shared by the processes of a machine.
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/card_machine.h"
#include "virtualcard/trace.h"

using virtualcard::Trace;
using virtualcard::TraceLine;

namespace {

TEST(DriverTrace, ProcessesWritingAtOnceGetUniqueIncreasingSeqInFileOrder) {
    zorvtest::CardMachine machine(0);
    constexpr int kProcesses = 4, kLines = 50;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        pid_t pid = ::fork();
        if (pid == 0) {
            Trace trace(machine.root());
            for (int i = 0; i < kLines; ++i)
                trace.Append(TraceLine().Str("op", "test").Int("line", i));
            ::_exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_EQ(status, 0);
    }
    auto lines = machine.TraceLines();
    ASSERT_EQ(lines.size(), std::size_t(kProcesses * kLines));
    std::set<int> pids;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["seq"], i + 1);
        pids.insert(lines[i]["pid"].get<int>());
    }
    EXPECT_EQ(pids.size(), std::size_t(kProcesses));
}

// Writers in several processes go past the size bound together: the current file starts again small,
// one old file is kept, and the two hold every line since the switch whole and in order.
TEST(DriverTrace, ASwitchToANewFileLosesAndTearsNoLine) {
    zorvtest::CardMachine machine(0);
    constexpr int kProcesses = 4;
    const std::string padding(200, 'p');
    // Enough lines for exactly one switch: 1.5 bounds' worth.
    const int linesEach = int(virtualcard::kTraceRotateBytes * 3 / 2 / (padding.size() + 60) / kProcesses);
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        pid_t pid = ::fork();
        if (pid == 0) {
            Trace trace(machine.root());
            for (int i = 0; i < linesEach; ++i)
                trace.Append(TraceLine().Str("op", "test").Str("padding", padding));
            ::_exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_EQ(status, 0);
    }
    std::uintmax_t current = std::filesystem::file_size(virtualcard::TraceFile(machine.root()));
    std::uintmax_t old = std::filesystem::file_size(virtualcard::OldTraceFile(machine.root()));
    EXPECT_LT(current, virtualcard::kTraceRotateBytes);
    EXPECT_GE(old, virtualcard::kTraceRotateBytes);
    EXPECT_LT(old, virtualcard::kTraceRotateBytes + 512)
        << "the switch follows the line that crossed the bound";
    auto lines = machine.TraceLines(); // throws on a torn line
    ASSERT_EQ(lines.size(), std::size_t(kProcesses * linesEach));
    for (std::size_t i = 0; i < lines.size(); ++i)
        ASSERT_EQ(lines[i]["seq"], i + 1);

    machine.ClearTrace();
    EXPECT_TRUE(machine.TraceLines().empty());
    EXPECT_FALSE(std::filesystem::exists(virtualcard::OldTraceFile(machine.root())));
}

TEST(DriverTrace, ClearingStartsAgainAtOne) {
    zorvtest::CardMachine machine(0);
    Trace trace(machine.root());
    trace.Append(TraceLine().Str("op", "first"));
    trace.Clear();
    trace.Append(TraceLine().Str("op", "second").Str("text", "quote \" backslash \\ tab \t"));
    auto lines = machine.TraceLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["seq"], 1);
    EXPECT_EQ(lines[0]["op"], "second");
    EXPECT_EQ(lines[0]["text"], "quote \" backslash \\ tab \t");
}

} // namespace
