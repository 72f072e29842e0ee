/*
 * Runs a writer, kills it and checks what it left, one round at a time, so that each check sees a
 * process already dead and reaped. The generator lives across the rounds and gives one sequence of
 * numbers per seed; the exact moment of a kill still depends on scheduling.
 */
#include "tests/support/random_kills.h"

#include <algorithm>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace zorvtest {

namespace {

constexpr unsigned kFirstWindowUs = 20000;
constexpr unsigned kMinWindowUs = 2000;
constexpr unsigned kMaxWindowUs = 2000000; // a writer that is slow to start (sanitizers, a busy machine)

} // namespace

std::optional<std::string> KillAtRandom(int kills, unsigned seed, const std::function<pid_t()>& start,
                                        const std::function<AfterKill(int status)>& check) {
    std::mt19937 random(seed);
    unsigned window = kFirstWindowUs;
    for (int round = 1; round <= kills; ++round) {
        pid_t writer = start();
        if (writer < 0)
            return "round " + std::to_string(round) + ": the writer did not start";
        ::usleep(random() % window);
        ::kill(writer, SIGKILL);
        int status = 0;
        ::waitpid(writer, &status, 0);
        AfterKill found = check(status);
        if (found.failure)
            return "kill " + std::to_string(round) + " (seed " + std::to_string(seed) +
                   "): " + *found.failure;
        // The division comes first: from 20000 a round with progress gives 17500, one without
        // gives 30000.
        window = found.progressed ? std::max(kMinWindowUs, window / 8 * 7)
                                  : std::min(kMaxWindowUs, window / 2 * 3);
    }
    return std::nullopt;
}

} // namespace zorvtest
