// arena_kill_stress [KILLS] [SEED]: kills processes that hold the 16-bit arena's lock, many times, in a
// temporary machine, and reports the first time the next process could not carry on. Exit code 0 when
// it always could.
#include <cstdio>
#include <cstdlib>
#include <random>

#include "tests/support/temp_machine.h"
#include "tests/win/arena_kill_harness.h"

int main(int argc, char** argv) {
    int kills = argc > 1 ? std::atoi(argv[1]) : 1000;
    unsigned seed = argc > 2 ? unsigned(std::strtoul(argv[2], nullptr, 10)) : std::random_device()();
    zorvtest::TempMachine machine;
    if (auto failure = zorvtest::KillArenaLockHolders(kills, seed)) {
        std::fprintf(stderr, "arena_kill_stress: %s (seed %u)\n", failure->c_str(), seed);
        return 1;
    }
    std::printf("arena_kill_stress: %d lock holders killed (seed %u), the arena recovered every time\n",
                kills, seed);
    return 0;
}
