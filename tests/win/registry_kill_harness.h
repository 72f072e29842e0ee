// Registry writers killed at random moments: the hive must read soundly after every kill.
#pragma once

#include <optional>
#include <string>

namespace zorvtest {

struct KillReport {
    std::optional<std::string> failure; // the first thing found wrong
    unsigned long writes = 0;           // counter updates that reached the hive over all rounds
};

// In the current machine: writes a set of fixed keys, then `kills` times forks a child that keeps
// changing HKEY_LOCAL_MACHINE (a counter, a value of changing size, a key made and deleted) and kills
// it after a random delay. After each kill the hive file must parse without a problem, hold the fixed
// keys unchanged and a counter that never went back.
KillReport KillWritersAtRandom(int kills, unsigned seed);

} // namespace zorvtest
