/*
 * Forks processes that count up their own slots of one counter store, then compares the file with
 * what those processes are known to have finished. Both runs prepare the store before the first
 * fork, keep each child inside Update until it exits, and judge the counters with CheckCounters.
 * In the kill run, reports raise a lower bound per slot, and a round goes kill, collect, read,
 * check, restart. The concurrent run has no pipes and goes by exit codes.
 */
#include "tests/reliability/store_runs.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace zorvtest {

namespace {

// Exit code of a writer whose update failed (what failed goes to stderr).
constexpr int kUpdateFailed = 3;

// Body of a forked child. It leaves through _exit because a return would run the parent's code in
// the child, including ~KillLoop, which kills the other writers.
[[noreturn]] void Update(CounterStore& store, int slot, std::uint32_t from, std::uint32_t to, int reportFd) {
    for (std::uint32_t value = from; value <= to; ++value) {
        if (auto failure = store.Increment(slot, value)) {
            std::fprintf(stderr, "slot %d, update to %u: %s\n", slot, value, failure->c_str());
            ::_exit(kUpdateFailed);
        }
        // The report follows the finished update, so a kill between the two leaves the file one
        // ahead of the pipe, not behind. Four bytes are below PIPE_BUF and arrive whole; a full
        // pipe makes the writer wait until Collect empties it.
        if (reportFd >= 0 && ::write(reportFd, &value, sizeof value) != sizeof value)
            ::_exit(kUpdateFailed);
    }
    ::_exit(0);
}

std::string Describe(int status) {
    if (WIFSIGNALED(status))
        return "killed by signal " + std::to_string(WTERMSIG(status));
    return "ended with " + std::to_string(WEXITSTATUS(status));
}

// What is wrong with counters read after confirmed updates, if anything.
std::optional<std::string> CheckCounters(const Counters& now,
                                         const std::array<std::uint32_t, kCounterSlots>& confirmed) {
    if (now.problem)
        return "the file does not read soundly: " + *now.problem;
    std::uint64_t sum = 0;
    for (int slot = 0; slot < kCounterSlots; ++slot) {
        sum += now.slot[slot];
        // More than confirmed is fine: a writer killed after update 7 but before its report leaves
        // 7 in the slot and 6 here.
        if (now.slot[slot] < confirmed[slot])
            return "slot " + std::to_string(slot) + " holds " + std::to_string(now.slot[slot]) +
                   " after its writer reported " + std::to_string(confirmed[slot]) + " done";
    }
    if (sum != now.shared)
        return "the shared counter holds " + std::to_string(now.shared) + " but the slots add up to " +
               std::to_string(sum) + ": an update was torn";
    return std::nullopt;
}

// A writer of one slot and the pipe it reports on.
struct Writer {
    pid_t pid = -1;
    int reports = -1; // read end, non-blocking
};

class KillLoop {
public:
    KillLoop(CounterStore& store, const KillRun& run) : store_(store), run_(run), random_(run.seed) {}
    ~KillLoop() {
        for (Writer& writer : writers_)
            Stop(writer);
    }

