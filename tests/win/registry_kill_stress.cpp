// registry_kill_stress [KILLS] [SEED]: kills registry writers at random moments, many times, in a
// temporary machine, and reports the first hive that did not read soundly. Exit code 0 when none.
#include <cstdio>
#include <cstdlib>
#include <random>

#include "tests/support/temp_machine.h"
#include "tests/win/registry_kill_harness.h"

int main(int argc, char** argv) {
    int kills = argc > 1 ? std::atoi(argv[1]) : 5000;
    unsigned seed = argc > 2 ? unsigned(std::strtoul(argv[2], nullptr, 10)) : std::random_device()();
    zorvtest::TempMachine machine;
    zorvtest::KillReport report = zorvtest::KillWritersAtRandom(kills, seed);
    if (report.failure) {
        std::fprintf(stderr, "registry_kill_stress: %s\n", report.failure->c_str());
        return 1;
    }
    std::printf("registry_kill_stress: %d kills (seed %u), %lu counter updates written, the hive always read "
                "soundly\n",
                kills, seed, report.writes);
    return 0;
}
