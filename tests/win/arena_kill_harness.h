// Processes killed while they hold the 16-bit arena's lock: the next process must recover the arena.
#pragma once

#include <optional>
#include <string>

namespace zorvtest {

// In the current machine: `kills` times forks a child that allocates and frees blocks, takes the
// arena's lock and (every other round) leaves a descriptor half written, and is killed while it holds
// the lock. After each kill this process must allocate, the blocks it holds must keep their bytes and
// the dead child's blocks must come back. The first thing found wrong, or nothing.
std::optional<std::string> KillArenaLockHolders(int kills, unsigned seed);

} // namespace zorvtest