    RunReport Run() {
        store_.Prepare();
        for (int slot = 0; slot < kCounterSlots; ++slot)
            if (!Start(slot, 1))
                return Fail("a writer did not start");
        for (int kill = 1; kill <= run_.kills; ++kill) {
            ::usleep(random_() % run_.maxDelayUs);
            int slot = int(random_() % kCounterSlots);
            int status = Stop(writers_[slot]);
            // A writer that had already ended keeps its own status through the late SIGKILL, so an
            // exit code of 3 turns up here as a failed update.
            if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
                return Fail("kill " + std::to_string(kill) + ": the writer of slot " + std::to_string(slot) +
                            " was not running (" + Describe(status) + ")");
            // The pipes are emptied before Read, so each bound comes from an update done before
            // the file was read. Collected afterwards, a running writer could report 9 while the
            // counters still show 8.
            for (int each = 0; each < kCounterSlots; ++each)
                Collect(each);
            ::close(writers_[slot].reports);
            // pipe2 in Start may hand out the closed number again, and the new child would then
            // close an end of its own pipe.
            writers_[slot].reports = -1;
            Counters now = store_.Read();
            if (auto failure = CheckCounters(now, confirmed_))
                return Fail("kill " + std::to_string(kill) + " (seed " + std::to_string(run_.seed) +
                            "): " + *failure);
            // Starts after what the file holds, which may be one past the last report.
            if (!Start(slot, now.slot[slot] + 1))
                return Fail("a writer did not start");
            if (kill % 1000 == 0 && run_.progress)
                run_.progress(kill);
        }
        return report_;
    }

private:
    RunReport Fail(std::string failure) {
        report_.failure = std::move(failure);
        return report_;
    }

    bool Start(int slot, std::uint32_t from) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0)
            return false;
        pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            for (const Writer& other : writers_)
                if (other.reports >= 0)
                    ::close(other.reports);
            Update(store_, slot, from, UINT32_MAX, fds[1]);
        }
        ::close(fds[1]);
        ::fcntl(fds[0], F_SETFL, O_NONBLOCK);
        writers_[slot] = {pid, fds[0]};
        return pid > 0;
    }

    // Kills the writer if it still runs and waits for it; its wait status.
    static int Stop(Writer& writer) {
        int status = 0;
        if (writer.pid > 0) {
            ::kill(writer.pid, SIGKILL);
            ::waitpid(writer.pid, &status, 0);
        }
        writer.pid = -1;
        return status;
    }

    // Takes in the updates a slot's writer has reported so far.
    void Collect(int slot) {
        std::uint32_t value = 0;
        // Ends when the non-blocking pipe is empty or, after a kill, at its end. Values rise, so
        // the last one is the bound: reading 5, 6, 7 adds 3 to the report and leaves 7.
        while (::read(writers_[slot].reports, &value, sizeof value) == sizeof value) {
            ++report_.confirmed;
            confirmed_[slot] = value;
        }
    }

    CounterStore& store_;
    const KillRun& run_;
    std::mt19937 random_;
    std::array<Writer, kCounterSlots> writers_{};
    std::array<std::uint32_t, kCounterSlots> confirmed_{};
    RunReport report_;
};

} // namespace

RunReport KillWritersAtRandom(CounterStore& store, const KillRun& run) {
    return KillLoop(store, run).Run();
}

RunReport UpdateConcurrently(CounterStore& store, int processes, std::uint32_t updates) {
    RunReport report;
    store.Prepare();
    std::array<pid_t, kCounterSlots> pids{};
    for (int slot = 0; slot < processes; ++slot) {
        pids[slot] = ::fork();
        if (pids[slot] == 0)
            Update(store, slot, 1, updates, -1);
    }
    for (int slot = 0; slot < processes; ++slot) {
        int status = 0;
        ::waitpid(pids[slot], &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            report.failure = "the process of slot " + std::to_string(slot) + " " + Describe(status);
    }
    if (report.failure)
        return report;
    std::array<std::uint32_t, kCounterSlots> expected{};
    for (int slot = 0; slot < processes; ++slot)
        expected[slot] = updates;
    Counters now = store.Read();
    report.failure = CheckCounters(now, expected);
    // Together with CheckCounters this makes the slots exact: none is below its expected value and
    // their sum equals the product, so none can be above. The cast keeps 4 x 2,000,000,000 from
    // wrapping in 32 bits.
    if (!report.failure && now.shared != std::uint64_t(processes) * updates)
        report.failure = "the shared counter holds " + std::to_string(now.shared) + " instead of " +
                         std::to_string(std::uint64_t(processes) * updates);
    report.confirmed = now.shared;
    return report;
}

} // namespace zorvtest
