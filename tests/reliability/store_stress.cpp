// store_stress kill STORE [KILLS] [SEED]: kills writers of a store (registry, ini or card) at random
// points in a temporary machine, KILLS times (default 10000), and checks the file after each kill.
// store_stress concurrent STORE [UPDATES]: four processes make UPDATES updates each (default 10000) at
// once. Progress and the result go to stdout; exit code 0 when nothing was wrong.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>

#include "tests/reliability/store_runs.h"
#include "tests/support/temp_machine.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: store_stress kill registry|ini|card [KILLS] [SEED]\n"
                         "       store_stress concurrent registry|ini|card [UPDATES]\n");
    return 2;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3)
        return Usage();
    std::string_view run = argv[1];
    std::string_view name = argv[2];
    auto store = zorvtest::MakeCounterStore(name);
    if (!store || (run != "kill" && run != "concurrent"))
        return Usage();
    zorvtest::TempMachine machine;
    const auto start = std::chrono::steady_clock::now();
    zorvtest::RunReport report;
    if (run == "kill") {
        zorvtest::KillRun kills;
        kills.kills = argc > 3 ? std::atoi(argv[3]) : 10000;
        kills.seed = argc > 4 ? unsigned(std::strtoul(argv[4], nullptr, 10)) : std::random_device()();
        kills.progress = [&](int done) {
            std::printf("%d kills, %.0f s\n", done, SecondsSince(start));
            std::fflush(stdout);
        };
        std::printf("store_stress kill %s: %d kills, seed %u\n", argv[2], kills.kills, kills.seed);
        report = zorvtest::KillWritersAtRandom(*store, kills);
    } else {
        std::uint32_t updates = argc > 3 ? std::uint32_t(std::strtoul(argv[3], nullptr, 10)) : 10000;
        std::printf("store_stress concurrent %s: %d processes x %u updates\n", argv[2],
                    zorvtest::kCounterSlots, updates);
        report = zorvtest::UpdateConcurrently(*store, zorvtest::kCounterSlots, updates);
    }
    if (report.failure) {
        std::printf("FAILED after %.0f s: %s\n", SecondsSince(start), report.failure->c_str());
        return 1;
    }
    std::printf("passed in %.0f s: %lu updates confirmed, none lost, the file always read soundly\n",
                SecondsSince(start), report.confirmed);
    return 0;
}
