// Writers killed at random moments, round after round, and a check of what each one left.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>

namespace zorvtest {

// What a check finds after a kill.
struct AfterKill {
    std::optional<std::string> failure; // what is wrong, if anything
    bool progressed = false;            // the writer got a change through in this round
};

// `kills` rounds: start() starts a writer and gives its pid; after a random delay (from seed) the
// writer gets SIGKILL and is waited for, and check(its wait status) says what it left. The delay stays
// below a window that adapts to how fast changes get through (a change costs two fsyncs): it grows
// after a round without progress and shrinks after one with, so kills land before, inside and after
// changes. The first failure, told with its round and the seed, or nothing.
std::optional<std::string> KillAtRandom(int kills, unsigned seed, const std::function<pid_t()>& start,
                                        const std::function<AfterKill(int status)>& check);

} // namespace zorvtest
