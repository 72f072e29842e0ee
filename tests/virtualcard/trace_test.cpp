// The driver trace shared by the processes of a machine.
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
