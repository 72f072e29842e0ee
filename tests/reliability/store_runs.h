// The two reliability runs over a counter store: writers killed at random points, and processes
// updating at once.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "tests/reliability/counter_store.h"

namespace zorvtest {

struct RunReport {
    std::optional<std::string> failure; // the first thing found wrong
    unsigned long confirmed = 0;        // updates their writers reported done
};

struct KillRun {
    int kills = 0;
    unsigned seed = 0;
    unsigned maxDelayUs = 10000;                  // a kill comes after a random delay below this
    std::function<void(int kills)> progress = {}; // told every 1,000 kills
};

// One writer per slot updates the store in a loop and reports each update done on a pipe. Again and
// again, after a random delay, a random writer gets SIGKILL; then the file must read soundly, its
// shared counter equal the sum of the slots, and every slot hold at least what its writer reported.
// The killed writer's successor carries on from what the file holds.
RunReport KillWritersAtRandom(CounterStore& store, const KillRun& run);

// `processes` (at most kCounterSlots) processes at once each make `updates` updates of their own slot;
// each checks before every update that its previous one is still there, and at the end every slot
// must hold `updates` and the shared counter processes * updates.
RunReport UpdateConcurrently(CounterStore& store, int processes, std::uint32_t updates);

} // namespace zorvtest
